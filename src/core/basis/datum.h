#pragma once
// Dates are whole days since 30 December 1899 (the day count of a TDateTime without time).

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kontorix {

/// The program's own German month names, independent of the system's language.
inline constexpr std::array<const char*, 12> kMonatsnamen = {"Januar",    "Februar", "März",     "April",
                                                             "Mai",       "Juni",    "Juli",     "August",
                                                             "September", "Oktober", "November", "Dezember"};

using TDatum = std::int32_t;

struct Kalendertag {
    int tag = 0;
    int monat = 0;
    int jahr = 0;
};

/// Day count of a calendar date; nullopt for an impossible date or one outside years 1..9999.
std::optional<TDatum> DatumAusTagen(int tag, int monat, int jahr);
Kalendertag KalendertagVon(TDatum d);

/// "dd.mm.yyyy" (0 is "30.12.1899").
std::string DatumText(TDatum d);

/// Reads "d.m.y" with one or two digit day and month; a year below 100 is 19yy from 80 on, else 20yy.
std::optional<TDatum> DatumLesen(std::string_view text);

/// The days a data file can hold: a date before 30.12.1899 is read back as today, and the year has
/// four digits.
inline constexpr TDatum kErsterTag = 0;
inline constexpr TDatum kLetzterTag = 2958465; // 31.12.9999
[[nodiscard]] constexpr bool DatumSpeicherbar(TDatum d) {
    return d >= kErsterTag && d <= kLetzterTag;
}
inline constexpr const char* kDatumBereichText = "30.12.1899 bis 31.12.9999";

/// Today, from the one clock of the program. Tests and `--today` fix it.
TDatum Heute();
void HeuteFestlegen(std::optional<TDatum> tag);

/// Fixes today while it lives and gives back the day fixed before on every way out of the scope,
/// a failed test assertion included, so that one test's day never leaks into the next.
class HeuteFestgelegt {
public:
    explicit HeuteFestgelegt(TDatum tag);
    ~HeuteFestgelegt();
    HeuteFestgelegt(const HeuteFestgelegt&) = delete;
    HeuteFestgelegt& operator=(const HeuteFestgelegt&) = delete;

private:
    std::optional<TDatum> vorher_;
};

} // namespace kontorix
