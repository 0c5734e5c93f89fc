#pragma once
// Periods and dates: the period list of the windows, the booking span and the calendar helpers.

#include "basis/datum.h"
#include "data/datenspeicher.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

inline constexpr const char* kGesamterZeitraum = "Gesamter Zeitraum";

// ---- Calendar helpers -------------------------------------------------------------------------

/// The date; a day beyond the month's length is cut to its last day; an impossible date gives 0.
TDatum Datum(int tag, int monat, int jahr);
/// Divisible by 4 and not by 100, or divisible by 400.
bool Schaltjahr(int jahr);
/// Days of the month (0 for a month outside 1..12).
int TageImMonat(int jahr, int monat);
/// The previous month (January goes to December of the year before), the day set to its last day.
void VorMonat(int& tag, int& monat, int& jahr);
/// The next month (December goes to January of the year after).
void NachMonat(int& monat, int& jahr);
/// 1 for months 1-3, 2 for 4-6, 3 for 7-9, 4 for 10-12.
int Quartal(int monat);
/// The quarter of the date counted from 0.
int QuartalIndex(TDatum datum);
/// "day.month.year"; a year below 100 is 19yy from 80 on, else 20yy. Nothing when unreadable.
std::optional<TDatum> DatumAusText(std::string_view text);

// ---- Booking span ------------------------------------------------------------------------------

/// Earliest and latest month among a seed date and the dates of all bookings.
struct Spanne {
    int vonMonat = 0;
    int vonJahr = 0;
    int bisMonat = 0;
    int bisJahr = 0;
    bool operator==(const Spanne&) const = default;
};

Spanne Buchungsspanne(const Datenspeicher& dm, TDatum saat);
/// First day of the earliest month of the span seeded with today.
TDatum SpannenAnfang(const Datenspeicher& dm);
/// Last day of the latest month of the span seeded with today.
TDatum SpannenEnde(const Datenspeicher& dm);

// ---- Period lists ------------------------------------------------------------------------------

/// The period list of a span, newest first: "Gesamter Zeitraum", then per year "Jahr yyyy", with
/// `quartale` its quarters, and its months. Only periods that reach into the span appear.
std::vector<MonatsDatenTyp> ZeitraumListe(const Spanne& spanne, bool quartale);
/// Rebuilds `zeitraeume` from the bookings and the seed, quarters by the setting "Quartale".
void ZeitraumListeAufbauen(Datenspeicher& dm, TDatum saat);

/// Month entries of the booking span, newest first, for one quarter (1-4, -1 any) and one year
/// (-1 any); level 0, first = last month.
std::vector<MonatsDatenTyp> MonatsListe(const Datenspeicher& dm, int quartal, int jahr, TDatum saat);
/// One "Jahr yyyy" entry (months 1 to 12) per year of the booking span, newest first; only the given
/// year unless `jahr` is -1.
std::vector<MonatsDatenTyp> JahresListe(const Datenspeicher& dm, int jahr, TDatum saat);
/// Month entries from the month of `spaeter` back to the month of `frueher`, newest first.
std::vector<MonatsDatenTyp> MonateZwischen(TDatum spaeter, TDatum frueher);

/// The date range of a period: first day of its first month to last day of its last month.
/// "Gesamter Zeitraum" gives 0 to 0, which the filters read as no limit.
struct Datumsbereich {
    TDatum von = 0;
    TDatum bis = 0;
    bool operator==(const Datumsbereich&) const = default;
};
Datumsbereich ZeitraumDatum(const MonatsDatenTyp& zeitraum);

/// The distinct booking dates as date texts, ascending.
std::vector<std::string> Buchungstage(const Datenspeicher& dm);

/// Short form of a period label: "Januar 2004" gives "01/2004", "Jahr 2004" gives "2004"; other
/// labels are returned as they are.
std::string MonatsKennung(std::string_view bezeichnung);

// ---- The period tree of the windows -----------------------------------------------------------

/// The tree a period list makes: the first entry is the root; level 0 hangs below the root, level 1
/// below the latest level 0 before it, level 2 below the latest level 1 (or level 0) before it.
struct ZeitraumBaum {
    std::vector<std::int32_t> eltern; // parent position per entry, -1 for the root
    std::vector<bool> hatKinder;
};
ZeitraumBaum ZeitraumBaumAufbauen(std::span<const MonatsDatenTyp> liste);
ZeitraumBaum ZeitraumBaumAufbauen(const Liste<TMonatsObject>& liste);

/// The entry to select after a rebuild: the first whose label equals the one selected before, or
/// the root (0). A selected entry with children is expanded.
std::size_t ZeitraumWiederfinden(std::span<const MonatsDatenTyp> liste, std::string_view bezeichnung);
std::size_t ZeitraumWiederfinden(const Liste<TMonatsObject>& liste, std::string_view bezeichnung);

} // namespace kontorix
