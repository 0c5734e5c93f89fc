// Golden files of `kontorix-cli report` and `close`: a small household in, the whole output compared.
// Set KONTORIX_GOLDEN_UPDATE=1 to write the expected files anew (and review the difference).

#include "../core/auswertung_daten.h"
#include "../core/testhilfen.h"
#include "cli_lauf.h"
#include "data/dateiformat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <sys/wait.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

Lauf starte(const std::string& argumente) {
    return StarteCli(argumente, "--today 15.03.2026 ");
}

const std::string kGolden = std::string(KONTORIX_TEST_FIXTURES) + "/reports/";

class Bericht : public ::testing::Test {
protected:
    static void SetUpTestSuite() {
        ordner = new TempOrdner;
        Datenspeicher dm;
        AuswertungsHaushalt(dm);
        ASSERT_TRUE(DateiSpeichern(dm, datei()).erfolg);
    }
    static void TearDownTestSuite() {
        delete ordner;
        ordner = nullptr;
    }
    static std::string datei() { return ordner->datei("haushalt.zkx"); }
    static void vergleiche(const std::string& name, const std::string& argumente) {
        const Lauf l = starte(argumente);
        ASSERT_EQ(l.status, 0) << argumente << "\n" << l.ausgabe;
        const std::string pfad = kGolden + name;
        if (std::getenv("KONTORIX_GOLDEN_UPDATE")) {
            SchreibeDatei(pfad, l.ausgabe);
            return;
        }
        EXPECT_EQ(l.ausgabe, LeseDatei(pfad)) << name << ": " << argumente;
    }
    static TempOrdner* ordner;
};
TempOrdner* Bericht::ordner = nullptr;

} // namespace

// The cases are a file, so that a report case is added without writing C++ (see its head).
TEST_F(Bericht, JedeArt) {
    std::istringstream faelle(LeseDatei(kGolden + "faelle.txt"));
    std::size_t anzahl = 0;
    for (std::string zeile; std::getline(faelle, zeile);) {
        if (zeile.empty() || zeile.front() == '#') continue;
        const std::size_t ende = zeile.find(' ');
        ASSERT_NE(ende, std::string::npos) << zeile;
        std::string argumente = zeile.substr(zeile.find_first_not_of(' ', ende));
        const std::size_t platz = argumente.find("{datei}");
        ASSERT_NE(platz, std::string::npos) << zeile;
        argumente.replace(platz, 7, datei());
        vergleiche(zeile.substr(0, ende), argumente);
        ++anzahl;
    }
    EXPECT_GE(anzahl, 17u); // the file was read whole
}

// Without --cutoff the closing of 15.03.2026 is that of 2025: January's bookings move into the new
// file, and its balances on 15.03.2026 are those of the closed file. The output of `report` on the
// new file is compared whole.
TEST_F(Bericht, AbschlussSchreibtDieNeueDatei) {
    const std::string neu = ordner->datei("neu.zkx");
    const Lauf l = starte("close " + datei() + " " + neu + " --keep accounts,categories,recurring,balances");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(l.ausgabe, "Stichtag 31.12.2025: 3 Buchungen danach in die neue Datei übernommen.\n");
    vergleiche("close_balances.csv", "report balances " + neu + " --date 15.03.2026");
    vergleiche("close_recurring.csv", "report recurring " + neu);
    EXPECT_EQ(starte("report balances " + neu + " --date 15.03.2026").ausgabe,
              starte("report balances " + datei() + " --date 15.03.2026").ausgabe);
    vergleiche("close_overview.csv", "report overview " + neu + " --cancelled");

    // A cut-off date after every booking: nothing moves.
    const Lauf spaet = starte("close " + datei() + " " + ordner->datei("spaet.zkx") + " --cutoff 31.12.2026");
    ASSERT_EQ(spaet.status, 0) << spaet.ausgabe;
    EXPECT_EQ(spaet.ausgabe, "Stichtag 31.12.2026: 0 Buchungen danach in die neue Datei übernommen.\n");
    EXPECT_NE(starte("info " + ordner->datei("spaet.zkx")).ausgabe.find("Buchungen: 0\n"), std::string::npos);
}

TEST_F(Bericht, FehlerSindEineZeile) {
    for (const std::string& a :
         {"report nichts " + datei(), "report gvr " + datei() + " --period 2025-13",
          "report gvr " + datei() + " --accounts XYZ", "report gvr " + datei() + " --bogus",
          "report account-sheet " + datei(), "close " + datei() + " x.zkx --keep foo",
          "close " + datei() + " x.zkx --cutoff 31.02.2026", std::string("report gvr /nicht/da.zkx")}) {
        const Lauf l = starte(a);
        EXPECT_EQ(l.status, 1) << a;
        EXPECT_EQ(std::count(l.ausgabe.begin(), l.ausgabe.end(), '\n'), 1) << a << "\n" << l.ausgabe;
    }
}
