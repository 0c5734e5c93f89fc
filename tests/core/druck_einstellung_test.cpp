// A window's print settings applied to the page printer: margins, font, header and footer lines,
// and the page head every report writes.

#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kontorix {
namespace {

// Fixed metric for these tests: every font reports a 400-dot line height, the value 320 and zero
// external leading. Width is 100 dots per byte of the text, so a multibyte character such as "ä"
// counts twice.
class FesteMetrik final : public ITextMetrik {
public:
    void AufloesungSetzen(int, int) override {}
    SchriftMasse Masse(const DruckSchriftart&) override { return {400, 320, 0}; }
    int Breite(const DruckSchriftart&, std::string_view text) override {
        return static_cast<int>(text.size()) * 100;
    }
};

// Fixture: metrik is declared before p because p is built on it in declaration order. The
// constructor pins today's date so that the header date reads "03.03.2025". The destructor clears
// it so later tests see the real date again.
struct Einstellung : ::testing::Test {
    FesteMetrik metrik;
    // A4 at 100 dots per millimetre, no unprintable offsets.
    Seitendrucker p{metrik, Druckgeraet{2540, 2540, 21000, 29700, 0, 0}};
    druckereinstellungtyp e = StandardDruckeinstellung(15);
    stammdatentyp stamm;
    Einstellung() {
        p.MeasureUnit = TMeasureUnit::muMillimeters;
        HeuteFestlegen(*DatumAusTagen(3, 3, 2025));
        stamm.kopfzeile1 = "Familie Muster";
        stamm.kopfzeile2 = "Gartenweg 1";
    }
    ~Einstellung() override { HeuteFestlegen(std::nullopt); }
};

// Margins of 20 and 10 mm on the 210 mm sheet leave 210 - 20 - 10 = 180 mm of printing width. The
// header then splits that width into two columns of 90 mm each.
TEST_F(Einstellung, RaenderSchriftUndKopfzeilen) {
    e.randlinks = 20;
    e.randrechts = 10;
    e.schriftart = "Times";
    e.schriftgroesse = 12;
    // The four style flags land in DruckSchriftart in the same order after the size, as the
    // expected font below shows.
    e.schriftstil = {true, false, false, true};
    e.zusatz = 255;
    // ASSERT rather than EXPECT: DruckRaender returns false once a document is open, and every
    // later check depends on the margins having been applied.
    ASSERT_TRUE(DruckRaender(p, e));
    DruckSchrift(p, e);
    KopfFusszeilen(p, e, stamm);

    EXPECT_DOUBLE_EQ(p.Druckbreite(), 180);
    EXPECT_EQ(p.Font, (DruckSchriftart{"Times", 12, true, false, false, true, 255}));
    EXPECT_EQ(p.HeaderFont, p.Font);
    EXPECT_EQ(p.HeaderFormat, "<w90|>w90");
    // Line 2 holds only the header text, line 3 only the date (no third header text).
    EXPECT_EQ(p.Header1,
              (std::vector<std::string>{"Familie Muster|Seite &p", "Gartenweg 1|", "|03.03.2025"}));
    EXPECT_FALSE(p.WordWrap);

    // With the client data and the date switched off, only the first line remains, holding just
    // the page-number code.
    e.option[kOptMandantendaten] = false;
    e.option[kOptDatum] = false;
    KopfFusszeilen(p, e, stamm);
    EXPECT_EQ(p.Header1, std::vector<std::string>{"|Seite &p"});

    // einstellung1 = 1 makes the width come from the 297 mm side: 297 - 20 - 10 = 267.
    e.einstellung1 = 1;
    ASSERT_TRUE(DruckRaender(p, e));
    EXPECT_DOUBLE_EQ(p.Druckbreite(), 297 - 30);

    // StartReport opens a document, so the next margin change is refused.
    p.StartReport();
    EXPECT_FALSE(DruckRaender(p, e)) << "no margin change while a document is open";
}

// The cases fit a code of ten times the first argument plus the second, e.g. (2, 2) gives 22.
// FusszeilenZusatz and FusszeilenAusrichtung read the parts back.
TEST_F(Einstellung, FusszeilenNachIhremCode) {
    // What the dialog stores for "Seitenzahl"/"rechts", "Datum"/"links" and "ohne"/"zentriert".
    EXPECT_EQ(Fusszeilencode(2, 2), 22);
    EXPECT_EQ(Fusszeilencode(1, 0), 10);
    EXPECT_EQ(Fusszeilencode(0, 1), 1);
    EXPECT_EQ(FusszeilenZusatz(22), 2);
    EXPECT_EQ(FusszeilenAusrichtung(1), 1);

    e.randlinks = e.randrechts = 15;
    DruckRaender(p, e);
    KopfFusszeilen(p, e, stamm);
    // With no footer texts and no extra text, the footer is a single blank line, not an empty
    // list.
    EXPECT_EQ(p.Footer1, std::vector<std::string>{" "}) << "empty footer texts and no extra text";

    // With codes 10 and 22, the date lands in the left column and the page number in the right,
    // below the line carrying reserve2. With codes 1 and 0, neither appears and the column
    // alignments change to centred and left.
    e.reservezahl1 = 10;
    e.reservezahl2 = 22;
    e.reserve2 = "vertraulich";
    KopfFusszeilen(p, e, stamm);
    EXPECT_EQ(p.FooterFormat, "<w90|>w90");
    EXPECT_EQ(p.Footer1, (std::vector<std::string>{" ", "|vertraulich", "03.03.2025|Seite &p"}));

    e.reservezahl1 = 1;
    e.reservezahl2 = 0;
    KopfFusszeilen(p, e, stamm);
    EXPECT_EQ(p.FooterFormat, "^w90|<w90");
    EXPECT_EQ(p.Footer1, (std::vector<std::string>{" ", "|vertraulich"}));
}

// A report as the windows write it: title block on the first page, column heads on every page.
class Beispielbericht final : public IPrint {
public:
    // e_ is only a reference, so the settings must outlive the report.
    explicit Beispielbericht(const druckereinstellungtyp& e) : e_(e) {}
    // The middle column starts at 0 and then takes what the two 30 mm columns leave. With 15 mm
    // margins that is 180 - 60 = 120 mm.
    void BerichtErstellen(Seitendrucker& p) override {
        spalten_ = {{"Datum", "links", 30}, {"Text", "links", 0}, {"Betrag", "rechts", 30}};
        spalten_[1].breite = p.Druckbreite() - 60;
        titel_ = true;
        // The hook is installed before StartReport and captures this and p by reference. Both must
        // stay alive until FinishReport.
        p.OnNewPage = [this, &p] { SeitenKopf(p); };
        p.StartReport();
        // 150 rows are more than one page holds, so the page hook runs again on later pages.
        for (int i = 1; i <= 150; ++i)
            p.WriteRow("01.02.2025|Miete " + std::to_string(i) + "|-700,00");
        Abschlusszeile(p, spalten_.size());
        p.FinishReport();
    }
    void SeitenKopf(Seitendrucker& p) override {
        // titel_ is true only for the first call, so the title block prints on the first page
        // alone while the column heads repeat on every page.
        if (titel_) Titelblock(p, e_, "Journal", "Gesamter Zeitraum", "", "EUR");
        titel_ = false;
        Spaltenkoepfe(p, e_, spalten_);
    }

private:
    const druckereinstellungtyp& e_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
};

TEST_F(Einstellung, SeitenkopfAufJederSeiteTitelNurAufDerErsten) {
    // This option makes the column heads carry frame lines, which the last check inspects through
    // Tabellenformat.
    e.option[kOptTabellenrahmen] = true;
    DruckRaender(p, e);
    KopfFusszeilen(p, e, stamm);
    p.TableGrid = true;
    Beispielbericht bericht(e);
    bericht.BerichtErstellen(p);
    ASSERT_GE(p.PageCount(), 2);

    // Collects the text runs whose y lies in the half-open band from KoerperOben to KoerperOben +
    // KoerperHoehe. This keeps header and footer lines out of the comparison.
    auto koerpertexte = [&](int seite) {
        std::vector<std::string> t;
        for (const auto& el : p.Seiten()[static_cast<std::size_t>(seite)].elemente)
            if (const auto* text = std::get_if<Textlauf>(&el); text && text->y >= p.KoerperOben())
                if (text->y < p.KoerperOben() + p.KoerperHoehe()) t.push_back(text->text);
        return t;
    };
    const auto erste = koerpertexte(0), zweite = koerpertexte(1);
    // The first page begins with the three title lines and the three column heads, then the first
    // row's date and text. The second page starts directly with the heads.
    EXPECT_EQ((std::vector<std::string>(erste.begin(), erste.begin() + 8)),
              (std::vector<std::string>{"Journal", "Gesamter Zeitraum", "Beträge in EUR", "Datum", "Text",
                                        "Betrag", "01.02.2025", "Miete 1"}));
    EXPECT_EQ((std::vector<std::string>(zweite.begin(), zweite.begin() + 4)),
              (std::vector<std::string>{"Datum", "Text", "Betrag", "01.02.2025"}));
    // Every row written lands exactly once.
    int miete = 0;
    // rfind with position 0 is a prefix test. A total of exactly 150 across all pages shows that
    // no row is lost or repeated at a page break.
    for (int s = 0; s < p.PageCount(); ++s)
        for (const auto& t : koerpertexte(s))
            miete += t.rfind("Miete ", 0) == 0;
    EXPECT_EQ(miete, 150);
    // The heads carry frame lines with "Ta&bellenrahmen".
    EXPECT_EQ(Tabellenformat({{"A", "rechts", 12.5}}, e, true),
              ">t-2147483640b-2147483640l-2147483640r-2147483640fw12,5");
}

} // namespace
} // namespace kontorix
