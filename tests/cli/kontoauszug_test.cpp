// The command-line import of bank statements as a user runs it: detection shown, pending lines and
// lines already posted skipped with their reason, nothing posted twice, the file untouched on errors.

#include "../core/testhilfen.h"
#include "cli_lauf.h"

#include <gtest/gtest.h>

using namespace kontorix::test;

namespace {

Lauf starte(const std::string& argumente) {
    return StarteCli(argumente, "--today 15.01.2025 ");
}

bool enthaelt(const std::string& text, const std::string& teil) {
    return text.find(teil) != std::string::npos;
}

std::string fixture(const std::string& name) {
    return std::string(KONTORIX_SOURCE_DIR) + "/tests/fixtures/kontoauszuege/" + name;
}

} // namespace

TEST(KommandozeileKontoauszug, ErkennenBuchenUndNichtsDoppelt) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    ASSERT_EQ(starte("generate " + daten + " --demo").status, 0);
    const std::string vorher = LeseDatei(daten);
    const std::string ersatz = " --account GIRO --fallback-categories GESC,BENZ";

    const Lauf probe = starte("import " + daten + " " + fixture("camt053.xml") + ersatz + " --dry-run");
    ASSERT_EQ(probe.status, 0) << probe.ausgabe;
    EXPECT_TRUE(enthaelt(probe.ausgabe, "Erkannt: CAMT.053, 1 Auszug, Konto DE45120300001234567890\n"))
        << probe.ausgabe;
    EXPECT_TRUE(
        enthaelt(probe.ausgabe, "Eintrag 4: übersprungen, vorgemerkt, von der Bank noch nicht gebucht"));
    EXPECT_TRUE(enthaelt(probe.ausgabe, "Eintrag 1: 02.01.2025 -45,20 Frischmarkt Sonnenberg -> "));
    EXPECT_TRUE(enthaelt(probe.ausgabe,
                         "zu buchen: 3 Buchungen, 0 Terminbuchungen; bereits gebucht: 0; vorgemerkt: 1"));
    EXPECT_TRUE(LeseDatei(daten) == vorher);

    const Lauf erst = starte("import " + daten + " " + fixture("volksbank_alt.csv") + ersatz);
    ASSERT_EQ(erst.status, 0) << erst.ausgabe;
    EXPECT_TRUE(enthaelt(erst.ausgabe,
                         "Erkannt: CSV, Volksbank/Raiffeisenbank (alt), Windows-1252, Trennzeichen \";\", "
                         "Kopfzeile 12: Buchungstag=\"Buchungstag\""))
        << erst.ausgabe;
    EXPECT_TRUE(enthaelt(erst.ausgabe, "Zeile 21: Saldo- oder Summenzeile, keine Buchung\n"));
    EXPECT_TRUE(enthaelt(erst.ausgabe, "gebucht: 3 Buchungen")) << erst.ausgabe;

    const Lauf nochmal = starte("import " + daten + " " + fixture("volksbank_alt.csv") + ersatz);
    ASSERT_EQ(nochmal.status, 0) << nochmal.ausgabe;
    EXPECT_TRUE(enthaelt(nochmal.ausgabe, "Zeile 13: übersprungen, bereits gebucht (Buchung Nr. "))
        << nochmal.ausgabe;
    EXPECT_TRUE(enthaelt(nochmal.ausgabe, "gebucht: 0 Buchungen, 0 Terminbuchungen; bereits gebucht: 3"));
}

TEST(KommandozeileKontoauszug, RegelnAusDenEinstellungenUndFehler) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    ASSERT_EQ(starte("generate " + daten + " --demo").status, 0);
    const std::string vorher = LeseDatei(daten);
    SchreibeDatei(tmp.datei("k.ini"), "[Kontoauszug Regeln]\r\nFrischmarkt=BENZ\r\n");

    const Lauf regel = StarteCli("import " + daten + " " + fixture("mt940.sta") + " --account GIRO --dry-run",
                                 "--today 15.01.2025 --settings " + tmp.datei("k.ini") + " ");
    ASSERT_EQ(regel.status, 0) << regel.ausgabe;
    EXPECT_TRUE(enthaelt(regel.ausgabe, "(Regel \"Frischmarkt\")\n")) << regel.ausgabe;
    EXPECT_TRUE(enthaelt(regel.ausgabe, "verworfen, keine Rubrik gefunden (mit --fallback-categories"));
    EXPECT_TRUE(enthaelt(regel.ausgabe, "zu buchen: 1 Buchungen")) << regel.ausgabe;

    SchreibeDatei(tmp.datei("fremd.csv"), "Name;Wert\nA;1\n");
    for (const std::string& falsch :
         {"import " + daten + " " + fixture("camt053.xml"), // the statement's IBAN is no account of the file
          "import " + daten + " " + tmp.datei("fremd.csv") + " --account GIRO",
          "import " + daten + " " + fixture("n26.csv") + " --account GIRO --sep ,",
          "import " + daten + " " + fixture("n26.csv") + " --account GIRO --map date=Datum --pending"}) {
        const Lauf l = starte(falsch);
        EXPECT_EQ(l.status, 1) << falsch << "\n" << l.ausgabe;
        EXPECT_TRUE(LeseDatei(daten) == vorher);
    }
    const Lauf ohneKonto = starte("import " + daten + " " + fixture("camt053.xml"));
    EXPECT_TRUE(enthaelt(ohneKonto.ausgabe, "--account ABK")) << ohneKonto.ausgabe;
}
