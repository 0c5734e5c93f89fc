/*
 * Converts between calendar dates, "dd.mm.yyyy" texts and TDatum day counts, with std::chrono's
 * civil calendar doing the arithmetic. DatumLesen trims and splits the text, then hands the
 * numbers to DatumAusTagen, which validates them; DatumText goes the other way through
 * KalendertagVon. Heute reads the local clock unless a day is fixed in gFesterTag, which
 * HeuteFestlegen sets directly and HeuteFestgelegt sets and restores around a scope.
 */
#include "datum.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace kontorix {
namespace {

// Day zero. A TDatum is the signed day difference to it, so 2 is 1.1.1900 and negative counts lie
// before it.
constexpr std::chrono::sys_days kNullpunkt = std::chrono::sys_days{std::chrono::year{1899} / 12 / 30};
// When set, Heute returns this value instead of reading the clock; it is process-wide state.
std::optional<TDatum> gFesterTag;

// Accepts one to four ASCII digits only, with no sign or blank, so wert stays at most 9999; on
// failure wert may hold a partial value.
bool ziffernLesen(std::string_view t, int& wert) {
    if (t.empty() || t.size() > 4) return false;
    wert = 0;
    for (char c : t) {
        if (c < '0' || c > '9') return false;
        wert = wert * 10 + (c - '0');
    }
    return true;
}

// Only spaces are stripped, not tabs or other whitespace.
std::string_view trimmen(std::string_view t) {
    while (!t.empty() && t.front() == ' ')
        t.remove_prefix(1);
    while (!t.empty() && t.back() == ' ')
        t.remove_suffix(1);
    return t;
}

} // namespace

std::optional<TDatum> DatumAusTagen(int tag, int monat, int jahr) {
    // The range check has to come first because month and day are cast to unsigned below, where a
    // negative value would wrap; ymd.ok() then rejects days the month lacks, such as 31.4. or
    // 29.2.2023.
    if (jahr < 1 || jahr > 9999 || monat < 1 || monat > 12 || tag < 1 || tag > 31) return std::nullopt;
    const std::chrono::year_month_day ymd{std::chrono::year{jahr},
                                          std::chrono::month{static_cast<unsigned>(monat)},
                                          std::chrono::day{static_cast<unsigned>(tag)}};
    if (!ymd.ok()) return std::nullopt;
    return static_cast<TDatum>((std::chrono::sys_days{ymd} - kNullpunkt).count());
}

Kalendertag KalendertagVon(TDatum d) {
    // Works for any count, negatives before 1899 included, through the proleptic Gregorian
    // calendar.
    const std::chrono::year_month_day ymd{kNullpunkt + std::chrono::days{d}};
    return {static_cast<int>(static_cast<unsigned>(ymd.day())),
            static_cast<int>(static_cast<unsigned>(ymd.month())), static_cast<int>(ymd.year())};
}

std::string DatumText(TDatum d) {
    const Kalendertag k = KalendertagVon(d);
    // Years outside 0..9999 do not fit the four fixed digit places, so they take the snprintf
    // path, which may print a sign or more digits.
    if (k.jahr < 0 || k.jahr > 9999) {
        char puffer[32];
        std::snprintf(puffer, sizeof puffer, "%02d.%02d.%04d", k.tag, k.monat, k.jahr);
        return puffer;
    }
    // every list row shows a date: no formatted printing for the common case
    std::string t = "00.00.0000";
    // Each digit goes to a fixed place: 7.3.2024 gives "07" at 0-1, "03" at 3-4 and 2024 at 6-9.
    t[0] = static_cast<char>('0' + k.tag / 10);
    t[1] = static_cast<char>('0' + k.tag % 10);
    t[3] = static_cast<char>('0' + k.monat / 10);
    t[4] = static_cast<char>('0' + k.monat % 10);
    t[6] = static_cast<char>('0' + k.jahr / 1000);
    t[7] = static_cast<char>('0' + k.jahr / 100 % 10);
    t[8] = static_cast<char>('0' + k.jahr / 10 % 10);
    t[9] = static_cast<char>('0' + k.jahr % 10);
    return t;
}

std::optional<TDatum> DatumLesen(std::string_view text) {
    text = trimmen(text);
    const auto p1 = text.find('.');
    if (p1 == std::string_view::npos) return std::nullopt;
    const auto p2 = text.find('.', p1 + 1);
    if (p2 == std::string_view::npos) return std::nullopt;
    int tag = 0, monat = 0, jahr = 0;
    // Everything after the second point is the year, so a third point makes ziffernLesen fail.
    const std::string_view jahrText = text.substr(p2 + 1);
    if (!ziffernLesen(text.substr(0, p1), tag) || !ziffernLesen(text.substr(p1 + 1, p2 - p1 - 1), monat) ||
        !ziffernLesen(jahrText, jahr))
        return std::nullopt;
    // Only one- or two-digit years are widened: "5.6.79" gives 2079, "5.6.80" gives 1980, while
    // "5.6.045" stays year 45.
    if (jahrText.size() <= 2) jahr += jahr >= 80 ? 1900 : 2000;
    return DatumAusTagen(tag, monat, jahr);
}

TDatum Heute() {
    if (gFesterTag) return *gFesterTag;
    const std::time_t jetzt = std::time(nullptr);
    std::tm lokal{};
    localtime_r(&jetzt, &lokal);
    // Falls back to day 0 when the local date cannot be expressed as a TDatum.
    return DatumAusTagen(lokal.tm_mday, lokal.tm_mon + 1, lokal.tm_year + 1900).value_or(0);
}

void HeuteFestlegen(std::optional<TDatum> tag) {
    gFesterTag = tag;
}

// Keeps the previously fixed day, or none, so nested scopes restore in reverse order.
HeuteFestgelegt::HeuteFestgelegt(TDatum tag) : vorher_(gFesterTag) {
    gFesterTag = tag;
}

HeuteFestgelegt::~HeuteFestgelegt() {
    gFesterTag = vorher_;
}

} // namespace kontorix
