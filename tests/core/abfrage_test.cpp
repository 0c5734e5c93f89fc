#include "bookings/abfrage.h"
#include "shell/beispieldaten.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// A small chart: two accounts, main category Auto with sub-category Benzin, an income category,
// and one booking of each kind.
struct Bestand {
    Datenspeicher dm;
    std::int32_t giro = 0, spar = 0, autoNr = 0, benzin = 0, gehalt = 0;
    Bestand() {
        KleinerBestand(dm); // VAT on: the four system categories lead the list
        for (const auto& k : dm.konten) {
            const auto& d = k.daten;
            if (d.abkuerzung == "GIRO") giro = d.nr;
            if (d.abkuerzung == "SPAR") spar = d.nr;
            if (d.abkuerzung == "AUTO") autoNr = d.nr;
            if (d.abkuerzung == "BENZ") benzin = d.nr;
            if (d.abkuerzung == "GEH") gehalt = d.nr;
        }
        TBuchungObject aufHaupt = dm.buchungen[0];
        aufHaupt.daten.nr = 4;
        aufHaupt.daten.konto2 = autoNr;
        aufHaupt.daten.buchungstext = "Auto allgemein";
        dm.buchungen.Anfuegen(aufHaupt);
    }
    // numbers of the bookings the query finds
    std::vector<std::int32_t> finde(const abfragetyp& a) const {
        std::vector<std::int32_t> r;
        const AbfragePruefer p(dm, a);
        for (const auto& b : dm.buchungen)
            if (p.TrifftZu(b.daten)) r.push_back(b.daten.nr);
        return r;
    }
    std::vector<std::int32_t> findeFilter(const buchungstyp& f) const {
        abfragetyp a;
        FilterZuAbfrage(dm, f, a);
        return finde(a);
    }
};

using Nummern = std::vector<std::int32_t>;

} // namespace

TEST(Abfrage, NeuerFilterFindetAlles) {
    Bestand b; // 1 expense Benzin, 2 income (cancelled), 3 transfer, 4 expense on the main category
    EXPECT_EQ(b.findeFilter(NeuerFilter()), (Nummern{1, 2, 3, 4}));
}

TEST(Abfrage, KontenUndRubrikenmengen) {
    Bestand b;
    struct Fall {
        std::int32_t konten;
        std::int32_t rubriken;
        std::vector<std::string> auswahl;
        Nummern erwartet;
    };
    const std::string benzin = std::to_string(b.benzin), autoNr = std::to_string(b.autoNr),
                      spar = std::to_string(b.spar);
    for (const Fall& f : {
             Fall{0, 1, {}, {1, 2, 4}},     // all categories without transfers
             Fall{0, -1, {}, {1, 2, 3, 4}}, // ... with transfers
             Fall{0, 2, {}, {2}},           // income categories
             Fall{0, -3, {}, {1, 3, 4}},    // expense categories and transfers
             Fall{0, 4, {}, {}},            // free choice, nothing ticked
             Fall{0, 4, {autoNr}, {1, 4}},  // a main category catches its sub-category
             Fall{0, 4, {benzin}, {1}},     // a sub-category does not catch its main category
             Fall{3, -1, {}, {}},           // free account choice, nothing ticked
             Fall{3, -1, {spar}, {3}},      // the savings account, on either side
             Fall{2, -1, {}, {3}},          // savings accounts
             Fall{1, 1, {}, {1, 2, 4}},     // current accounts
         }) {
        buchungstyp filter = NeuerFilter();
        filter.kontenauswahl = f.konten;
        filter.rubrikenauswahl = f.rubriken;
        filter.auswahlliste.eintraege() = f.auswahl;
        EXPECT_EQ(b.findeFilter(filter), f.erwartet) << f.konten << "/" << f.rubriken;
    }
}

