#pragma once
// What the layout engine produces: one display list per page, in printer dots, plus the one question
// it asks of the platform, how wide a text is in a font. The GUI replays the lists on a painter.

#include <cstdint>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace kontorix {

/// A colour as the data file keeps it: 0x00BBGGRR, or a system colour with the high bit set.
using Farbe = std::int32_t;
inline constexpr Farbe kFarbeSchwarz = 0;
/// The window-text colour (a system colour); printed black.
inline constexpr Farbe kFarbeFenstertext = static_cast<Farbe>(0x80000008u);

struct DruckSchriftart {
    std::string name = "Courier New";
    int groesse = 10; // points
    bool fett = false;
    bool kursiv = false;
    bool unterstrichen = false;
    bool durchgestrichen = false;
    Farbe farbe = kFarbeSchwarz;
    bool operator==(const DruckSchriftart&) const = default;
};

/// A text whose top left corner lies at (x, y).
struct Textlauf {
    int x = 0;
    int y = 0;
    std::string text;
    DruckSchriftart schrift;
    bool operator==(const Textlauf&) const = default;
};

/// A straight line; `breite` 0 is the thinnest line the device can draw.
struct Linie {
    int x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    int breite = 0;
    Farbe farbe = kFarbeSchwarz;
    bool operator==(const Linie&) const = default;
};

using Anzeigeelement = std::variant<Textlauf, Linie>;

/// One recorded page. Coordinates are printer dots from the top left of the printable area, which
/// lies (`versatzX`, `versatzY`) dots inside the paper.
struct Seitenbild {
    int papierBreite = 0;
    int papierHoehe = 0;
    int versatzX = 0;
    int versatzY = 0;
    int dpiX = 300;
    int dpiY = 300;
    std::vector<Anzeigeelement> elemente;
};

struct SchriftMasse {
    int hoehe = 0;           // ascent + descent
    int oberlaenge = 0;      // ascent
    int externerAbstand = 0; // external leading
};

/// Text measurement in printer dots at the resolution given last.
class ITextMetrik {
public:
    virtual ~ITextMetrik() = default;
    virtual void AufloesungSetzen(int dpiX, int dpiY) = 0;
    [[nodiscard]] virtual SchriftMasse Masse(const DruckSchriftart& schrift) = 0;
    [[nodiscard]] virtual int Breite(const DruckSchriftart& schrift, std::string_view text) = 0;
};

} // namespace kontorix
