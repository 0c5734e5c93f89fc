// Colour schemes and the colour rules of lists.

#include "shell/farbschemata.h"

#include <gtest/gtest.h>

namespace kontorix {
namespace {

// Each case sets its scheme on a fresh Farbschema and a list setting of 0, and checks the result
// against one row of the table. The Buchen page group always reports group 1 and the dialog
// colours group 3. Only scheme 4 ("Grau") asks for the system text colour. For every page group,
// the text colour equals its dark colour and the tab bar is white, whichever scheme is set.
TEST(Farbschema, DieFuenfSchemataMitIhrenFarben) {
    struct Erwartet {
        int nr;
        const char* name;
        Farbwert anfang, ende, reitertext, seiteBuchen, hell, dunkelBuchen, dialog, panel, liste;
    };
    // "Grau" is the only row with a black tab text, and three schemes share the list colour
    // 0xB7FFB7.
    const Erwartet faelle[] = {
        {0, "Herbststimmung", 0xFFD157, 0xFFF8B3, 0xFFFFFF, 0xB0585F, 0xFFF8B3, 0x942730, 0xFFF8B3, 0xFFD157,
         0xB7FFB7},
        {1, "Morgenrot", 0xFF8080, 0xFFB0B0, 0xFFFFFF, 0xFF8080, 0xFFB0B0, 0x800000, 0xFFB0B0, 0xFF8080,
         0xFFDDDD},
        {2, "Naturgrün", 0x00CE00, 0xA4FFA4, 0xFFFFFF, 0x00CE00, 0xA4FFA4, 0x004000, 0xA4FFA4, 0x00CE00,
         0xB7FFB7},
        {3, "Nachtblau", 0x5E5EFF, 0xB3B3FF, 0xFFFFFF, 0x5E5EFF, 0xB3B3FF, 0x000080, 0xB3B3FF, 0x8C8CFF,
         0x8CC6FA},
        {4, "Grau", 0xC0C0C0, 0x808080, 0x000000, 0x808080, 0xC0C0C0, 0x000000, 0xDFDFDF, 0xB9B9B9, 0xB7FFB7},
    };
    for (const Erwartet& e : faelle) {
        // Labels any failure inside this iteration with the scheme's name, since all five run in
        // one test.
        SCOPED_TRACE(e.name);
        Farbschema s;
        // FarbschemaSetzen writes the list colour here in the settings' encoding, so it is decoded
        // with FarbeAusEinstellung before it is compared.
        std::int32_t liste = 0;
        ASSERT_TRUE(FarbschemaSetzen(e.nr, s, liste));
        EXPECT_EQ(Farbschemaname(e.nr), e.name);
        EXPECT_EQ(s.verlaufAnfang, e.anfang);
        EXPECT_EQ(s.verlaufEnde, e.ende);
        EXPECT_EQ(s.reitertext, e.reitertext);
        const Seitenfarben& buchen = s.Seite(Seitengruppe::Buchen);
        EXPECT_EQ(buchen.gruppe, 1);
        EXPECT_EQ(buchen.seite, e.seiteBuchen);
        EXPECT_EQ(buchen.hell, e.hell);
        EXPECT_EQ(buchen.dunkel, e.dunkelBuchen);
        EXPECT_EQ(s.dialog.gruppe, 3);
        EXPECT_EQ(s.dialog.hintergrund, e.dialog);
        EXPECT_EQ(s.dialog.panel, e.panel);
        EXPECT_EQ(s.dialog.systemtext, e.nr == 4);
        EXPECT_EQ(FarbeAusEinstellung(liste), e.liste);
        // Walks every page group, not only Buchen, so these two rules hold for all groups.
        for (const Seitenfarben& g : s.seiten) {
            EXPECT_EQ(g.text, g.dunkel);
            EXPECT_EQ(g.reiterleiste, kWeiss);
        }
    }
}

// Stammdaten and Auswertungen get colours of their own in "Herbststimmung", apart from the Buchen
// values checked in the table.
TEST(Farbschema, HerbstHatJeSeiteEigeneFarben) {
    Farbschema s;
    std::int32_t liste = 0;
    ASSERT_TRUE(FarbschemaSetzen(0, s, liste));
    EXPECT_EQ(s.Seite(Seitengruppe::Stammdaten).seite, 0x508151u);
    EXPECT_EQ(s.Seite(Seitengruppe::Stammdaten).dunkel, 0x375938u);
    EXPECT_EQ(s.Seite(Seitengruppe::Auswertungen).seite, 0x3090CFu);
    EXPECT_EQ(s.Seite(Seitengruppe::Auswertungen).dunkel, 0x336699u);
}

// Scheme 3 is set first so the snapshot differs from a default-built Farbschema. Each rejected
// number (-1, 5, 99) must leave both outputs exactly as they were and give an empty name, so the
// valid numbers are 0 to 4.
TEST(Farbschema, UnbekannteNummerAendertNichts) {
    Farbschema s;
    std::int32_t liste = 0;
    ASSERT_TRUE(FarbschemaSetzen(3, s, liste));
    // Copies the whole scheme; the comparison needs Farbschema to support ==.
    const Farbschema vorher = s;
    const std::int32_t listeVorher = liste;
    for (int nr : {-1, 5, 99}) {
        EXPECT_FALSE(FarbschemaSetzen(nr, s, liste));
        EXPECT_EQ(s, vorher);
        EXPECT_EQ(liste, listeVorher);
        EXPECT_EQ(Farbschemaname(nr), "");
    }
}

// Settings store colours with the byte order reversed. 16711680 is 0xFF0000 and reads back as
// 0x0000FF, and 0x8CC6FA is written as 0xFAC68C. Encoding and then decoding gives back the same
// value.
TEST(Farbschema, EinstellungsfarbenStehenAlsBgr) {
    EXPECT_EQ(FarbeAusEinstellung(16711680), 0x0000FFu); // the settings' default positive colour: blue
    EXPECT_EQ(FarbeAusEinstellung(255), 0xFF0000u);      // negative: red
    EXPECT_EQ(FarbeFuerEinstellung(0x8CC6FA), 0xFAC68C);
    EXPECT_EQ(FarbeAusEinstellung(FarbeFuerEinstellung(0x123456)), 0x123456u);
}

// For every scheme and each of the three page groups, the selection colour must reach a contrast
// of 4.5 against white, so white text on it stays readable, and 3.0 against the decoded list
// colour of the striped rows.
TEST(Listenfarben, AuswahlHebtSichInJedemSchemaVonDenStreifenAb) {
    for (int nr = 0; nr < kAnzahlFarbschemata; ++nr) {
        Farbschema s;
        std::int32_t liste = 0;
        ASSERT_TRUE(FarbschemaSetzen(nr, s, liste));
        for (Seitengruppe g : {Seitengruppe::Stammdaten, Seitengruppe::Buchen, Seitengruppe::Auswertungen}) {
            const Farbwert auswahl = Auswahlfarbe(s, g);
            EXPECT_GE(Kontrastverhaeltnis(auswahl, kWeiss), 4.5)
                << Farbschemaname(nr) << " on white, white text";
            EXPECT_GE(Kontrastverhaeltnis(auswahl, FarbeAusEinstellung(liste)), 3.0)
                << Farbschemaname(nr) << " on the striped rows";
        }
    }
    // The measure itself: equal colours 1, black on white 21; the old selection of "Nachtblau"
    // (the palette's highlight on its list colour) is below what tells two areas apart.
    EXPECT_DOUBLE_EQ(Kontrastverhaeltnis(0x8CC6FA, 0x8CC6FA), 1.0);
    // A near-comparison is used because the ratio is computed in floating point from the channel
    // values.
    EXPECT_NEAR(Kontrastverhaeltnis(0x000000, 0xFFFFFF), 21.0, 1e-9);
    EXPECT_LT(Kontrastverhaeltnis(0x308CC6, 0x8CC6FA), 3.0);
}

// Rows 0, 2 and 4 are white and rows 1, 3 and 5 take the list colour. Betragsfarbe returns its
// second colour when the flag is true and its first otherwise.
TEST(Listenfarben, UngeradeZeilenInListenfarbeBetraegeNachVorzeichen) {
    const Farbwert liste = 0xB7FFB7;
    for (int zeile = 0; zeile < 6; ++zeile)
        EXPECT_EQ(Zeilenfarbe(zeile, liste), zeile % 2 ? liste : kWeiss) << zeile;
    EXPECT_EQ(Betragsfarbe(false, 0x0000FF, 0xFF0000), 0x0000FFu);
    EXPECT_EQ(Betragsfarbe(true, 0x0000FF, 0xFF0000), 0xFF0000u);
}

} // namespace
} // namespace kontorix
