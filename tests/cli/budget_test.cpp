// `kontorix-cli budget` (set, copy, list) and `report budget`: the plans land in the file, and the
// report prints exactly the rows of the core builder the window shows.

#include "../core/auswertung_daten.h"
#include "../core/testhilfen.h"
#include "cli_lauf.h"
#include "data/dateiformat.h"
#include "evaluations/budgetplan.h"
#include "schedule/budgetbericht.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Drives `budget set`, `budget copy`, `budget list` and `report budget` against a household saved
// fresh for each test, with --today fixed at 15.03.2026. SetUp writes the AuswertungsHaushalt data
// to haushalt.zkx, the tool changes that file, and laden reads it back so the test can inspect the
// stored plans. The report test rebuilds the expected text itself from BudgetBerechnen and
// BudgetTabelle, with the same date fixed through HeuteFestgelegt, so the tool's output and the
// core builder must match character for character.
Lauf starte(const std::string& argumente) {
    return StarteCli(argumente, "--today 15.03.2026 ");
}

class BudgetCli : public ::testing::Test {
protected:
    void SetUp() override {
        Datenspeicher dm;
        h = AuswertungsHaushalt(dm);
        // The household is written before every test; it holds no budgets, since three sets plus a
        // copy of those three add up to six.
        ASSERT_TRUE(DateiSpeichern(dm, datei).erfolg);
    }
    void laden(Datenspeicher& dm) const {
        StilleRueckfragen still;
        ASSERT_EQ(DateiLaden(dm, datei, false, still), kGeladen);
    }
    Haushalt h;
    TempOrdner tmp;
    // Members are initialised in declaration order, so tmp already exists when datei is formed
    // from it.
    const std::string datei = tmp.datei("haushalt.zkx");
};

TEST_F(BudgetCli, SetzenKopierenAuflisten) {
    // 900 a month times 12 gives 10.800,00 a year.
    Lauf l = starte("budget " + datei + " set --year 2026 --category MIETE --monthly 900");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "10.800,00 im Jahr")) << l.ausgabe;
    l = starte("budget " + datei + " set --year 2026 --category AUTO --yearly 1000");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    l = starte("budget " + datei +
               " set --year 2026 --category GEH --months 10,10,10,10,10,10,10,10,10,10,10,12.5");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    // 2,5 uses a decimal comma and raises every 2026 plan by 2.5 percent. For example, 900 becomes
    // 922,50, 1000 becomes 1025,00, 10 becomes 10,25 and 12,5 becomes 12,8125.
    l = starte("budget " + datei + " copy --from 2026 --to 2027 --percent 2,5");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "3 Budgets von 2026 nach 2027 kopiert")) << l.ausgabe;

    Datenspeicher dm;
    laden(dm);
    // Three plans for 2026 plus their three copies for 2027.
    ASSERT_EQ(dm.budgets.Anzahl(), 6u);
    const budgettyp* g = PlanVon(dm, 2027, h.gehalt);
    ASSERT_TRUE(g);
    EXPECT_EQ(g->monate[11], "12,81"); // 12,8125 to cents, half away from zero
    EXPECT_EQ(g->monate[0], "10,25");

    l = starte("budget " + datei + " list --year 2027");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Rubrik;Eingabe;Betrag;Januar")) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Miete;monatlich;922,50;922,50")) << l.ausgabe;
    // The yearly 1025,00 is spread over the months: 1025 / 12 = 85,4166…, which rounds to 85,42.
    EXPECT_TRUE(Enthaelt(l.ausgabe, ";jährlich;1025,00;85,42;")) << l.ausgabe;
}

