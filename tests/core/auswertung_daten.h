#pragma once
// A small household for the evaluation tests: three accounts with opening balances, income and
// expense categories with sub-categories, VAT, cost centres, transfers, a cancelled booking, a booking
// made from a recurring booking, recurring and scheduled bookings. Fixed numbers, no randomness.

#include "basis/ktext.h"
#include "data/datenspeicher.h"

#include <cstdint>
#include <ostream>

namespace kontorix {
// Failing comparisons of list cells print the text, not its bytes.
inline void PrintTo(const KText& t, std::ostream* os) {
    *os << '"' << t.view() << '"';
}
} // namespace kontorix

namespace kontorix::test {

struct Haushalt {
    std::int32_t giro = 0, bar = 0, spar = 0;
    std::int32_t gehalt = 0, zinsen = 0, auto_ = 0, benzin = 0, werkstatt = 0, miete = 0;
    std::int32_t haus = 0, fahrzeug = 0;
};

/// Today is meant to be 15.03.2026 for this household.
Haushalt AuswertungsHaushalt(Datenspeicher& dm);

/// Appends a booking with the next number.
void Buchen(Datenspeicher& dm, TDatum datum, std::int32_t typ, std::int32_t k1, std::int32_t k2,
            const char* brutto, const char* netto = nullptr, double satz = 0, std::int32_t kstelle = 0,
            bool storniert = false);

} // namespace kontorix::test
