/*
 * Keeps the five colour schemes as one constant table and copies a chosen row into a Farbschema
 * and into the list colour in settings byte order. The name lookups and FarbschemaSetzen share the
 * bounds check Gueltig. Numbers outside 0 to 4 therefore give empty names, or leave both outputs
 * untouched. Also computes contrast ratios from relative luminance and picks the selection colour
 * of a page group.
 */
#include "shell/farbschemata.h"

#include <algorithm>
#include <cmath>

namespace kontorix {

namespace {

// One row per scheme; kSchemata fills the fields by position, so a new field needs a value at the
// same place in every row.
struct Schemadaten {
    const char* name;
    const char* optionsname;
    Farbwert anfang, ende, reitertext;
    Farbwert seiteStamm, seiteBuchen, seiteAusw;
    Farbwert hell;
    Farbwert dunkelStamm, dunkelBuchen, dunkelAusw;
    Farbwert reiterleiste;
    Farbwert dialog, panel, dialogtext;
    bool systemtext;
    Farbwert liste;
};

// "Naturgrün" carries one name in the menu and in the options alike.
constexpr Schemadaten kSchemata[kAnzahlFarbschemata] = {
    {"Herbststimmung", "Herbststimmung", 0xFFD157, 0xFFF8B3, 0xFFFFFF, 0x508151, 0xB0585F, 0x3090CF, 0xFFF8B3,
     0x375938, 0x942730, 0x336699, 0xFFFFFF, 0xFFF8B3, 0xFFD157, 0x000000, false, 0xB7FFB7},
    {"Morgenrot", "Morgenrot", 0xFF8080, 0xFFB0B0, 0xFFFFFF, 0xFF8080, 0xFF8080, 0xFF8080, 0xFFB0B0, 0x800000,
     0x800000, 0x800000, 0xFFFFFF, 0xFFB0B0, 0xFF8080, 0x000000, false, 0xFFDDDD},
    {"Naturgrün", "Naturgrün", 0x00CE00, 0xA4FFA4, 0xFFFFFF, 0x00CE00, 0x00CE00, 0x00CE00, 0xA4FFA4, 0x004000,
     0x004000, 0x004000, 0xFFFFFF, 0xA4FFA4, 0x00CE00, 0x000000, false, 0xB7FFB7},
    {"Nachtblau", "Nachtblau", 0x5E5EFF, 0xB3B3FF, 0xFFFFFF, 0x5E5EFF, 0x5E5EFF, 0x5E5EFF, 0xB3B3FF, 0x000080,
     0x000080, 0x000080, 0xFFFFFF, 0xB3B3FF, 0x8C8CFF, 0x000000, false, 0x8CC6FA},
    {"Grau", "Grau (ohne Farbe)", 0xC0C0C0, 0x808080, 0x000000, 0x808080, 0x808080, 0x808080, 0xC0C0C0,
     0x000000, 0x000000, 0x000000, 0xFFFFFF, 0xDFDFDF, 0xB9B9B9, 0x000000, true, 0xB7FFB7},
};

// The one bounds check for the names and for FarbschemaSetzen.
bool Gueltig(int nr) {
    return nr >= 0 && nr < kAnzahlFarbschemata;
}

} // namespace

std::string_view Farbschemaname(int nr) {
    return Gueltig(nr) ? kSchemata[nr].name : std::string_view();
}

std::string_view FarbschemaOptionsname(int nr) {
    return Gueltig(nr) ? kSchemata[nr].optionsname : std::string_view();
}

bool FarbschemaSetzen(int nr, Farbschema& schema, std::int32_t& listenfarbe) {
    if (!Gueltig(nr)) return false;
    const Schemadaten& d = kSchemata[nr];
    schema.verlaufEnde = d.ende;
    schema.verlaufAnfang = d.anfang;
    schema.reitertext = d.reitertext;
    const Farbwert seiten[3] = {d.seiteStamm, d.seiteBuchen, d.seiteAusw};
    const Farbwert dunkel[3] = {d.dunkelStamm, d.dunkelBuchen, d.dunkelAusw};
    // g is both the index into seiten and the group number stored there, matching Seitengruppe's
    // values 0 to 2; the light colour and the tab-strip colour are the same for all three groups.
    for (int g = 0; g < 3; ++g) {
        // The dark colour and the text colour of a page group are one colour in every scheme.
        schema.seiten[static_cast<std::size_t>(g)] = {g,         seiten[g], d.hell,
                                                      dunkel[g], dunkel[g], d.reiterleiste};
    }
    // The dialog carries group number 3, after the three page groups.
    schema.dialog = {3, d.dialog, d.panel, d.dialogtext, d.systemtext};
    // The table holds 0xRRGGBB, while the list colour goes out as 0x00BBGGRR: Morgenrot's 0xFFDDDD
    // becomes 0xDDDDFF.
    listenfarbe = FarbeFuerEinstellung(d.liste);
    return true;
}

namespace {

double Leuchtdichte(Farbwert f) {
    auto kanal = [](Farbwert wert) {
        // Each channel is scaled to 0..1 and linearised from sRGB; the shifts by 16 and 8 before
        // the mask select red and green.
        const double c = static_cast<double>(wert & 0xFFu) / 255.0;
        return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    // The weights sum to 1, so white has luminance 1 and black 0.
    return 0.2126 * kanal(f >> 16) + 0.7152 * kanal(f >> 8) + 0.0722 * kanal(f);
}

} // namespace

double Kontrastverhaeltnis(Farbwert a, Farbwert b) {
    const double la = Leuchtdichte(a), lb = Leuchtdichte(b);
    // The added 0.05 keeps black from dividing by zero: white against black gives 1.05 / 0.05 =
    // 21, and equal colours give 1, whatever the argument order.
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Farbwert Auswahlfarbe(const Farbschema& s, Seitengruppe g) {
    return s.Seite(g).dunkel;
}

} // namespace kontorix
