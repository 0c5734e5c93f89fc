// Every report the core can build, laid out on A4 with a monospaced font whose bold face is wider,
// under the print settings a user is likely to choose: no text may be printed over another one.
// Then what the journal's printout must show: three head lines, coloured amounts, whole texts.

#include "druck_testhilfen.h"
#include "testhilfen.h"

#include "bookings/journal.h"
#include "evaluations/auswertungen.h"
#include "evaluations/gvr_bericht.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammberichte.h"
#include "shell/beispieldaten.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <numeric>
#include <string>
#include <vector>

namespace kontorix {
namespace {

using test::Texte;
using test::Ueberdrucke;

// A typewriter face: 0.6 em per character, 1.15 em per line; bold is a tenth wider, as real bold
// faces are, so that a head measured in the body font but printed bold shows up.
class Schreibmaschine final : public ITextMetrik {
public:
    // Only the vertical resolution is kept, so widths and heights both scale with it; the A4
    // device here has the same resolution both ways.
    void AufloesungSetzen(int, int dpiY) override { dpi_ = dpiY; }
    // Line height is the point size times 1.15 at the kept resolution, rounded; the ascent is four
    // fifths of it with integer division. At 10 pt and 300 dpi: 10 × 300 × 1.15 / 72 = 47.9, so 48
    // high with an ascent of 38.
    SchriftMasse Masse(const DruckSchriftart& s) override {
        const int hoehe = static_cast<int>(std::lround(s.groesse * dpi_ * 1.15 / 72));
        return {hoehe, hoehe * 4 / 5, 0};
    }
    int Breite(const DruckSchriftart& s, std::string_view text) override {
        // Bytes of the form 10xxxxxx continue a UTF-8 character and are skipped, so "ä" counts
        // once and umlauts do not widen a text.
        int zeichen = 0;
        for (char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++zeichen;
        // Each character is 0.6 of the point size wide, bold ten percent more. "Datum" at 10 pt
        // and 300 dpi: 5 × 10 × 300 × 0.6 / 72 = 125 dots, bold 137.5, rounded to 138.
        return static_cast<int>(std::lround(zeichen * s.groesse * dpi_ * 0.6 / 72 * (s.fett ? 1.1 : 1.0)));
    }

private:
    // Used until the engine sets the resolution.
    int dpi_ = 300;
};

// 2480 × 3508 dots is A4 at 300 dpi, 210 × 297 mm.
Druckgeraet A4() {
    return Druckgeraet{300, 300, 2480, 3508, 0, 0};
}

// The preview's engine settings.
void Vorschau(Seitendrucker& p) {
    p.MeasureUnit = TMeasureUnit::muMillimeters;
    p.TableGrid = true;
    p.PageBorders = pbBottom;
}

// The page-head callback holds the report by reference. Clearing it after printing keeps a later
// page of the same engine from calling into a report that no longer exists, since the journal
// fixture prints twice with short-lived reports.
void Drucken(Seitendrucker& p, IPrint& bericht) {
    p.OnNewPage = [&] { bericht.SeitenKopf(p); };
    bericht.BerichtErstellen(p);
    p.OnNewPage = nullptr;
}

// Every run of every page, one per line, so a search for a word only matches inside a single run.
std::string Alles(const Seitendrucker& p) {
    std::string s;
    for (const Seitenbild& seite : p.Seiten())
        for (const Textlauf& t : Texte(seite))
            s += t.text + "\n";
    return s;
}

// The example household with a few texts that are longer than any column.
void Haushalt(Datenspeicher& dm, bool mwst) {
    // The generated example bookings fill one year, so every report has enough rows to run over
    // several pages.
    GeneratorOptionen o;
    o.beispiel = true;
    o.mwst = mwst;
    o.buchungen = 120;
    o.erstesJahr = o.letztesJahr = 2025;
    DatenbestandErzeugen(dm, o);
    dm.EinstellungsSlotsAuffuellen(kEinstellungsIndizes);
    dm.stammdaten.kopfzeile1 =
        "Familie Muster mit einem Briefkopf, der viel zu lang für eine halbe Seitenbreite ist";
    dm.stammdaten.kopfzeile2 = "Gartenweg 1";
    // A main category and a sub-category with a long name; the journal prints the path of both,
    // and it must wrap within its column.
    const std::int32_t haftpflicht = test::EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Versicherungen", "VERS");
    const std::int32_t unter = test::EintragAnlegen(dm, kArtAusgabeRubrik, haftpflicht,
                                                    "Haftpflicht der ganzen Familie Muster", "HAFT");
    // The amount and the booking text are wider than their columns; as an expense the amount is
    // printed as "-1.234.567,89", the form the wrap test looks for.
    buchungstyp& b = test::BuchungEintragen(
        dm, *dm.NeueBuchungsNr(), *DatumAusTagen(15, 3, 2025), kAusgabe, dm.konten[0].daten.nr, unter,
        "1234567,89", "Jahresbeitrag Haftpflicht und Hausrat, Vertrag 4711-0815-2025 Nachzahlung");
    b.bemerkung = "Nach Rückfrage beim Versicherer am Telefon um einen Monat verschoben";
    b.belegnr = "RE-2025-123";
}

// A report by name, for the failure messages, and a factory that builds it afresh from the data
// store.
struct Bericht {
    const char* name;
    std::function<std::unique_ptr<IPrint>(const Datenspeicher&)> machen;
};

// Indices 0 to count − 1, so the journal lists every booking in stored order; an empty store gives
// an empty list.
std::vector<std::uint32_t> AlleZeilen(const Datenspeicher& dm) {
    std::vector<std::uint32_t> z(dm.buchungen.Anzahl());
    std::iota(z.begin(), z.end(), 0u);
    return z;
}

// Each factory returns a new report, so no state from an earlier variant's printout carries over.
const Bericht kBerichte[] = {
    {"Buchungsliste",
     [](const Datenspeicher& dm) { return std::make_unique<TJournalDruck>(dm, AlleZeilen(dm)); }},
    {"Vorlagen", [](const Datenspeicher& dm) { return std::make_unique<TVorlagenDruck>(dm); }},
    {"Kontenplan", [](const Datenspeicher& dm) { return std::make_unique<TKontenplanDruck>(dm); }},
    {"Kostenstellen",
     [](const Datenspeicher& dm) { return std::make_unique<TListenDruck>(dm, Stammliste::Kostenstellen); }},
    {"Textbausteine",
     [](const Datenspeicher& dm) { return std::make_unique<TListenDruck>(dm, Stammliste::Textbausteine); }},
    {"Einnahmen-Ausgaben",
     [](const Datenspeicher& dm) {
         // The year matches the one the household is generated for, so the income and expense
         // report has bookings to show.
         return std::make_unique<TGvrDruck>(dm, kAlleKonten, *ZeitraumAusText("2025"));
     }},
};

// mwst selects a household with VAT; einstellen is applied to every print setting record before
// the reports are built.
struct Variante {
    const char* name;
    bool mwst;
    std::function<void(druckereinstellungtyp&)> einstellen;
};

const Variante kVarianten[] = {
    {"Vorgaben", false, [](druckereinstellungtyp&) {}},
    {"Mehrwertsteuer", true, [](druckereinstellungtyp&) {}},
    {"Rahmen, Querformat, Fußzeilen", true,
     [](druckereinstellungtyp& e) {
         e.option[kOptTabellenrahmen] = true;
         e.einstellung1 = 1;
         e.reserve1 = "Links unten";
         e.reserve2 = "Rechts unten";
         e.reservezahl1 = Fusszeilencode(1, 0);
         e.reservezahl2 = Fusszeilencode(2, 2);
     }},
    {"große Schrift, schmale Ränder", false,
     [](druckereinstellungtyp& e) {
         // A larger font with smaller margins: the same columns hold fewer characters, so more
         // texts must wrap.
         e.schriftgroesse = 14;
         e.schriftstil[0] = true;
         e.randlinks = e.randrechts = 5;
     }},
};

TEST(Berichtslayout, KeinTextUeberEinemAnderen) {
    for (const Variante& v : kVarianten) {
        // A fresh store per variant, so one variant's edits to the print settings do not leak into
        // the next.
        Datenspeicher dm;
        Haushalt(dm, v.mwst);
        dm.druckeinstellungen.AlleBearbeiten([&](TDruckObject& e) { v.einstellen(e.daten); });
        for (const Bericht& b : kBerichte) {
            // Metric and engine are made anew for each report, so pages of earlier reports are not
            // checked again.
            Schreibmaschine metrik;
            Seitendrucker p(metrik, A4());
            Vorschau(p);
            const std::unique_ptr<IPrint> bericht = b.machen(dm);
            Drucken(p, *bericht);
            // A report that printed no page would pass the loop below without checking anything.
            ASSERT_GE(p.PageCount(), 1) << b.name;
            for (int s = 0; s < p.PageCount(); ++s) {
                const auto funde = Ueberdrucke(p.Seiten()[static_cast<std::size_t>(s)], metrik);
                // The message is only built when the expectation fails, so funde.front() is read
                // only when there is at least one finding.
                EXPECT_TRUE(funde.empty()) << b.name << ", " << v.name << ", Seite " << s + 1 << ": "
                                           << funde.size() << " Überdrucke, zuerst " << funde.front();
            }
        }
    }
}

// Checks the checker itself: two runs at the same x only 20 dots apart overlap, while "Datum" far
// to the right on the first run's line is clear of it, so exactly one finding.
TEST(Berichtslayout, DiePruefungFindetUeberdruckteZeilen) {
    Schreibmaschine metrik;
    Seitenbild s;
    s.elemente = {Textlauf{100, 100, "Buchungsnr.", {}}, Textlauf{100, 120, "Belegnr.", {}},
                  Textlauf{600, 100, "Datum", {}}};
    ASSERT_EQ(Ueberdrucke(s, metrik).size(), 1u);
    // Lines that touch are not printed over each other.
    s.elemente[1] = Textlauf{100, 100 + metrik.Masse({}).hoehe, "Belegnr.", {}};
    EXPECT_TRUE(Ueberdrucke(s, metrik).empty());
}

struct Journaldruck : ::testing::Test {
    Datenspeicher dm;
    Schreibmaschine metrik;
    Seitendrucker p{metrik, A4()};
    Journaldruck() {
        // The VAT household, so the journal has the tax-rate head and tax amounts.
        Haushalt(dm, true);
        Vorschau(p);
    }
    void Drucken() {
        // A new report per call, so settings changed between two calls take effect in the second
        // printout.
        TJournalDruck bericht(dm, AlleZeilen(dm));
        kontorix::Drucken(p, bericht);
    }
    // The first run with exactly this text, in page order; nullptr when no page has it.
    const Textlauf* Finden(const std::string& text) const {
        for (const Seitenbild& s : p.Seiten())
            for (const auto& e : s.elemente)
                if (const auto* t = std::get_if<Textlauf>(&e); t && t->text == text) return t;
        return nullptr;
    }
};

TEST_F(Journaldruck, DreiKopfzeilenUntereinander) {
    Drucken();
    const Textlauf* buchungsnr = Finden("Buchungsnr.");
    const Textlauf* belegnr = Finden("Belegnr.");
    const Textlauf* satz = Finden("St.-satz");
    ASSERT_TRUE(buchungsnr && belegnr && satz);
    // Each head sits one line height below the one before, in the same column.
    EXPECT_EQ(belegnr->y - buchungsnr->y, p.Zeilenhoehe());
    EXPECT_EQ(satz->y - belegnr->y, p.Zeilenhoehe());
    EXPECT_EQ(belegnr->x, buchungsnr->x);
    // The first booking starts on the line below the heads.
    const Textlauf* erste = Finden(JournalText(dm, JournalFormatVon(dm), dm.buchungen[0].daten, kSpNr));
    ASSERT_TRUE(erste);
    EXPECT_EQ(erste->y - satz->y, p.Zeilenhoehe());
}

TEST_F(Journaldruck, BetraegeInDenFarbenDerEinstellungen) {
    // Colours used by nothing else, so counting runs by colour finds exactly the amounts.
    dm.einstellungen.farbepositiv = 0x00AA00;
    dm.einstellungen.farbenegativ = 0x0000BB;
    Drucken();
    const JournalFormat f = JournalFormatVon(dm);
    int positiv = 0, negativ = 0;
    for (const Seitenbild& s : p.Seiten())
        for (const Textlauf& t : Texte(s)) {
            // The positive colour appears only on amounts without a minus sign, the negative
            // colour only on amounts that start with one.
            if (t.schrift.farbe == 0x00AA00) {
                ++positiv;
                EXPECT_NE(t.text.front(), '-') << t.text;
            }
            if (t.schrift.farbe == 0x0000BB) {
                ++negativ;
                EXPECT_EQ(t.text.front(), '-') << t.text;
            }
        }
    EXPECT_GT(positiv, 0);
    EXPECT_GT(negativ, 0);
    // The texts beside the amounts keep the font colour.
    const Textlauf* nr = Finden(JournalText(dm, f, dm.buchungen[0].daten, kSpNr));
    ASSERT_TRUE(nr);
    EXPECT_EQ(nr->schrift.farbe, kFarbeSchwarz);

    // Off: every amount in the font's colour; with "&Nullwerte ausblenden" a zero tax is left out.
    dm.druckeinstellungen.AlleBearbeiten([](TDruckObject& e) {
        e.daten.option[kOptFarbigeBetraege] = false;
        e.daten.option[kOptNullwerteAusblenden] = true;
    });
    Drucken();
    for (const Seitenbild& s : p.Seiten())
        for (const Textlauf& t : Texte(s)) {
            EXPECT_EQ(t.schrift.farbe, kFarbeSchwarz) << t.text;
            // A zero tax would print as "0,00"; with zero values hidden no run may show it.
            EXPECT_NE(t.text, "0,00");
        }
}

TEST_F(Journaldruck, LangeTexteWerdenUmbrochenNichtAbgeschnitten) {
    Drucken();
    // Words are searched in the joined text of all pages, so a word is found whether it sits on
    // the first line of a cell or a wrapped one.
    const std::string alles = Alles(p);
    // Every word of the long texts is on the page: the path, the text and the remark wrap within
    // their columns onto further lines.
    for (const char* wort : {"Versicherungen", "Haftpflicht", "Muster", "Jahresbeitrag", "Nachzahlung",
                             "verschoben", "RE-2025-123", "-1.234.567,89"})
        EXPECT_NE(alles.find(wort), std::string::npos) << wort;
}

} // namespace
} // namespace kontorix
