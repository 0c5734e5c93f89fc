// The printed balance list, development and what-if projection, laid out with a fixed-width font
// whose bold face is wider: 1 mm per character, 1.5 mm in bold, 4 mm per line, 100 dots per mm.

#include "auswertung_daten.h"
#include "druck_testhilfen.h"

#include "bookings/zeitraeume.h"
#include "evaluations/auswertungsberichte.h"
#include "masterdata/stammberichte.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

namespace kontorix {
namespace {

constexpr int kDpi = 2540;

using test::FesteMetrik;

struct Berichte : ::testing::Test {
    Datenspeicher dm;
    test::Haushalt h;
    FesteMetrik metrik;
    Seitendrucker p{metrik, Druckgeraet{kDpi, kDpi, 21000, 29700, 0, 0}};
    Berichte() {
        HeuteFestlegen(*DatumAusTagen(15, 3, 2026));
        h = test::AuswertungsHaushalt(dm);
        dm.EinstellungsSlotsAuffuellen(kEinstellungsIndizes);
        p.MeasureUnit = TMeasureUnit::muMillimeters;
        p.TableGrid = true;
        p.Uhr = [] { return Druckzeitpunkt{*DatumAusTagen(15, 3, 2026), 0}; };
    }
    ~Berichte() override { HeuteFestlegen(std::nullopt); }
    void Drucken(TAuswertungsDruck bericht) {
        p.OnNewPage = [&] { bericht.SeitenKopf(p); };
        bericht.BerichtErstellen(p);
    }
    std::vector<Textlauf> alleTexte() const {
        std::vector<Textlauf> t;
        for (const Seitenbild& s : p.Seiten())
            for (const Textlauf& x : test::Texte(s))
                t.push_back(x);
        return t;
    }
    std::size_t anzahl(const std::string& text) const {
        const auto t = alleTexte();
        return static_cast<std::size_t>(
            std::count_if(t.begin(), t.end(), [&](const Textlauf& x) { return x.text == text; }));
    }
    const Textlauf* finden(const std::string& text) const {
        static std::vector<Textlauf> t;
        t = alleTexte();
        const auto it = std::find_if(t.begin(), t.end(), [&](const Textlauf& x) { return x.text == text; });
        return it == t.end() ? nullptr : &*it;
    }
    void keineUeberdrucke() {
        for (const Seitenbild& s : p.Seiten())
            EXPECT_EQ(test::Ueberdrucke(s, metrik), std::vector<std::string>{});
    }
};

TEST_F(Berichte, KontostaendeInDerSpaltenfolgeDesBerichts) {
    Drucken(KontostandDruck(dm, "31.12.2025", Kontenanzeige::Alle, true, true));
    ASSERT_EQ(p.Seiten().size(), 1u);
    for (const char* t : {"Kontostände", "Alle Konten", "Stand vom 31.12.2025", "Beträge in EUR", "881,00",
                          "-39,50", "1.193,00"})
        EXPECT_NE(finden(t), nullptr) << t;
    // "Abk.|Name|Kontostand|Abgleich am|Kontonr.|BLZ|Institut", left to right on one line
    int x = -1, y = finden("Abk.")->y;
    for (const char* kopf : {"Abk.", "Name", "Kontostand", "Abgleich am", "Kontonr.", "BLZ", "Institut"}) {
        const Textlauf* t = finden(kopf);
        ASSERT_NE(t, nullptr) << kopf;
        EXPECT_GT(t->x, x) << kopf;
        EXPECT_EQ(t->y, y) << kopf;
        x = t->x;
    }
    EXPECT_TRUE(finden("Gesamt")->schrift.fett);
    EXPECT_FALSE(finden("Girokonto")->schrift.fett);
    keineUeberdrucke();
}

TEST_F(Berichte, WasWaereWennInBloeckenMitDerKontospalteInJedem) {
    // 24 months do not fit across the page: each block repeats the account names, no month is lost
    Drucken(WasWaereWennDruck(dm, kAlleKonten, Variante::Alle, 3, 24));
    const std::size_t bloecke = anzahl("Girokonto") - 1; // one row in the amounts table
    EXPECT_GE(bloecke, 3u);
    int mm = 3, jj = 2026;
    for (int k = 0; k < 24; ++k) {
        EXPECT_EQ(anzahl(std::to_string(mm) + "/" + std::to_string(jj)), 1u) << mm << "/" << jj;
        NachMonat(mm, jj);
    }
    for (const char* t :
         {"Was-wäre-wenn-Anaylse", "Durchschnitt aller Buchungen", "Erwartete Einnahmen und Ausgaben"})
        EXPECT_EQ(anzahl(t), 1u) << t;
    EXPECT_EQ(anzahl("Erwartete Kontostände"), bloecke);
    keineUeberdrucke();
}

TEST_F(Berichte, EntwicklungMitDiagrammUnterDerTabelle) {
    // a large expense makes the total of March 2026 negative
    test::Buchen(dm, *DatumAusTagen(10, 3, 2026), kAusgabe, h.giro, h.miete, "5000");
    Drucken(GesamtentwicklungDruck(dm, kAlleKonten, *ZeitraumAusText("2026"), true, false, true, true, true));
    EXPECT_NE(finden("Gesamtentwicklung - Kontostand und Saldo"), nullptr);
    EXPECT_NE(finden("Jahr 2026"), nullptr);
    // the bars are the thick lines: the balance in the sign colours, the saldo white and framed
    std::vector<Linie> balken;
    for (const Seitenbild& s : p.Seiten())
        for (const Linie& l : test::Linien(s))
            if (l.x1 == l.x2 && l.breite > 100) balken.push_back(l);
    ASSERT_FALSE(balken.empty());
    const auto farbe = [&](Farbe f) {
        return std::count_if(balken.begin(), balken.end(), [&](const Linie& l) { return l.farbe == f; });
    };
    EXPECT_GE(farbe(dm.einstellungen.farbenegativ), 1);
    EXPECT_GE(farbe(dm.einstellungen.farbepositiv), 1);
    EXPECT_GE(farbe(0xFFFFFF), 1);
    // a negative bar goes down from the zero line, a positive one up
    for (const Linie& l : balken) {
        if (l.farbe == dm.einstellungen.farbenegativ) {
            EXPECT_GT(l.y2, l.y1);
        } else if (l.farbe == dm.einstellungen.farbepositiv) {
            EXPECT_LT(l.y2, l.y1);
        }
    }
    // the period labels under the bars
    EXPECT_NE(finden("01/2026"), nullptr);
    keineUeberdrucke();
}

} // namespace
} // namespace kontorix
