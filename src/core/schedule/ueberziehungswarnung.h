#pragma once
// A warning before it hurts: the scheduled and recurring bookings of the coming days that take an
// account below zero, found before they are booked.

#include "basis/betrag.h"
#include "data/datenspeicher.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kontorix {

struct Ueberziehung {
    std::int32_t konto = 0;
    TDatum datum = 0;   // the first day a due booking leaves the account below zero
    Betragssumme stand; // the balance at the end of that day
};

/// Per asset account, the first day in [heute, heute + tage] on which a scheduled booking or a
/// recurring occurrence falls on it and its balance at the end of the day (every booking up to that
/// day, the due ones from today on) is below zero. In the order of the accounts.
std::vector<Ueberziehung> UeberziehungenVoraus(const Datenspeicher& dm, TDatum heute, int tage = 30);

/// "Girokonto am 15.01.2027: -120,50" for one warning, with the file's decimals.
std::string UeberziehungText(const Datenspeicher& dm, const Ueberziehung& u);

} // namespace kontorix
