#pragma once
// Column formats: the short texts ("^fxt0b0w180") a report gives for each column of a table, their
// parsed form, and the builder the report windows use to write them.

#include "printing/anzeigeliste.h"

#include <string>
#include <string_view>

namespace kontorix {

enum class Spaltenausrichtung { Links, Rechts, Zentriert };

struct Rahmenlinie {
    bool an = false;
    Farbe farbe = kFarbeFenstertext;
    bool operator==(const Rahmenlinie&) const = default;
};

struct TColumnFormat {
    Spaltenausrichtung ausrichtung = Spaltenausrichtung::Links;
    double breite = 0;       // in the measure unit; negative switches the frame lines off
    DruckSchriftart schrift; // name, size and style of the body font plus the column's marks
    bool kasten = false;
    Rahmenlinie oben, unten, mitte, links, rechts;
    bool operator==(const TColumnFormat&) const = default;
};

/// Parses one column format. `koerper` is the body font, `standardBreite` the DefaultColWidth.
TColumnFormat SpaltenFormatLesen(std::string_view text, const DruckSchriftart& koerper,
                                 double standardBreite);

/// A number in the shortest general form with a decimal comma ("12,5", "40").
std::string Zahltext(double wert);

/// What `SpaltenFormat` turns into a column format text.
struct SpaltenFormatAngaben {
    std::string_view ausrichtung = "links"; // "links", "center" or "rechts"
    bool kasten = false;
    Rahmenlinie oben{}, unten{}, mitte{}, links{}, rechts{};
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    Farbe schriftfarbe = -1; // negative: the body font's colour
    double breite = 0;
};

std::string SpaltenFormat(const SpaltenFormatAngaben& a);

} // namespace kontorix
