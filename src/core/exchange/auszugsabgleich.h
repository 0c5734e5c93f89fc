#pragma once
// After a statement is imported the books should agree with the bank: the account's balance in the
// file at the end of the statement's last day against the closing balance the statement states.

#include "data/datenspeicher.h"
#include "exchange/kontoauszug.h"

#include <cstdint>
#include <optional>
#include <string>

namespace kontorix {

struct Auszugsabgleich {
    TDatum datum = 0;       // the day of the statement's closing balance
    Betragssumme auszug;    // what the bank states
    Betragssumme datei;     // what the file's account holds at the end of that day
    Betragssumme differenz; // file minus statement: below 0 when the books lack money the bank has
    [[nodiscard]] bool stimmt() const { return differenz == Betragssumme{}; }
};

/// The comparison for account `konto`; nothing when the statement states no closing balance.
std::optional<Auszugsabgleich> AuszugAbgleichen(const Datenspeicher& dm, const Kontoauszug& a,
                                                std::int32_t konto);

/// "Abgleich: 07.01.2025 Auszug 2.450,47 Datei 2.434,07 Differenz -16,40", amounts as the reports
/// write them.
std::string AbgleichText(const Datenspeicher& dm, const Auszugsabgleich& a);

/// Sets the account's last reconciliation to `datum` as one step of the document. A later date the
/// account was already reconciled to is kept (false, with `hinweis` saying so).
bool AbgleichdatumSetzen(Datenspeicher& dm, std::int32_t konto, TDatum datum, std::string* hinweis = nullptr);

} // namespace kontorix
