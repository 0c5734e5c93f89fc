// The options window's OK and the program's message box rules.

#include "shell/checkmessage.h"
#include "shell/optionen.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <set>
#include <string>
#include <vector>

namespace kontorix {
namespace {

// Every switch in the table is flipped through its pointer-to-member, and every other field is
// changed as well. After OK with no file open, everything is taken except farbeliste and
// letztedatei, which keep the target's old values.
TEST(Optionen, OkUebernimmtAllesAusserDerListenfarbe) {
    init_daten alt;
    init_daten neu = alt;
    // s.feld points to a bool member of init_daten, so negating it flips that one option in the
    // copy.
    for (const Optionsschalter& s : Optionsschaltertabelle())
        neu.*s.feld = !(alt.*s.feld);
    neu.rechnertyp = 1;
    neu.farbepositiv = 0x112233;
    neu.farbenegativ = 0x445566;
    neu.farbeliste = 0x778899;
    neu.tabalign = 3;
    neu.design = 2;
    neu.letztedatei = "/nicht/von/hier.zkx";
    neu.sicherungen = 3;
    neu.sicherungsordner = "/sicher/woanders";

    init_daten ziel = alt;
    // The third argument says whether a file is open, and it is false here.
    const OptionenErgebnis r = OptionenUebernehmen(ziel, neu, false);
    EXPECT_TRUE(r.designGeaendert);
    EXPECT_FALSE(r.neuOeffnenHinweis); // no file open: quarters change says nothing
    for (const Optionsschalter& s : Optionsschaltertabelle())
        EXPECT_EQ(ziel.*s.feld, !(alt.*s.feld)) << s.name;
    EXPECT_EQ(ziel.rechnertyp, 1);
    EXPECT_EQ(ziel.farbepositiv, 0x112233);
    EXPECT_EQ(ziel.farbenegativ, 0x445566);
    EXPECT_EQ(ziel.farbeliste, alt.farbeliste);
    EXPECT_EQ(ziel.tabalign, 3);
    EXPECT_EQ(ziel.design, 2);
    EXPECT_EQ(ziel.letztedatei, alt.letztedatei);
    EXPECT_EQ(ziel.sicherungen, 3);
    EXPECT_EQ(ziel.sicherungsordner, "/sicher/woanders");
}

// With a file open, setting quartale to false gives the reopen hint and setting it to true does
// not, so the hint follows a value that differs from the default-built one. With no file open
// there is no hint. No case here touches design, so designGeaendert stays false.
TEST(Optionen, HinweisNurBeiOffenerDateiUndGeaendertenQuartalen) {
    struct Fall {
        bool offen;
        bool quartaleNeu;
        bool hinweis;
    };
    for (const Fall f : {Fall{true, false, true}, Fall{true, true, false}, Fall{false, false, false}}) {
        init_daten ziel;
        init_daten auswahl = ziel;
        auswahl.quartale = f.quartaleNeu;
        const OptionenErgebnis r = OptionenUebernehmen(ziel, auswahl, f.offen);
        EXPECT_EQ(r.neuOeffnenHinweis, f.hinweis) << f.offen << f.quartaleNeu;
        EXPECT_FALSE(r.designGeaendert);
    }
    // A true argument appends two spaces and an asterisk to the label.
    EXPECT_STREQ(QuartaleText(true), "&Quartale in Zeitlisten aktivieren  *");
    EXPECT_STREQ(QuartaleText(false), "&Quartale in Zeitlisten aktivieren");
}

// Each switch must point to its own field, and its text must carry an '&' mnemonic whose letter,
// lowercased, is unique within its page. s.seite indexes one of two sets, so it must be 0 or 1.
// The table holds 20 switches.
TEST(Optionen, JederSchalterHatEigenesFeldUndEindeutigesKuerzel) {
    std::vector<bool init_daten::*> felder;
    std::set<std::string> kuerzel[2];
    for (const Optionsschalter& s : Optionsschaltertabelle()) {
        EXPECT_EQ(std::count(felder.begin(), felder.end(), s.feld), 0) << s.name;
        felder.push_back(s.feld);
        const std::string text = s.text;
        const auto amp = text.find('&');
        ASSERT_NE(amp, std::string::npos) << s.name;
        // Casts to unsigned char before tolower, because passing a negative char to tolower is
        // undefined.
        const char k = static_cast<char>(std::tolower(static_cast<unsigned char>(text[amp + 1])));
        EXPECT_TRUE(kuerzel[s.seite].insert(std::string(1, k)).second) << s.name << " repeats &" << k;
    }
    EXPECT_EQ(felder.size(), 20u);
}

// With all bits set, the 11 buttons come back in a fixed table order, each with its text and
// result code; the help button's code is 0. A mask gives its buttons in table order whatever order
// the bits were ORed in.
TEST(Meldungsfenster, KnoepfeInFesterReiheMitTextUndErgebnis) {
    const auto alle = KnoepfeVon(~0u);
    ASSERT_EQ(alle.size(), 11u);
    const char* texte[] = {"&Ja",         "&Nein", "OK",         "Abbrechen", "&Abbrechen", "&Wiederholen",
                           "&Ignorieren", "&Alle", "&Alle Nein", "A&lle Ja",  "&Hilfe"};
    const int ergebnisse[] = {6, 7, 1, 2, 3, 4, 5, 8, 9, 10, 0};
    for (std::size_t i = 0; i < alle.size(); ++i) {
        EXPECT_STREQ(alle[i].text, texte[i]);
        EXPECT_EQ(alle[i].ergebnis, ergebnisse[i]);
    }
    const auto auswahl = KnoepfeVon(knopf::Abbrechen | knopf::Ja | knopf::Nein);
    ASSERT_EQ(auswahl.size(), 3u);
    EXPECT_EQ(auswahl[0].knopf, knopf::Ja);
    EXPECT_EQ(auswahl[1].knopf, knopf::Nein);
    EXPECT_EQ(auswahl[2].knopf, knopf::Abbrechen);
}

// Ok wins as the default over Ja when both are present, and otherwise Ja or Wiederholen leads. The
// cancel button is Abbrechen when present, then Nein, then Ok when it stands alone. Wiederholen
// with Abbruch and Ignorieren has no cancel button, so the result is 0.
TEST(Meldungsfenster, VorgabeUndAbbruchknopf) {
    struct Fall {
        unsigned knoepfe;
        unsigned vorgabe;
        unsigned abbruch;
    };
    using namespace knopf;
    const Fall faelle[] = {
        {Ja | Nein | Abbrechen, Ja, Abbrechen},
        {Ja | Nein, Ja, Nein},
        {Ok, Ok, Ok},
        {Ok | Abbrechen, Ok, Abbrechen},
        {Wiederholen | Abbruch | Ignorieren, Wiederholen, 0},
        {Ja | Ok | Nein, Ok, Nein},
    };
    for (const Fall& f : faelle) {
        EXPECT_EQ(Vorgabeknopf(f.knoepfe), f.vorgabe) << f.knoepfe;
        EXPECT_EQ(Abbruchknopf(f.knoepfe), f.abbruch) << f.knoepfe;
    }
}

// An empty second argument gives the type's own title. A non-empty one replaces it, and
// MeldungsTyp::Eigen takes it as given.
TEST(Meldungsfenster, TitelNachArt) {
    EXPECT_EQ(Meldungstitel(MeldungsTyp::Warnung, ""), "Warnung");
    EXPECT_EQ(Meldungstitel(MeldungsTyp::Fehler, ""), "Fehler");
    EXPECT_EQ(Meldungstitel(MeldungsTyp::Information, ""), "Information");
    EXPECT_EQ(Meldungstitel(MeldungsTyp::Bestaetigung, ""), "Bestätigung");
    EXPECT_EQ(Meldungstitel(MeldungsTyp::Eigen, "Kontorix"), "Kontorix");
    EXPECT_EQ(Meldungstitel(MeldungsTyp::Warnung, "Änderungen speichern"), "Änderungen speichern");
}

} // namespace
} // namespace kontorix
