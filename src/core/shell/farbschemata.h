#pragma once
// The five colour schemes of the program as plain colour values, and the colour rules of lists.
// The GUI turns these values into palettes; nothing here knows a widget.

#include <array>
#include <cstdint>
#include <string_view>

namespace kontorix {

/// A colour as 0xRRGGBB.
using Farbwert = std::uint32_t;

/// The page groups of a scheme, in the order of the record.
enum class Seitengruppe { Stammdaten = 0, Buchen = 1, Auswertungen = 2 };

struct Seitenfarben {
    int gruppe = 0;
    Farbwert seite =
        0; ///< page, its tab, its panels, end of the header gradient, first colour of the tab strip
    Farbwert hell = 0;         ///< start of the header gradient, face of the buttons on the page
    Farbwert dunkel = 0;       ///< second colour of those buttons and of the tab strip
    Farbwert text = 0;         ///< page title and tab strip text
    Farbwert reiterleiste = 0; ///< background of the tab strip
    bool operator==(const Seitenfarben&) const = default;
};

struct Dialogfarben {
    int gruppe = 3;
    Farbwert hintergrund = 0;
    Farbwert panel = 0; ///< group boxes, panels, tab sheets, button faces
    Farbwert text = 0;
    /// The dialog text takes the system's menu text colour instead of `text` (scheme "Grau").
    bool systemtext = false;
    bool operator==(const Dialogfarben&) const = default;
};

struct Farbschema {
    Farbwert verlaufEnde = 0;
    Farbwert verlaufAnfang = 0;
    Farbwert reitertext = 0; ///< text of the three page tabs
    std::array<Seitenfarben, 3> seiten{};
    Dialogfarben dialog;

    [[nodiscard]] const Seitenfarben& Seite(Seitengruppe g) const {
        return seiten[static_cast<std::size_t>(g)];
    }
    bool operator==(const Farbschema&) const = default;
};

inline constexpr int kAnzahlFarbschemata = 5;

/// The names of the schemes in the "Design" menu and in the options, by number.
std::string_view Farbschemaname(int nr);
std::string_view FarbschemaOptionsname(int nr);

/// Fills `schema` and the list colour (a settings colour, 0x00BBGGRR) for the scheme `nr` (0 to 4).
/// Any other number leaves both unchanged and returns false.
bool FarbschemaSetzen(int nr, Farbschema& schema, std::int32_t& listenfarbe);

/// The settings file keeps colours as 0x00BBGGRR.
[[nodiscard]] constexpr Farbwert FarbeAusEinstellung(std::int32_t bbggrr) {
    const auto w = static_cast<std::uint32_t>(bbggrr);
    return ((w & 0xFFu) << 16) | (w & 0xFF00u) | ((w >> 16) & 0xFFu);
}
[[nodiscard]] constexpr std::int32_t FarbeFuerEinstellung(Farbwert rrggbb) {
    return static_cast<std::int32_t>(((rrggbb & 0xFFu) << 16) | (rrggbb & 0xFF00u) |
                                     ((rrggbb >> 16) & 0xFFu));
}

inline constexpr Farbwert kWeiss = 0xFFFFFF;

/// Lists paint rows with an odd index in the list colour and the others white.
[[nodiscard]] constexpr Farbwert Zeilenfarbe(long long zeile, Farbwert listenfarbe) {
    return zeile % 2 != 0 ? listenfarbe : kWeiss;
}

/// The contrast ratio of two colours as accessibility guidelines measure it: 1 (equal) to 21
/// (black on white); 3 is the least for parts of a view that must be told apart.
[[nodiscard]] double Kontrastverhaeltnis(Farbwert a, Farbwert b);

/// The background of the selected row in the lists of a page: the page's dark colour, which stands
/// out from the white and from the striped rows in every scheme, also while the list has no focus.
/// Its text is white.
[[nodiscard]] Farbwert Auswahlfarbe(const Farbschema& s, Seitengruppe g);

/// Amounts of 0 or more in the positive colour, negative ones in the negative colour.
[[nodiscard]] constexpr Farbwert Betragsfarbe(bool negativ, Farbwert positiv, Farbwert negativFarbe) {
    return negativ ? negativFarbe : positiv;
}

} // namespace kontorix