TEST(Abfrage, NummernBelegeBetraegeStorno) {
    Bestand b;
    for (int i = 0; i < 10; ++i) { // more bookings, numbered 5.., the last with number 12000
        TBuchungObject x = b.dm.buchungen[0];
        x.daten.nr = i == 9 ? 12000 : 5 + i;
        b.dm.buchungen.Anfuegen(x);
    }
    abfragetyp a;
    AbfrageInitialisieren(a);
    a.KontoCodes = {kAlleKonten};
    a.RubrikCodes = {kAlleRubriken};
    EXPECT_EQ(b.finde(a).back(), 12000); // the default range leaves no booking out, however high its number
    struct Fall {
        std::int32_t von, bis;
        std::size_t anzahl;
    };
    for (const Fall& f : {Fall{5, 0, 10}, Fall{0, 7, 7}, Fall{3, 9, 7}, Fall{0, 0, 14}}) {
        a.BuchungsNrVon = f.von;
        a.BuchungsNrBis = f.bis;
        EXPECT_EQ(b.finde(a).size(), f.anzahl) << f.von << "-" << f.bis;
    }
    a.BuchungsNrVon = a.BuchungsNrBis = 0;

    b.dm.buchungen.Bearbeiten(0).daten.belegnr = "A-1";
    b.dm.buchungen.Bearbeiten(1).daten.belegnr = "B";
    b.dm.buchungen.Bearbeiten(2).daten.belegnr = "a";
    a.BelegNrVon = "A";
    EXPECT_EQ(b.finde(a), (Nummern{1, 2, 3})); // byte order: "a" sorts after "A", "" before it
    a.BelegNrVon.clear();

    a.BetragVon = "500";
    a.BetragBis = "3000";
    EXPECT_EQ(b.finde(a), (Nummern{2, 3}));
    a.BetragVon = kBetragVonOffen;
    a.BetragBis = kBetragBisOffen;

    a.StornoArt = 1;
    EXPECT_EQ(b.finde(a), (Nummern{2}));
    a.StornoArt = 2;
    EXPECT_EQ(b.finde(a).size(), 13u);
    a.StornoArt = 7;
    EXPECT_TRUE(b.finde(a).empty());
}

TEST(Abfrage, Muster) {
    struct Fall {
        const char* muster;
        const char* text;
        bool passt;
    };
    for (const Fall& f : {Fall{"", "egal", true}, Fall{"*", "egal", true}, Fall{"Tanken", "Tanken", true},
                          Fall{"Tanken", "Tanken Aral", false}, Fall{"Tank*", "Tanken Aral", true},
                          Fall{"Aral*", "Tanken Aral", true}, Fall{"aral*", "Tanken Aral", false},
                          Fall{"Aral*xyz", "Tanken Aral", true}, Fall{"*Aral", "Tanken Aral", false},
                          Fall{"*Aral", "*Aral", true}}) {
        EXPECT_EQ(MusterPasst(f.muster, f.text), f.passt) << f.muster << " / " << f.text;
    }
}

TEST(Abfrage, ZeitraumArtenUndSteuercodes) {
    Bestand b;
    buchungstyp f = NeuerFilter();
    std::optional<HeuteFestgelegt> heute;
    heute.emplace(*DatumAusTagen(15, 1, 2026));
    f.zeitraumart = 4;
    f.datum = *DatumAusTagen(10, 2, 2024);
    abfragetyp a;
    FilterZuAbfrage(b.dm, f, a);
    EXPECT_EQ(a.DatumVon, *DatumAusTagen(1, 2, 2024));
    EXPECT_EQ(a.DatumBis, *DatumAusTagen(29, 2, 2024));
    f.zeitraumart = 2;
    FilterZuAbfrage(b.dm, f, a);
    EXPECT_EQ(a.DatumBis, *DatumAusTagen(31, 1, 2026));
    f.zeitraumart = 1;
    EXPECT_EQ(b.findeFilter(f), (Nummern{1, 2, 3, 4}));
    f.zeitraumart = 3; // the year of date from: 2024
    EXPECT_TRUE(b.findeFilter(f).empty());
    heute.reset();

    // with VAT mode, a ticked system category brings its tax code: booking 1 has tax (45,9 / 38,57)
    buchungstyp v = NeuerFilter();
    v.rubrikenauswahl = 4;
    v.auswahlliste.eintraege() = {std::to_string(b.dm.stammdaten.vorsteuerkonto)};
    FilterZuAbfrage(b.dm, v, a);
    EXPECT_EQ(a.RubrikCodes.front(), kVorsteuerAnteil);
    EXPECT_EQ(b.finde(a), (Nummern{1, 4}));
    a.NurDirekteSteuer = 1;
    EXPECT_TRUE(b.finde(a).empty());
}

TEST(Abfrage, StimmtMitDerEinfachenFormUeberein) {
    Datenspeicher dm;
    GeneratorOptionen o;
    o.buchungen = 3000;
    o.mwst = true;
    DatenbestandErzeugen(dm, o);
    for (const auto& f : dm.filter) {
        abfragetyp a;
        FilterZuAbfrage(dm, f.daten, a);
        const AbfragePruefer p(dm, a);
        std::size_t treffer = 0;
        for (const auto& b : dm.buchungen) {
            ASSERT_EQ(p.TrifftZu(b.daten), AbfrageTrifftZu(dm, a, b.daten));
            treffer += p.TrifftZu(b.daten) ? 1u : 0u;
        }
        EXPECT_GT(treffer, 0u) << f.daten.name.str();
    }
}
