// The printed income/expense overview laid out with a fixed-width font whose bold face is wider:
// 1 mm per character, 1.5 mm in bold, 4 mm per line, at 100 dots per millimetre.

#include "auswertung_daten.h"
#include "druck_testhilfen.h"

#include "evaluations/gvr_bericht.h"
#include "masterdata/konten_und_rubriken.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <set>
#include <string>
#include <vector>

namespace kontorix {
namespace {

using test::Linien;
using test::Texte;

// 2540 dots per inch is 100 dots per millimetre, since an inch is 25.4 mm.
constexpr int kDpi = 2540;
// 96 dots, just under a millimetre at this resolution.
constexpr int kPolster = 12 * 8; // cell padding at this resolution

using test::FesteMetrik;

// Returns the first run whose text matches exactly, or nullptr, so callers can ASSERT_TRUE before
// dereferencing.
const Textlauf* Finden(const std::vector<Textlauf>& texte, const std::string& text) {
    const auto it =
        std::find_if(texte.begin(), texte.end(), [&](const Textlauf& t) { return t.text == text; });
    return it == texte.end() ? nullptr : &*it;
}

// Appends a current account under the next free number, with the abbreviation K followed by that
// number and the analysis record carrying the same number, and returns the number.
std::int32_t KontoAnlegen(Datenspeicher& dm, const std::string& name) {
    TKontoObject k{NeuesKonto(), {}};
    k.daten.nr = *dm.NeueKontoNr();
    k.daten.art = kArtBestandskonto;
    k.daten.name = name;
    k.daten.abkuerzung = "K" + std::to_string(k.daten.nr);
    k.analyse.kontonr = k.daten.nr;
    dm.konten.Anfuegen(k);
    return k.daten.nr;
}

// A4 portrait; margins 10/10/15/10 mm from the default print settings give 185 mm of width.
struct GvrBericht : ::testing::Test {
    Datenspeicher dm;
    test::Haushalt h = test::AuswertungsHaushalt(dm);
    FesteMetrik metrik;
    // 21000 by 29700 dots is 210 by 297 mm at 100 dots per mm.
    Seitendrucker p{metrik, Druckgeraet{kDpi, kDpi, 21000, 29700, 0, 0}};
    GvrBericht() {
        // Fills the settings slots so that Einstellung finds the income/expense slot to edit.
        dm.EinstellungsSlotsAuffuellen(kEinstellungsIndizes);
        p.MeasureUnit = TMeasureUnit::muMillimeters;
        p.TableGrid = true;
        // A fixed print time keeps the page header the same on each run.
        p.Uhr = [] { return Druckzeitpunkt{*DatumAusTagen(15, 3, 2026), 0}; };
    }
    druckereinstellungtyp& Einstellung() {
        // Returns a reference into the store, so edits take effect on the next Drucken.
        return dm.druckeinstellungen.Bearbeiten(kSlotEinnahmenAusgaben).daten;
    }
    // Builds a new report for all accounts and the period parsed from the text. OnNewPage captures
    // the report by reference, so it may only fire while BerichtErstellen runs, and each call
    // replaces it.
    void Drucken(const std::string& zeitraum = "2026") {
        TGvrDruck bericht(dm, kAlleKonten, *ZeitraumAusText(zeitraum));
        p.OnNewPage = [&] { bericht.SeitenKopf(p); };
        bericht.BerichtErstellen(p);
    }
};

// The rows fit this rule. The first column is the larger of a sixth of the print width and the
// bold label width, plus the margin, rounded up and capped at the width. Each amount column gets
// the rest divided by five, rounded down, but never less than the minimum rounded up. Example:
// 180/6 = 30, plus 1 gives 31, and (180 − 31)/5 = 29.8 gives 29.
TEST(GvrSpalten, ErsteSpalteUndBetragsspalten) {
    struct Fall {
        double druckbreite, fett, rand, mindest;
        double erste, betrag;
    };
    const Fall faelle[] = {
        {180, 10, 1, 15, 31, 29},     // a sixth of the width wins; the share is rounded down
        {180, 59, 1, 15, 60, 24},     // the widest bold label wins
        {185, 10.2, 0.5, 15, 32, 30}, // needs are rounded up to whole millimetres
        {180, 400, 1, 15, 180, 15},   // never wider than the page; amounts keep their minimum
        {60, 5, 1, 15.3, 11, 16},     // a narrow page: amounts at their minimum, rounded up
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.fett);
        const auto w = GvrSpaltenbreiten(f.druckbreite, f.fett, f.rand, f.mindest);
        ASSERT_EQ(w.size(), 6u);
        EXPECT_DOUBLE_EQ(w[0], f.erste);
        for (std::size_t i = 1; i < 6; ++i)
            EXPECT_DOUBLE_EQ(w[i], f.betrag);
    }
    // The name of the savings-account choice needs no accounts in the store.
    EXPECT_EQ(KontenauswahlName(Datenspeicher{}, kAlleSparkonten), "Sparkonten");
}

TEST_F(GvrBericht, KopfZeilenUndSpaltenAufDerErstenSeite) {
    // 40 characters: 40 mm in the body font, 60 mm in bold, so only a bold measure makes the
    // label column 61 mm wide.
    dm.konten.NachNrBearbeiten(h.giro)->daten.name = "Gemeinschaftliches Girokonto der Eltern!";
    Drucken();
    // The three accounts fit on one page.
    ASSERT_EQ(p.PageCount(), 1);
    const auto texte = Texte(p.Seiten()[0]);
    const int links = p.KoerperLinks();
    const int zeile = p.Zeilenhoehe();

    const Textlauf* titel = Finden(texte, "Einnahmen-Ausgaben-Übersicht");
    ASSERT_TRUE(titel);
    EXPECT_TRUE(titel->schrift.fett);
    ASSERT_TRUE(Finden(texte, "Alle Konten"));
    ASSERT_TRUE(Finden(texte, "Jahr 2026"));
    ASSERT_TRUE(Finden(texte, "Beträge in " + dm.stammdaten.waehrung));
    // The account choice and the period share one line.
    EXPECT_EQ(Finden(texte, "Alle Konten")->y, Finden(texte, "Jahr 2026")->y);

    const auto tabelle = GvrTabelle(dm, kAlleKonten, *ZeitraumAusText("2026"));
    const Textlauf* konto = Finden(texte, "Konto");
    ASSERT_TRUE(konto);
    EXPECT_TRUE(konto->schrift.fett);
    EXPECT_GT(konto->y, Finden(texte, "Jahr 2026")->y);

    // The account row: the label at the left, each amount against its column's right edge.
    const Textlauf* giro = Finden(texte, "Gemeinschaftliches Girokonto der Eltern!");
    ASSERT_TRUE(giro);
    EXPECT_FALSE(giro->schrift.fett);
    // Labels start at the body's left edge plus the cell padding.
    EXPECT_EQ(giro->x, links + kPolster);
    EXPECT_EQ(giro->y, konto->y + zeile);
    // With 185 mm of width and a 60 mm bold label, 185/6 ≈ 30.8 loses to 60, and plus 1 gives 61.
    // Each amount column gets (185 − 61)/5 = 24.8, rounded down to 24.
    const auto w = GvrSpaltenbreiten(p.Druckbreite(), 60, 1, 15);
    ASSERT_EQ(w[0], 61);
    const double betrag = w[1];
    std::vector<Textlauf> zeileGiro;
    for (const Textlauf& t : texte)
        if (t.y == giro->y && &t != giro) zeileGiro.push_back(t);
    ASSERT_EQ(zeileGiro.size(), 5u);
    for (std::size_t i = 0; i < 5; ++i) {
        EXPECT_EQ(zeileGiro[i].text, ZellenText(dm, tabelle.zeilen[0].zellen[i + 1], true));
        // Column i+1 ends 61 mm plus i+1 amount widths from the left edge. Each amount must end
        // one padding inside that edge, within a dot for rounding.
        const int rechts = links + p.PunkteX(61 + betrag * static_cast<double>(i + 1));
        EXPECT_NEAR(zeileGiro[i].x + metrik.Breite(zeileGiro[i].schrift, zeileGiro[i].text),
                    rechts - kPolster, 1);
    }

    // Three accounts, an empty ruled row, then the summary rows in bold, each with its amounts.
    const Textlauf* gesamt = Finden(texte, "Gesamt");
    ASSERT_TRUE(gesamt);
    // Giro, the two other accounts and the empty row come first, so Gesamt is four lines below
    // giro.
    EXPECT_EQ(gesamt->y, giro->y + 4 * zeile);
    std::map<int, std::vector<std::string>> summen;
    // Everything from Gesamt down to the bottom of the body, without the footer, is grouped by
    // line.
    for (const Textlauf& t : texte)
        if (t.y >= gesamt->y && t.y < p.KoerperOben() + p.KoerperHoehe()) {
            EXPECT_TRUE(t.schrift.fett) << t.text;
            summen[t.y].push_back(t.text);
        }
    ASSERT_EQ(summen.size(), 3u);
    EXPECT_EQ(summen[gesamt->y].front(), "Gesamt");
    EXPECT_EQ(summen[gesamt->y + zeile].front(), "- Umbuchungen");
    EXPECT_EQ(summen[gesamt->y + 2 * zeile].size(), 6u); // "Gesamt real" and five amounts
    EXPECT_EQ(summen[gesamt->y + 2 * zeile].back(),
              ZellenText(dm, tabelle.zeilen.back().zellen.back(), true));

    // The rule above the summaries spans the table.
    const int tabelleRechts = links + p.PunkteX(61 + 5 * betrag);
    int von = tabelleRechts, bis = links;
    for (const Linie& l : Linien(p.Seiten()[0]))
        if (l.y1 == l.y2 && l.y1 > giro->y + 2 * zeile && l.y1 < gesamt->y) {
            von = std::min(von, l.x1);
            bis = std::max(bis, l.x2);
        }
    EXPECT_EQ(von, links);
    EXPECT_NEAR(bis, tabelleRechts, 1);
}

TEST_F(GvrBericht, GesamtRealGerahmtLinieDarunterNachEinstellung) {
    struct Fall {
        bool trennlinien, tabellenrahmen, linieDarunter;
    };
    // Each case sets both print options and says whether a line is drawn below Gesamt real: there
    // is one with separator lines or with a table frame, and none with neither.
    for (const Fall f : {Fall{true, false, true}, Fall{false, false, false}, Fall{false, true, true}}) {
        SCOPED_TRACE(std::to_string(f.trennlinien) + std::to_string(f.tabellenrahmen));
        Einstellung().option[kOptTrennlinien] = f.trennlinien;
        Einstellung().option[kOptTabellenrahmen] = f.tabellenrahmen;
        Drucken();
        const Seitenbild& s = p.Seiten()[0];
        const auto texte = Texte(s);
        const Textlauf* real = Finden(texte, "Gesamt real");
        ASSERT_TRUE(real);
        // 150*13/100 = 19.5 mm is the bold width of 13 characters at 1.5 mm, the length of "-
        // Umbuchungen". That is below 185/6, so a sixth of the width sets the first column.
        const auto w = GvrSpaltenbreiten(p.Druckbreite(), 150 * 13 / 100.0, 1, 15);
        const int links = p.KoerperLinks(), rechts = links + p.PunkteX(w[0] + 5 * w[1]);
        bool oben = false, unten = false, linkerRand = false, rechterRand = false;
        for (const Linie& l : Linien(s)) {
            // A horizontal line counts as above the row when it lies within one line height above
            // the text, and as below when it lies within one line height under it.
            if (l.y1 == l.y2 && l.y1 <= real->y && l.y1 > real->y - p.Zeilenhoehe()) oben = true;
            if (l.y1 == l.y2 && l.y1 > real->y && l.y1 <= real->y + p.Zeilenhoehe()) unten = true;
            // Vertical lines that reach from the row's top to at least halfway down it count as
            // frame edges; the right one may be off by a dot.
            const bool senkrecht = l.x1 == l.x2 && l.y1 <= real->y && l.y2 >= real->y + p.Zeilenhoehe() / 2;
            if (senkrecht && l.x1 == links) linkerRand = true;
            if (senkrecht && std::abs(l.x1 - rechts) <= 1) rechterRand = true;
        }
        EXPECT_TRUE(oben);
        EXPECT_TRUE(linkerRand);
        EXPECT_TRUE(rechterRand);
        EXPECT_EQ(unten, f.linieDarunter);
    }
}

TEST_F(GvrBericht, SeitenumbruchBehaeltKoepfeUndFetteSummen) {
    // One account more each round, until the break has moved past all three summary rows.
    bool geteilt = false;
    int danach = 0;
    // Adds one account per round, up to 200 rounds, and runs five more rounds once the report has
    // two or more pages, so the break moves through the summary rows.
    for (int n = 0; n < 200 && danach < 5; ++n) {
        SCOPED_TRACE(n);
        KontoAnlegen(dm, "Konto " + std::to_string(n));
        Drucken();
        if (p.PageCount() < 2) continue;
        ++danach;
        // Counts the pages whose body holds the title; across one round this must be exactly one.
        int titel = 0;
        for (const Seitenbild& s : p.Seiten()) {
            const auto texte = Texte(s);
            std::vector<Textlauf> koerper;
            for (const Textlauf& t : texte)
                if (t.y >= p.KoerperOben() && t.y < p.KoerperOben() + p.KoerperHoehe()) koerper.push_back(t);
            titel += Finden(koerper, "Einnahmen-Ausgaben-Übersicht") ? 1 : 0;
            const Textlauf* kopf = Finden(koerper, "Konto");
            ASSERT_TRUE(kopf);
            if (&s != &p.Seiten()[0]) {
                // On later pages the column header is the first body line.
                EXPECT_EQ(kopf->y, p.KoerperOben());
            }
            std::set<int> zeilen;
            for (const char* name : {"Gesamt", "- Umbuchungen", "Gesamt real"})
                if (const Textlauf* t = Finden(koerper, name)) zeilen.insert(t->y);
            for (const Textlauf& t : koerper)
                if (zeilen.count(t.y)) {
                    EXPECT_TRUE(t.schrift.fett) << t.text;
                }
            // A page that holds only one or two of the three summary rows shows that the break
            // fell among them.
            geteilt = geteilt || zeilen.size() == 1 || zeilen.size() == 2;
        }
        EXPECT_EQ(titel, 1);
    }
    EXPECT_TRUE(geteilt) << "no page break fell among the summary rows";
}

} // namespace
} // namespace kontorix
