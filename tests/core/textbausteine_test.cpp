#include "masterdata/textbausteine.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;

namespace {

struct Textbausteine : ::testing::Test {
    Datenspeicher dm;
    void SetUp() override {
        dm.zufall.Saat(3);
        dm.NeuerDatenbestand(false); // the seven built-in blocks
    }
    tbstyp& baustein(const char* kuerzel, const char* text) {
        tbstyp t = NeuerTextbaustein();
        t.nr = *dm.NeueTextbausteinNr();
        t.kuerzel = kuerzel;
        t.text = text;
        dm.textbausteine.Anfuegen({t});
        return dm.textbausteine.Bearbeiten(dm.textbausteine.Anzahl() - 1).daten;
    }
    static TDatum tag(int t, int m, int j) { return *DatumAusTagen(t, m, j); }
};

} // namespace

TEST_F(Textbausteine, EingebauteFuerDasBezugsdatum) {
    struct Fall {
        TDatum datum;
        const char* text;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {tag(15, 3, 2026), "#D", "15.03.2026"},
        {tag(15, 3, 2026), "Miete #M #J", "Miete März 2026"},
        {tag(15, 3, 2026), "#L/#F", "Februar/April"},
        {tag(15, 3, 2026), "#Q, davor #U", "I. Quartal, davor IV. Quartal"},
        {tag(2, 1, 2026), "#L", "Dezember"},
        {tag(31, 12, 2026), "#F #Q", "Januar IV. Quartal"},
        {tag(1, 5, 2026), "#U", "I. Quartal"},
        {tag(1, 8, 2026), "#Q #U", "III. Quartal II. Quartal"},
        {tag(15, 3, 2026), "#M und #M", "März und #M"}, // only the first occurrence
        {tag(15, 3, 2026), "#m bleibt", "#m bleibt"},   // codes are matched as written
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(TextbausteinErsetzen(dm, f.text, f.datum), f.erwartet) << f.text;
}

TEST_F(Textbausteine, BenutzerbausteineWerdenVollstaendigErsetzt) {
    baustein("#A", "Abschlag #S für #M");
    baustein("#S", "Strom");
    EXPECT_EQ(TextbausteinErsetzen(dm, "#A", tag(15, 3, 2026)), "Abschlag Strom für März");
    baustein("#W", "Wasser #A"); // names a block ahead of it in the list
    EXPECT_EQ(TextbausteinErsetzen(dm, "#W", tag(15, 3, 2026)), "Wasser Abschlag Strom für März");

    dm.textbausteine.Bearbeiten(dm.textbausteine.Anzahl() - 2).daten.aktiv = false; // #S
    EXPECT_EQ(TextbausteinErsetzen(dm, "#A", tag(15, 3, 2026)), "Abschlag #S für März");
    dm.textbausteine.Bearbeiten(1).daten.aktiv = false; // built-in #M
    EXPECT_EQ(TextbausteinErsetzen(dm, "#M", tag(15, 3, 2026)), "#M");
}

TEST_F(Textbausteine, EigenerCodeImTextEndet) {
    // Directly: the block's own code inside its text stays as it is.
    baustein("#X", "x#X");
    EXPECT_EQ(TextbausteinErsetzen(dm, "[#X]", tag(1, 1, 2026)), "[x#X]");
    // Through another block.
    baustein("#P", "p#R");
    baustein("#R", "r#P");
    EXPECT_EQ(TextbausteinErsetzen(dm, "#P", tag(1, 1, 2026)), "pr#P");
    // An empty code (a damaged file) never matches.
    baustein("", "leer");
    EXPECT_EQ(TextbausteinErsetzen(dm, "nichts", tag(1, 1, 2026)), "nichts");
}

TEST_F(Textbausteine, ListeDerWerte) {
    baustein("#H", "Hallo #G").aktiv = false;
    baustein("#G", "Gruß #M");
    const TDatum heute = tag(20, 7, 2026);
    const auto alle = TextbausteinListe(dm, false, false, heute);
    ASSERT_EQ(alle.size(), 9u);
    EXPECT_EQ(alle[0], "20.07.2026");
    EXPECT_EQ(alle[1], "Juli");
    EXPECT_EQ(alle[6], "2026");
    EXPECT_EQ(alle[7], "Hallo Gruß Juli");
    EXPECT_EQ(alle[8], "Gruß Juli");
    EXPECT_EQ(TextbausteinListe(dm, true, false, heute).size(), 8u);
    EXPECT_EQ(TextbausteinListe(dm, false, true, heute).size(), 7u);
}

// Blocks that each name the one before twice double the text at every step: 31 of them would make
// gigabytes. The expansion stops at its bound and says so.
TEST_F(Textbausteine, VerdoppelndeKetteEndetAnIhrerGrenze) {
    auto code = [](char c, int i) { return std::string("#") + c + (i < 10 ? "0" : "") + std::to_string(i); };
    baustein(code('X', 0).c_str(), "ab");
    baustein(code('Y', 0).c_str(), "ab");
    for (int i = 1; i <= 31; ++i) {
        // two different codes of the same text, so that both occurrences are replaced
        const std::string text = code('X', i - 1) + code('Y', i - 1);
        baustein(code('X', i).c_str(), text.c_str());
        baustein(code('Y', i).c_str(), text.c_str());
    }
    bool zuLang = false;
    const std::string r = TextbausteinErsetzen(dm, "Text " + code('X', 31), tag(1, 1, 2026), &zuLang);
    EXPECT_TRUE(zuLang);
    EXPECT_LE(r.size(), kTextbausteinHoechstlaenge);

    zuLang = true;
    EXPECT_EQ(TextbausteinErsetzen(dm, code('X', 3), tag(1, 1, 2026), &zuLang), "abababababababab");
    EXPECT_FALSE(zuLang) << "a short chain expands whole";
}
