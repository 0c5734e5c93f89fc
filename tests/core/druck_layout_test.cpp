// The layout engine measured with a fixed-width font: every character is 1 mm wide (100 dots at
// 2540 dots per inch), every line 4 mm high, so positions on the page can be asserted exactly.

#include "druck_testhilfen.h"
#include "printing/seitendrucker.h"
#include "printing/spaltenformat.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace kontorix {
namespace {

using test::Linien;
using test::Texte;

constexpr int kDpi = 2540; // 100 dots per millimetre
// One character is 100 dots, 1 mm at this resolution.
constexpr int kZeichen = 100;
// One line is 400 dots, 4 mm, plus the external leading below.
constexpr int kZeile = 400;
constexpr int kAbstand = 40;     // external leading
constexpr int kPolster = 12 * 8; // cell padding at this resolution
constexpr int kStift = 4 * 8;    // frame line width

// Local metric without the bold widening of test::FesteMetrik: all faces are 1 mm per character.
class FesteMetrik final : public ITextMetrik {
public:
    void AufloesungSetzen(int, int) override {}
    SchriftMasse Masse(const DruckSchriftart&) override { return {kZeile, 320, kAbstand}; }
    int Breite(const DruckSchriftart&, std::string_view text) override {
        int zeichen = 0;
        for (char c : text)
            if ((static_cast<unsigned char>(c) & 0xC0u) != 0x80u) ++zeichen;
        return zeichen * kZeichen;
    }
};

// A small sheet, 100 x 60 mm, with 10 mm margins: the body starts one (empty) header line below
// the top margin, at 1400 dots, 1000 dots from the left paper edge.
struct Blatt : ::testing::Test {
    FesteMetrik metrik;
    // 10000 x 6000 dots at 100 per millimetre is a 100 x 60 mm sheet.
    Seitendrucker p{metrik, Druckgeraet{kDpi, kDpi, 10000, 6000, 0, 0}};
    Blatt() {
        p.MeasureUnit = TMeasureUnit::muMillimeters;
        p.SetMargins(10, 10, 10, 10);
        // The clock is fixed at 14 * 3600 + 5 * 60 + 9 = 50709 seconds, 14:05:09, so the time
        // codes and macros give fixed text.
        p.Uhr = [] { return Druckzeitpunkt{*DatumAusTagen(3, 3, 2025), 14 * 3600 + 5 * 60 + 9}; };
    }
};

// Drops positions and fonts so that whole lines of text can be compared at once.
std::vector<std::string> Nur(const std::vector<Textlauf>& texte) {
    std::vector<std::string> s;
    for (const auto& t : texte)
        s.push_back(t.text);
    return s;
}

// Each case is read with a fallback width of 7. The last alignment sign wins ("<^>" is
// right-aligned), and the first width wins ("w10w20" gives 10). A fraction is cut ("w12,5" gives
// 12) and a negative width is kept. A width with no number, or with trailing characters as in
// "w5-3", falls back to 7.
TEST(Spaltenformat, JedesZeichenUndSeineVorgabe) {
    const DruckSchriftart koerper{"Arial", 10, false, false, false, false, 77};
    struct Fall {
        const char* text;
        Spaltenausrichtung ausrichtung;
        double breite;
    };
    const Fall faelle[] = {
        {"", Spaltenausrichtung::Links, 7},       {"<", Spaltenausrichtung::Links, 7},
        {">", Spaltenausrichtung::Rechts, 7},     {"^", Spaltenausrichtung::Zentriert, 7},
        {"<^>w3", Spaltenausrichtung::Rechts, 3}, {"^<w3", Spaltenausrichtung::Zentriert, 3},
        {"w12,5", Spaltenausrichtung::Links, 12}, {"w", Spaltenausrichtung::Links, 7},
        {"wf", Spaltenausrichtung::Links, 7},     {"w5-3", Spaltenausrichtung::Links, 7},
        {"w-30", Spaltenausrichtung::Links, -30}, {"w10w20", Spaltenausrichtung::Links, 10},
    };
    for (const Fall& f : faelle) {
        const TColumnFormat c = SpaltenFormatLesen(f.text, koerper, 7);
        EXPECT_EQ(c.ausrichtung, f.ausrichtung) << f.text;
        EXPECT_EQ(c.breite, f.breite) << f.text;
    }

    // One sign of each kind: box, bold, italic, underline, text colour and the five frame lines,
    // each with its colour number. The font name is taken from the body font.
    const TColumnFormat voll = SpaltenFormatLesen("xfkuc255t1b2m3l4r5w9", koerper, 0);
    EXPECT_TRUE(voll.kasten);
    EXPECT_TRUE(voll.schrift.fett && voll.schrift.kursiv && voll.schrift.unterstrichen);
    EXPECT_EQ(voll.schrift.farbe, 255);
    EXPECT_EQ(voll.schrift.name, "Arial");
    EXPECT_EQ(voll.oben, (Rahmenlinie{true, 1}));
    EXPECT_EQ(voll.unten, (Rahmenlinie{true, 2}));
    EXPECT_EQ(voll.mitte, (Rahmenlinie{true, 3}));
    EXPECT_EQ(voll.links, (Rahmenlinie{true, 4}));
    EXPECT_EQ(voll.rechts, (Rahmenlinie{true, 5}));

    // Unreadable numbers: the body colour for text, the window-text colour for lines.
    const TColumnFormat ungelesen = SpaltenFormatLesen("ctw4", koerper, 0);
    EXPECT_EQ(ungelesen.schrift.farbe, 77);
    EXPECT_EQ(ungelesen.oben, (Rahmenlinie{true, kFarbeFenstertext}));
    // No "b" in the text, so the bottom line stays off.
    EXPECT_FALSE(ungelesen.unten.an);
}

// The signs come out in one order whatever the field order: alignment, box, t b m l r, f k u,
// colour, width. A fractional width keeps its comma.
TEST(Spaltenformat, SchreibtDieZeichenInFesterReihenfolge) {
    const Rahmenlinie l1{true, 1}, l2{true, 2}, l3{true, 3}, l4{true, 4}, l5{true, 5};
    EXPECT_EQ(SpaltenFormat({.ausrichtung = "rechts",
                             .kasten = true,
                             .oben = l1,
                             .unten = l2,
                             .mitte = l3,
                             .links = l4,
                             .rechts = l5,
                             .fett = true,
                             .kursiv = true,
                             .unterstrichen = true,
                             .schriftfarbe = 255,
                             .breite = 12.5}),
              ">xt1b2m3l4r5fkuc255w12,5");
    EXPECT_EQ(SpaltenFormat({.ausrichtung = "center", .breite = 40}), "^w40");
    // "mittig" produces no alignment sign at all, while a colour of 0 is still written as "c0".
    EXPECT_EQ(SpaltenFormat({.ausrichtung = "mittig", .schriftfarbe = 0, .breite = 3}), "c0w3");
    // Written with a fraction, read back without it.
    EXPECT_EQ(SpaltenFormatLesen(SpaltenFormat({.breite = 12.5}), {}, 0).breite, 12);
}

// The first row has three columns for two cells, so the third cell stays empty. The second row has
// two columns for four cells, so "e" and "f" are dropped.
TEST_F(Blatt, ZellenUeberzaehligeUndFehlende) {
    p.StartReport();
    p.TableFormat = "<w20|<w20|<w20";
    p.WriteRow("a|b");
    p.TableFormat = "<w20|>w20";
    p.WriteRow("c|d|e|f");
    p.FinishReport();
    const auto t = Texte(p.Seiten()[0]);
    ASSERT_EQ(Nur(t), (std::vector<std::string>{"a", "b", "c", "d"}));
    // Columns start at the left margin of 1000 dots; the second 20 mm column starts 2000 dots
    // later. Text is indented by the padding.
    EXPECT_EQ(t[0].x, 1000 + kPolster);
    EXPECT_EQ(t[1].x, 3000 + kPolster);
    EXPECT_EQ(t[0].y, 1400);
    EXPECT_EQ(t[2].y, 1400 + kZeile);
    // "d" sits in the column from 3000 to 5000 dots: 5000 - 100 - 96 = 4804.
    EXPECT_EQ(t[3].x, 1000 + 2000 + 2000 - kZeichen - kPolster); // right-aligned, padded from the edge
}

TEST_F(Blatt, UmbruchAmLetztenLeerzeichenZuLangesWortUndZeilenvorschub) {
    struct Fall {
        const char* format;
        const char* zelle;
        std::vector<std::string> zeilen;
    };
    // A line breaks after its last space and the space stays on the line. A word wider than the
    // column is cut at the width ("Donaudampfschiff" at 5 mm gives 5, 5, 5 and 1 characters). Both
    // "\r\n" and "\n" start a new line. A zero width still places one character per line.
    const Fall faelle[] = {
        {"<w10", "Hallo schöne Welt", {"Hallo ", "schöne ", "Welt"}},
        {"<w10", "Hallo     Welt", {"Hallo     ", "Welt"}},
        {"<w5", "Donaudampfschiff", {"Donau", "dampf", "schif", "f"}},
        {"<w20", "ab\ncd", {"ab", "cd"}},
        {"<w20", "ab\r\ncd\nef", {"ab", "cd", "ef"}},
        {"<w6", "ab\ncd efgh", {"ab", "cd ", "efgh"}},
        {"<w0", "xy", {"x", "y"}},
    };
    for (const Fall& f : faelle) {
        p.StartReport();
        p.TableFormat = f.format;
        p.WriteRow(f.zelle);
        p.FinishReport();
        const auto t = Texte(p.Seiten()[0]);
        EXPECT_EQ(Nur(t), f.zeilen) << f.zelle;
        for (std::size_t i = 0; i < t.size(); ++i)
            EXPECT_EQ(t[i].y, 1400 + static_cast<int>(i) * kZeile) << f.zelle;
        EXPECT_EQ(p.VertikalerVersatz(), static_cast<int>(f.zeilen.size()) * kZeile)
            << "the row ends with an advance";
    }

    // Without word wrap a cell is cut to what fits.
    p.StartReport();
    // WordWrap is switched off after StartReport and applies to the next row. "Donaudampfschiff"
    // is cut to its first five characters, with no further lines.
    p.WordWrap = false;
    p.TableFormat = "<w5";
    p.WriteRow("Donaudampfschiff");
    EXPECT_EQ(Nur(Texte(p.Seiten()[0])), std::vector<std::string>{"Donau"});
}

TEST_F(Blatt, SeitenumbruchVorDemFussUndKopfzeilenMitSeitenzahl) {
    // Header of one line and a footer of two: body from 1800 to 4200 dots, room for five rows,
    // the sixth would touch the footer.
    p.HeaderFormat = "<w40|>w40";
    p.Header1 = {"Kopf|Seite &p"};
    p.FooterFormat = "<w80";
    p.Footer1 = {" ", "Fuss &i"};
    p.Title = "Bericht";
    p.StartReport();
    p.TableFormat = "<w80";
    // With five rows per page, twelve rows fill pages of 5, 5 and 2, hence three pages.
    for (int i = 1; i <= 12; ++i)
        p.WriteRow("Zeile " + std::to_string(i));
    p.FinishReport();

    ASSERT_EQ(p.PageCount(), 3);
    // After FinishReport the current page is back at the first, while PageCount still reports all
    // three.
    EXPECT_EQ(p.PageNumber(), 1);
    const auto seite1 = Texte(p.Seiten()[0]);
    const auto seite3 = Texte(p.Seiten()[2]);
    // "&p" has become "Seite 3" and "&i" the title. The blank first footer line is printed as a
    // text run of its own.
    EXPECT_EQ(Nur(seite3),
              (std::vector<std::string>{"Kopf", "Seite 3", " ", "Fuss Bericht", "Zeile 11", "Zeile 12"}));
    EXPECT_EQ(seite3[1].y, 1000);                         // the header line sits at the top margin
    // "Seite 3" is 7 characters, 700 dots, right-aligned in the column that ends at 1000 + 8000
    // dots, less the padding.
    EXPECT_EQ(seite3[1].x, 1000 + 8000 - 700 - kPolster); // right half, right-aligned
    // The footer starts at the body's end, 4200, and its second line sits one line lower.
    EXPECT_EQ(seite3[3].y, 1800 + 2400 + kZeile);         // second footer line
    EXPECT_EQ(seite1.back().text, "Zeile 5");
    EXPECT_EQ(seite1.back().y, 1800 + 4 * kZeile);
    EXPECT_EQ(seite3[4].y, 1800);
}

TEST_F(Blatt, RahmenlinienObenNurEinmalUntenAufDerLetztenZeile) {
    p.TableGrid = true;
    p.StartReport();
    // Only the first column's frame lines appear in the expected list.
    p.TableFormat = "t1b2l3r4w10|w-10t5b5";
    p.WriteRow("abc defghij|xyz");
    p.FinishReport();
    const auto t = Texte(p.Seiten()[0]);
    EXPECT_EQ(Nur(t), (std::vector<std::string>{"abc ", "xyz", "defghij"}));
    // The top line sits one external leading above the first text line. Each wrapped line of the
    // cell adds 400 dots; the bottom line follows the second line.
    const int oben1 = 1400 - kAbstand, oben2 = oben1 + kZeile, unten = oben2 + kZeile;
    // The top line is drawn once and the bottom line only under the last line of the cell. The
    // left and right lines are repeated for each wrapped line, each in its own colour from t1 b2
    // l3 r4.
    const std::vector<Linie> erwartet = {
        {1000, oben1, 2000, oben1, kStift, 1}, {1000, oben1, 1000, oben2, kStift, 3},
        {2000, oben1, 2000, oben2, kStift, 4}, {1000, oben2, 1000, unten, kStift, 3},
        {2000, oben2, 2000, unten, kStift, 4}, {1000, unten, 2000, unten, kStift, 2},
    };
    EXPECT_EQ(Linien(p.Seiten()[0]), erwartet);
}

TEST_F(Blatt, KastenUndSeitenrand) {
    p.TableGrid = true;
    // pbBottom adds a line at the body's bottom edge: 6000 - 1000 = 5000 dots, across the 80 mm
    // between the margins. It is drawn before the row's lines.
    p.PageBorders = pbBottom;
    p.StartReport();
    // The box puts lines half a line above and below the text, 1400 - 200 = 1200 and 1400 + 400 +
    // 200 = 2000, across the full column. t0 and b0 give them colour 0.
    p.TableFormat = "^xt0b0w80";
    p.WriteRow("Titel");
    p.FinishReport();
    const std::vector<Linie> erwartet = {
        {1000, 5000, 9000, 5000, kStift, kFarbeSchwarz}, // the body's bottom edge
        {1000, 1400 - kZeile / 2, 9000, 1400 - kZeile / 2, kStift, 0},
        {1000, 1400 + kZeile + kZeile / 2, 9000, 1400 + kZeile + kZeile / 2, kStift, 0},
    };
    EXPECT_EQ(Linien(p.Seiten()[0]), erwartet);
}

TEST_F(Blatt, KopfFussCodesUndMakros) {
    p.Title = "Übersicht";
    p.FileName = "/home/a/haushalt.zkx";
    struct Fall {
        const char* zeile;
        const char* ergebnis;
    };
    // "&&" is a literal ampersand. "&d"/"&D" give the short and long date, "&t"/"&T" the time
    // without and with seconds, and "&f"/"&F" the file name and full path. "&c" and "&r" become
    // column separators. "&i" and "&p" become macros filled in while printing. Unknown codes and a
    // trailing "&" stay as they are.
    const Fall faelle[] = {
        {"A && B", "A & B"},
        {"&d", "03.03.2025"},
        {"&D", "Montag, 3. März 2025"},
        {"&t / &T", "14:05 / 14:05:09"},
        {"&f", "haushalt.zkx"},
        {"&F", "/home/a/haushalt.zkx"},
        {"links&cmitte&rrechts", "links|mitte|rechts"},
        {"&i, &p", "{$TITLE}, {$PAGE}"},
        {"&q&", "&q&"},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(p.KopfFussCodes(f.zeile), f.ergebnis) << f.zeile;
    p.FileName.clear();
    // An empty file name gives a single blank.
    EXPECT_EQ(p.KopfFussCodes("[&F]"), "[ ]");

    p.StartReport();
    p.AdvanceLine();
    p.AdvanceLine();
    // After two AdvanceLine calls on the first page, {$PAGE} is 1 and {$LINE} is 2.
    EXPECT_EQ(p.MakrosErsetzen("{$TITLE} {$PAGE}/{$LINE} {$DATE} {$TIME}"),
              "Übersicht 1/2 03.03.2025 14:05:09");
}

TEST_F(Blatt, FehlbedienungMeldetSich) {
    p.StartReport();
    // Two AdvancePage calls after StartReport make three pages, the upper bound for GotoPage
    // below.
    p.AdvancePage();
    p.AdvancePage();
    try {
        // Changing margins while a document is open throws DruckFehler; after FinishReport it is
        // allowed again.
        p.SetMargins(1, 1, 1, 1);
        ADD_FAILURE();
    } catch (const DruckFehler& e) {
        EXPECT_STREQ(e.what(), "Kann Ränder nich während des Druckens ändern.");
    }
    p.FinishReport();
    p.GotoPage(3);
    EXPECT_EQ(p.PageNumber(), 3);
    try {
        // GotoPage accepts only 1 to PageCount and throws beyond that.
        p.GotoPage(4);
        ADD_FAILURE();
    } catch (const DruckFehler& e) {
        EXPECT_STREQ(e.what(), "Seitennummer nicht zwischen 1 und 3");
    }
    EXPECT_NO_THROW(p.SetMargins(1, 1, 1, 1));
}

// The cases fit the arguments first page, last page, page count, copies and collated. Collated
// repeats the whole run per copy; otherwise each page is repeated in place. A last page beyond the
// count is clamped to 3, a first page of 0 starts at 1, and 0 copies print once. A page count of 0
// gives nothing.
TEST(Druckreihenfolge, SortiertUndUnsortiert) {
    EXPECT_EQ(DruckReihenfolge(1, 3, 3, 2, true), (std::vector<int>{1, 2, 3, 1, 2, 3}));
    EXPECT_EQ(DruckReihenfolge(1, 3, 3, 2, false), (std::vector<int>{1, 1, 2, 2, 3, 3}));
    EXPECT_EQ(DruckReihenfolge(2, 9, 3, 1, true), (std::vector<int>{2, 3}));
    EXPECT_EQ(DruckReihenfolge(0, 2, 3, 0, true), (std::vector<int>{1, 2}));
    EXPECT_TRUE(DruckReihenfolge(1, 3, 0, 1, true).empty());
    EXPECT_EQ(Fortschrittstext(2, 3, 1), "Seite 2 von 3");
    // The copy count is added only when there is more than one copy.
    EXPECT_EQ(Fortschrittstext(1, 3, 2), "Seite 1 von 3 x 2 Kopien");
}

} // namespace
} // namespace kontorix
