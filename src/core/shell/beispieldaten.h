#pragma once
// Generated households: the example chart of accounts, the example file and large synthetic files
// for tests and measurements. Deterministic for a seed; nothing depends on the clock.

#include "data/datenspeicher.h"

#include <cstdint>

namespace kontorix {

struct GeneratorOptionen {
    std::int64_t buchungen = 100000;
    std::uint64_t saat = 1;
    bool mwst = false;
    bool beispiel = false; // the small example household instead of the large synthetic one
    int erstesJahr = 2017;
    int letztesJahr = 2026;
};

/// Replaces `konten` by the example household chart (Girokonto, Sparkonto, Bargeld, categories).
void BeispielKontenrahmen(Datenspeicher& dm, TDatum abgleichdatum);

/// Replaces the whole store by a generated file.
void DatenbestandErzeugen(Datenspeicher& dm, const GeneratorOptionen& o);

/// Amount text in the shortest form the booking dialog writes ("119", "12,5", "-3,07").
std::string BetragKurz(std::int64_t cent);
/// Amount text with five decimals ("12,50000").
std::string Betrag5(std::int64_t cent);

} // namespace kontorix