TEST_F(BudgetCli, FalscheEingabenAendernNichts) {
    const std::string vorher = LeseDatei(datei);
    // Each of these inputs must be refused with status 1 and a single line of output, and the file
    // must stay byte-identical afterwards.
    for (const char* args :
         {"set --year 2026 --category MIETE", "set --year 2026 --category MIETE --monthly 1 --yearly 2",
          "set --year 2026 --category MIETE --monthly 12,345",
          "set --year 2026 --category MIETE --monthly -5", "set --year 2026 --category GIRO --monthly 5",
          "set --year 2026 --category NIX --monthly 5", "set --year 26 --category MIETE --monthly 5",
          "set --year 2026 --category MIETE --months 1,2,3", "copy --from 2026 --to 2027",
          "copy --from 2026 --to 2027 --percent x", "list", "frei --year 2026"}) {
        const Lauf l = starte("budget " + datei + " " + std::string(args));
        EXPECT_EQ(l.status, 1) << args << ": " << l.ausgabe;
        EXPECT_FALSE(l.ausgabe.empty()) << args;
        // The first newline being the last character means exactly one line.
        EXPECT_EQ(l.ausgabe.find('\n'), l.ausgabe.size() - 1) << "one line: " << l.ausgabe;
    }
    EXPECT_TRUE(LeseDatei(datei) == vorher);
}

TEST_F(BudgetCli, ReportZeigtDieZeilenDesKernbausteins) {
    ASSERT_EQ(starte("budget " + datei + " set --year 2026 --category MIETE --monthly 900").status, 0);
    ASSERT_EQ(starte("budget " + datei + " set --year 2026 --category AUTO --yearly 1200").status, 0);
    Datenspeicher dm;
    laden(dm);
    struct Fall {
        std::string argumente;
        int von, bis;
        bool rest;
    };
    // The whole year, the first quarter, and March alone with --left; only the last case sets a
    // date in the request.
    for (const Fall& f : {Fall{"", 1, 12, false}, Fall{" --period Q1", 1, 3, false},
                          Fall{" --period 2026-03 --left", 3, 3, true}}) {
        const Lauf l = starte("report budget " + datei + " --year 2026" + f.argumente);
        ASSERT_EQ(l.status, 0) << l.ausgabe;
        // Gives the core the same "today" as the tool's --today, so remaining amounts come out
        // alike.
        HeuteFestgelegt heute(*DatumLesen("15.03.2026"));
        Budgetanfrage a{2026, f.von, f.bis, kAlleKonten, std::nullopt};
        if (f.rest) a.heute = Heute();
        const Auswertungstabelle t = BudgetTabelle(BudgetBerechnen(dm, a));
        std::string erwartet;
        for (std::size_t i = 0; i < t.kopf.size(); ++i)
            erwartet += (i ? ";" : "") + t.kopf[i];
        erwartet += "\n";
        for (const auto& z : t.zeilen) {
            for (std::size_t i = 0; i < z.zellen.size(); ++i)
                erwartet += (i ? ";" : "") + ZellenText(dm, z.zellen[i], false);
            erwartet += "\n";
        }
        EXPECT_EQ(l.ausgabe, erwartet) << f.argumente;
        // Miete is planned at 900 a month: 12 months give 10800,00, Q1 gives 2700,00 and March
        // alone 900,00. The report prints amounts without a thousands dot.
        const char* plan = f.bis == 12 ? "10800,00" : f.von == 1 ? "2700,00" : "900,00";
        EXPECT_TRUE(Enthaelt(l.ausgabe, std::string("\nMiete;") + plan + ";")) << l.ausgabe;
    }
    const Lauf j = starte("report budget " + datei + " --year 2026 --format json");
    ASSERT_EQ(j.status, 0) << j.ausgabe;
    EXPECT_TRUE(Enthaelt(j.ausgabe, "\"kopf\": [\"Rubrik\", \"Plan\", \"Ist\", \"Differenz\"")) << j.ausgabe;
    // --year is required, and a --period outside that year is refused.
    EXPECT_EQ(starte("report budget " + datei).status, 1);
    EXPECT_EQ(starte("report budget " + datei + " --year 2026 --period 2025-03").status, 1);
}

} // namespace
