// The report request: every kind is named and read the same way for the command line and the PDF
// printout, options that cannot be used are refused with one German line, and the rows and the
// printout of a request come from the same choice.

#include "auswertung_daten.h"
#include "basis/datum.h"
#include "reports/berichtsauftrag.h"
#include "schedule/terminlisten.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

class Berichtsauftraege : public ::testing::Test {
protected:
    void SetUp() override {
        // A fixed today makes date-dependent defaults and the household's bookings give the same
        // rows on every run; TearDown clears it again.
        HeuteFestlegen(*DatumAusTagen(15, 3, 2026));
        h = AuswertungsHaushalt(dm);
    }
    void TearDown() override { HeuteFestlegen(std::nullopt); }
    // Forwards to the reader; on failure the result is empty and fehler holds the message.
    std::optional<Berichtsauftrag> Lesen(const char* art, std::vector<Berichtsoption> o,
                                         std::string& fehler) {
        return BerichtsauftragLesen(dm, art, o, fehler);
    }
    Datenspeicher dm;
    Haushalt h;
};

TEST_F(Berichtsauftraege, JedeArtHatIhrenNamenUndEinenDruck) {
    int mitZeilen = 0;
    // Walks every kind from the first enum value up to Vorlagen, which the loop takes to be the
    // last one.
    for (int i = 0; i <= static_cast<int>(Berichtsart::Vorlagen); ++i) {
        const auto art = static_cast<Berichtsart>(i);
        const std::string name(BerichtsartName(art));
        // Name and kind must convert both ways, so the command line and the printout read a kind
        // alike.
        ASSERT_EQ(BerichtsartAusName(name), art) << name;
        std::string fehler;
        // One set of options that every kind must accept, whether it uses them or not.
        const auto a =
            Lesen(name.c_str(),
                  {{"--account", "GIRO"}, {"--category", "AUTO"}, {"--costcentre", "0"}, {"--year", "2026"}},
                  fehler);
        ASSERT_TRUE(a) << name << ": " << fehler;
        EXPECT_NE(BerichtDruck(dm, *a, fehler), nullptr) << name << ": " << fehler;
        // Rows are empty exactly for the kinds for which HatZeilen says there are none.
        EXPECT_EQ(BerichtZeilen(dm, *a).empty(), !HatZeilen(art)) << name;
        mitZeilen += HatZeilen(art);
    }
    // 14 kinds give rows; the others only have a printout.
    EXPECT_EQ(mitZeilen, 14);
    EXPECT_FALSE(BerichtsartAusName("bilanz"));
}

TEST_F(Berichtsauftraege, UnbrauchbareOptionenSagenWarum) {
    struct Fall {
        const char* art;
        std::vector<Berichtsoption> optionen;
        const char* fehler;
    };
    // Each case gives the start of the expected message; the line may go on, as the open
    // parenthesis after the unknown kind shows.
    const std::vector<Fall> faelle = {
        {"bilanz", {}, "Unbekannte Auswertung: bilanz ("},
        {"gvr", {{"--period", "2026-13"}}, "Ungültiger Zeitraum: 2026-13"},
        {"gvr", {{"--accounts", "NIEMAND"}}, "Unbekanntes Konto für --accounts: NIEMAND"},
        {"whatif", {{"--accounts", "AUTO"}}, "Unbekanntes Konto für --accounts: AUTO"}, // a category
        {"whatif", {{"--months", "drei"}}, "Ungültige Zahl für --months: drei"},
        {"balances", {{"--date", "31.02.2026"}}, "Ungültiges Datum für --date: 31.02.2026"},
        {"balances", {{"--show", "keine"}}, "Ungültiger Wert für --show: keine (all, current, savings)"},
        {"development", {{"--view", "x"}}, "Ungültiger Wert für --view: x (balance, saldo)"},
        {"account-sheet", {}, "account-sheet braucht --account KONTO."},
        {"account-sheet", {{"--account", "NIRGENDS"}}, "Unbekannter Eintrag für --account: NIRGENDS"},
        {"account-sheet",
         {{"--account", "GIRO"}, {"--group", "account"}},
         "Das Kontenblatt kennt die Gruppierung nach Konto nicht."},
        {"costcentre-sheet", {{"--costcentre", "all"}}, "costcentre-sheet braucht eine Kostenstelle oder 0."},
        {"matrix-costcentre", {{"--costcentre", "Garten"}}, "Unbekannte Kostenstelle: Garten"},
        {"overview", {{"--filter", "F"}, {"--period", "2025"}}, "--filter lässt sich nicht mit --period"},
        {"overview", {{"--filter", "Keiner"}}, "Filter nicht gefunden: Keiner"},
        {"due", {{"--from", "30.04.2026"}, {"--to", "01.03.2026"}}, "--from liegt nach --to."},
        {"due", {{"--to", "31.04.2026"}}, "Ungültiges Datum für --to: 31.04.2026"},
    };
    for (const Fall& f : faelle) {
        std::string fehler;
        EXPECT_FALSE(Lesen(f.art, f.optionen, fehler)) << f.art;
        // rfind from position 0 can only match at the start, so this is a prefix test.
        EXPECT_EQ(fehler.rfind(f.fehler, 0), 0u) << f.art << ": " << fehler;
        // A message must fit on one line.
        EXPECT_EQ(fehler.find('\n'), std::string::npos) << fehler;
    }
}

// The due list without a range is the one its window shows: the range the file keeps.
TEST_F(Berichtsauftraege, FaelligeOhneBereichWieImFenster) {
    FaelligAnsicht ansicht = FaelligAnsichtLesen(dm);
    ansicht.von = *DatumAusTagen(1, 3, 2026);
    ansicht.bis = *DatumAusTagen(30, 4, 2026);
    // The range is saved where the due list's window reads it.
    FaelligAnsichtSpeichern(dm, ansicht);
    std::string fehler;
    const auto ohne = Lesen("due", {}, fehler);
    // The same range given explicitly, to compare against.
    const auto mit = Lesen("due", {{"--from", "01.03.2026"}, {"--to", "30.04.2026"}}, fehler);
    ASSERT_TRUE(ohne && mit) << fehler;
    const auto zeilen = BerichtZeilen(dm, *ohne);
    ASSERT_EQ(zeilen.size(), 1u);
    // The household has four due entries within the saved range.
    EXPECT_EQ(zeilen[0].zeilen.size(), 4u);
    const auto verglichen = BerichtZeilen(dm, *mit);
    ASSERT_EQ(verglichen.size(), 1u);
    ASSERT_EQ(zeilen[0].zeilen.size(), verglichen[0].zeilen.size());
    // Cell by cell, so both requests give the same rows in the same order.
    for (std::size_t i = 0; i < zeilen[0].zeilen.size(); ++i)
        EXPECT_EQ(zeilen[0].zeilen[i].zellen, verglichen[0].zeilen[i].zellen) << i;
}

} // namespace
