#pragma once
// The evaluation engine's single values: account selections, balances and period sums, all counting
// by the rules of auswertungskern.h, and the number formats of the evaluations. Nothing here changes
// a booking; every sum is exact (an unreadable amount text counts as 0).
//
// The single-value operations scan the bookings once per call; the evaluation tables never call them
// per cell but accumulate all their cells in one pass (auswertungen.h). The operations stay the
// reference the tables are tested against.

#include "basis/betrag.h"
#include "bookings/abfrage.h"
#include "data/datenspeicher.h"
#include "evaluations/auswertungskern.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// The opening balance of an account as an exact amount (the stored value rounded to 5 decimals).
Betragssumme Anfangsstand(const kontotyp& k);
/// An exact amount as the floating value a record field keeps.
double AlsGleitwert(Betragssumme s);

/// Effect of one booking on the asset account `konto`: income +, expense x `ausgabevorzeichen`,
/// transfer - on its account and + on its target. Cancelled bookings have no effect.
Betragssumme BuchungsWirkung(const buchungstyp& b, std::int32_t konto, std::int32_t ausgabevorzeichen);
/// The same whether the booking is cancelled or not (a projection counts every scheduled booking).
Betragssumme WirkungAufKonto(const buchungstyp& b, std::int32_t konto, std::int32_t ausgabevorzeichen);

/// Is the asset account (of kind `art`) in the selection: 5000 all, 5001 current, 5002 savings
/// accounts, or the account's own number.
bool InAuswahl(std::int32_t auswahl, std::int32_t konto, std::int32_t art);
/// Is the account in the query's account list (by the same rule for each entry).
bool InKontenauswahl(const Datenspeicher& dm, std::int32_t konto, const abfragetyp& a);

/// Month bounds of the operations taking month numbers: Datum(1, von) .. Datum(31, bis); a date that
/// cannot be built is 0. `offen` when the operation is unbounded (to-year -1).
struct Monatsgrenzen {
    TDatum von = 0;
    TDatum bis = 0;
    bool offen = false;
    [[nodiscard]] bool enthaelt(TDatum d) const { return offen || (d >= von && d <= bis); }
};
Monatsgrenzen MonatsgrenzenVon(int vonMonat, int vonJahr, int bisMonat, int bisJahr);

/// The last day counted by GruppenStand(.., monat, jahr): all bookings for month 0 / year -1, none
/// (a date before every booking) for any other impossible month.
struct Stichtag {
    TDatum datum = 0;
    bool alle = false;
    [[nodiscard]] bool zaehlt(TDatum d) const { return alle || (datum != 0 && d <= datum); }
};
Stichtag StichtagVon(int monat, int jahr);

Betragssumme KontoStandAm(const Datenspeicher& dm, std::int32_t konto, TDatum datum);
/// The same on two dates, from one pass over the bookings.
std::array<Betragssumme, 2> KontoStaendeAm(const Datenspeicher& dm, std::int32_t konto,
                                           std::array<TDatum, 2> daten);
/// Sets `kontostand` of every account and category to the opening balance plus all bookings.
void KontenStaendeNeu(Datenspeicher& dm);
/// The same counting only bookings on or before the date (date 0 counts none).
void KontenStaendeAm(Datenspeicher& dm, TDatum datum);
/// The exact balances behind KontenStaendeAm, one per element of `konten`; `alle` counts every booking.
std::vector<Betragssumme> KontenStaende(const Datenspeicher& dm, TDatum datum, bool alle);

Betragssumme GruppenStand(const Datenspeicher& dm, std::int32_t auswahl, int monat, int jahr);
Betragssumme KontoVeraenderung(const Datenspeicher& dm, std::int32_t konto, int vonMonat, int bisMonat,
                               int jahr);

/// What GruppenSumme adds up, each by the sign rule.
enum class Gruppensumme { Einnahmen, Ausgaben, UmbuchungenAb, UmbuchungenZu, EinnahmenUndAusgaben };
Betragssumme GruppenSumme(const Datenspeicher& dm, std::int32_t auswahl, Gruppensumme was, int vonMonat,
                          int vonJahr, int bisMonat, int bisJahr);

/// What RubrikSumme adds up: one category by the category rule (with its sub-categories; the tax
/// categories collect the tax), all income or all expenses gross, or the transfers out of or into
/// the selection (their category share).
enum class Rubriksumme { Rubrik, Einnahmen, Ausgaben, UmbuchungenAb, UmbuchungenZu };
/// `rubrik` counts only for Rubriksumme::Rubrik.
Betragssumme RubrikSumme(const Datenspeicher& dm, std::int32_t auswahl, std::int32_t rubrik, Rubriksumme was,
                         int vonMonat, int vonJahr, int bisMonat, int bisJahr);
/// As RubrikSumme for one cost centre (5105 all, 0 none); a booking counts when its account or
/// second entry is in the selection.
Betragssumme RubrikKStelleSumme(const Datenspeicher& dm, std::int32_t kstelle, std::int32_t rubrik,
                                std::int32_t auswahl, Rubriksumme was, int vonMonat, int vonJahr,
                                int bisMonat, int bisJahr);
/// Balance of a cost centre (or of the bookings without one, `kstelle` 0) on the date (0 = all).
Betragssumme KStelleStand(const Datenspeicher& dm, std::int32_t kstelle, std::int32_t auswahl, bool netto,
                          TDatum datum);
/// The same on two dates, from one pass over the bookings.
std::array<Betragssumme, 2> KStelleStaende(const Datenspeicher& dm, std::int32_t kstelle,
                                           std::int32_t auswahl, bool netto, std::array<TDatum, 2> daten);

/// Which amount a category's balance counts: gross, net, the tax, or (for the tax categories) the
/// tax of every income or of every expense.
enum class Rubrikstand { Brutto, Netto, Steuer, SteuerAllerEinnahmen, SteuerAllerAusgaben };
/// Balance of a category: opening balance plus its bookings on or before the date (0 = all).
Betragssumme RubrikStand(const Datenspeicher& dm, std::int32_t rubrik, Rubrikstand was, bool mitUnterrubriken,
                         TDatum datum);
/// The same on two dates, from one pass over the bookings.
std::array<Betragssumme, 2> RubrikStaende(const Datenspeicher& dm, std::int32_t rubrik, Rubrikstand was,
                                          bool mitUnterrubriken, std::array<TDatum, 2> daten);

/// "#,##0.00;-#,##0.00" (no decimals when the file keeps none); an unreadable text counts as 0.
std::string BetragFormat(const Datenspeicher& dm, std::string_view betrag);
/// The number of a text with thousands separators; empty is 0; nothing when unreadable.
std::optional<Betrag> BetragWert(std::string_view text);
/// Number format of the evaluations: thousands separators and the file's decimals.
std::string Zahlformat(const Datenspeicher& dm, Betragssumme wert);
/// Fixed format: the file's decimals, no thousands separators.
std::string Festformat(const Datenspeicher& dm, Betragssumme wert);

} // namespace kontorix
