// The command-line import of bank statements as a user runs it: detection shown, pending lines and
// lines already posted skipped with their reason, nothing posted twice, the file untouched on errors.

#include "../core/testhilfen.h"
#include "cli_lauf.h"

#include <gtest/gtest.h>

#include <filesystem>

using namespace kontorix::test;

namespace {

Lauf starte(const std::string& argumente) {
    return StarteCli(argumente, "--today 15.01.2025 ");
}

std::string fixture(const std::string& name) {
    return std::string(KONTORIX_SOURCE_DIR) + "/tests/fixtures/kontoauszuege/" + name;
}

/// The tool with its address space bounded to `mb` megabytes, as on a small machine. The sanitizers
/// reserve more address space than any such bound allows: there the bound is left out.
Lauf StarteMitSpeichergrenze(const std::string& argumente, int mb) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    (void)mb;
    return starte(argumente);
#else
    return StarteBefehl("ulimit -v " + std::to_string(mb * 1024) + "; " + std::string(KONTORIX_CLI) +
                        " --today 15.01.2025 " + argumente + " 2>&1");
#endif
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
    EXPECT_TRUE(Enthaelt(probe.ausgabe, "Erkannt: CAMT.053, 1 Auszug, Konto DE45120300001234567890\n"))
        << probe.ausgabe;
    EXPECT_TRUE(
        Enthaelt(probe.ausgabe, "Eintrag 4: übersprungen, vorgemerkt, von der Bank noch nicht gebucht"));
    EXPECT_TRUE(Enthaelt(probe.ausgabe, "Eintrag 1: 02.01.2025 -45,20 Frischmarkt Sonnenberg -> "));
    EXPECT_TRUE(Enthaelt(probe.ausgabe,
                         "zu buchen: 3 Buchungen, 0 Terminbuchungen; bereits gebucht: 0; vorgemerkt: 1"));
    EXPECT_TRUE(LeseDatei(daten) == vorher);

    const Lauf erst = starte("import " + daten + " " + fixture("volksbank_alt.csv") + ersatz);
    ASSERT_EQ(erst.status, 0) << erst.ausgabe;
    EXPECT_TRUE(Enthaelt(erst.ausgabe,
                         "Erkannt: CSV, Volksbank/Raiffeisenbank (alt), Windows-1252, Trennzeichen \";\", "
                         "Kopfzeile 12: Buchungstag=\"Buchungstag\""))
        << erst.ausgabe;
    EXPECT_TRUE(Enthaelt(erst.ausgabe, "Zeile 21: Saldo- oder Summenzeile, keine Buchung\n"));
    EXPECT_TRUE(Enthaelt(erst.ausgabe, "gebucht: 3 Buchungen")) << erst.ausgabe;

    const Lauf nochmal = starte("import " + daten + " " + fixture("volksbank_alt.csv") + ersatz);
    ASSERT_EQ(nochmal.status, 0) << nochmal.ausgabe;
    EXPECT_TRUE(Enthaelt(nochmal.ausgabe, "Zeile 13: übersprungen, bereits gebucht (Buchung Nr. "))
        << nochmal.ausgabe;
    EXPECT_TRUE(Enthaelt(nochmal.ausgabe, "gebucht: 0 Buchungen, 0 Terminbuchungen; bereits gebucht: 3"));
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
    EXPECT_TRUE(Enthaelt(regel.ausgabe, "(Regel \"Frischmarkt\")\n")) << regel.ausgabe;
    EXPECT_TRUE(Enthaelt(regel.ausgabe, "verworfen, keine Rubrik gefunden (mit --fallback-categories"));
    EXPECT_TRUE(Enthaelt(regel.ausgabe, "zu buchen: 1 Buchungen")) << regel.ausgabe;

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
    EXPECT_TRUE(Enthaelt(ohneKonto.ausgabe, "--account ABK")) << ohneKonto.ausgabe;
}

// Every format into a file with VAT, a statement longer than the parts it is posted in (imported
// twice: the second time every line is known), and refusals that say why.
TEST(KommandozeileKontoauszug, MehrwertsteuerLangeAuszuegeUndAblehnungenMitGrund) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    ASSERT_EQ(starte("generate " + daten + " --demo --vat").status, 0);
    const std::string ersatz = " --account GIRO --fallback-categories GESC,BENZ";
    const std::string vorher = LeseDatei(daten);
    for (const char* datei : {"camt053.xml", "mt940.sta", "sparkasse_camt.csv"}) {
        // the three hold the same movements: each into a file of its own
        SchreibeDatei(daten, vorher);
        const Lauf l = starte("import " + daten + " " + fixture(datei) + ersatz);
        ASSERT_EQ(l.status, 0) << datei << "\n" << l.ausgabe;
        EXPECT_TRUE(Enthaelt(l.ausgabe, "gebucht: 3 Buchungen")) << datei << "\n" << l.ausgabe;
    }

    std::string lang = "Buchungstag;Betrag;Name;Verwendungszweck\n";
    for (int i = 0; i < 5000; ++i)
        lang += "0" + std::to_string(1 + i % 9) + ".01.2025;-1,25;Kiosk;Zeitung " + std::to_string(i) + "\n";
    SchreibeDatei(tmp.datei("lang.csv"), lang);
    const Lauf erst = starte("import " + daten + " " + tmp.datei("lang.csv") + ersatz);
    ASSERT_EQ(erst.status, 0) << erst.ausgabe.substr(erst.ausgabe.size() - 300);
    EXPECT_TRUE(Enthaelt(erst.ausgabe, "gebucht: 5000 Buchungen, 0 Terminbuchungen; bereits gebucht: 0;"));
    const Lauf nochmal = starte("import " + daten + " " + tmp.datei("lang.csv") + ersatz);
    EXPECT_TRUE(Enthaelt(nochmal.ausgabe, "gebucht: 0 Buchungen, 0 Terminbuchungen; bereits gebucht: 5000;"))
        << nochmal.ausgabe.substr(nochmal.ausgabe.size() - 300);

    // the notes of the reader reach the summary with their lines
    SchreibeDatei(tmp.datei("kaputt.csv"), "Buchungstag;Betrag;Name;Verwendungszweck\n"
                                           "02.01.2025;0,005;Kiosk;Zeitung\n"
                                           "03.01.2025;-1,00;\"Kiosk;Zeitung\n"
                                           ";-2,00;Kiosk;Zeitung\n"
                                           "05.01.2025;-3,00;Kiosk;" +
                                               std::string(1'000'000, 'z') + "\n");
    const Lauf kaputt = starte("import " + daten + " " + tmp.datei("kaputt.csv") + ersatz);
    ASSERT_EQ(kaputt.status, 0) << kaputt.ausgabe.substr(0, 2000);
    for (const char* zeile : {"Zeile 2: Betrag \"0,005\" hat mehr als zwei Nachkommastellen, keine Buchung\n",
                              "Zeile 3: ein Anführungszeichen ist nicht geschlossen",
                              "Zeile 4: kein Buchungstag, keine Buchung\n",
                              "Zeile 5: Verwendungszweck mit 1000000 Zeichen auf die ersten 2000 gekürzt\n",
                              "gebucht: 1 Buchungen"})
        EXPECT_TRUE(Enthaelt(kaputt.ausgabe, zeile)) << zeile;

    // the --map import reads amounts with the same reader
    SchreibeDatei(tmp.datei("map.csv"), "Datum;Betrag;Text\n02.01.2025;1.500;A\n03.01.2025;0,015;B\n"
                                        "04.01.2025;1.5;C\n05.01.2025;;D\n");
    const Lauf map = starte("import " + daten + " " + tmp.datei("map.csv") +
                            " --map date=Datum,amount=Betrag,text=Text --account GIRO --fallback-categories "
                            "GESC,BENZ --dry-run");
    ASSERT_EQ(map.status, 0) << map.ausgabe;
    EXPECT_TRUE(Enthaelt(map.ausgabe, "Zeile 3: Betrag \"0,015\" hat mehr als zwei Nachkommastellen\n"))
        << map.ausgabe;
    EXPECT_TRUE(Enthaelt(map.ausgabe, "zu buchen: 2 Buchungen")) << map.ausgabe;
}

// A statement too large is refused by its size before it is read: a sparse file of 3 GB costs no
// time and no memory to refuse.
TEST(KommandozeileKontoauszug, GrosseDateiVorDemLesenAbgelehnt) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    ASSERT_EQ(starte("generate " + daten + " --demo").status, 0);
    const std::string gross = tmp.datei("gross.csv");
    SchreibeDatei(gross, "Buchungstag;Betrag\n");
    std::error_code fehler;
    std::filesystem::resize_file(gross, 3ull << 30, fehler);
    ASSERT_FALSE(fehler) << fehler.message();
    // 200 MB of address space: reading the file whole would not fit
    const Lauf l = StarteMitSpeichergrenze("import " + daten + " " + gross + " --account GIRO", 200);
    EXPECT_EQ(l.status, 1) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "größer als 64 MB und wird nicht als Kontoauszug gelesen")) << l.ausgabe;
}

// Memory running out ends the import with a German message and leaves the file as it was, never
// with an abort (a destructor that threw while the exception was on its way).
TEST(KommandozeileKontoauszug, ZuWenigSpeicherMitMeldung) {
#if defined(__SANITIZE_ADDRESS__) || defined(__SANITIZE_THREAD__)
    GTEST_SKIP() << "the sanitizers need more address space than the bound leaves";
#endif
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    ASSERT_EQ(starte("generate " + daten + " --demo").status, 0);
    const std::string vorher = LeseDatei(daten);
    std::string text = "Buchungstag;Betrag;Name;Verwendungszweck\n";
    for (int i = 0; i < 600000; ++i)
        text += "02.01.2025;-1,25;Kiosk " + std::to_string(i % 977) + ";Zeitung " + std::to_string(i) + "\n";
    SchreibeDatei(tmp.datei("viel.csv"), text);
    const Lauf l = StarteMitSpeichergrenze("import " + daten + " " + tmp.datei("viel.csv") +
                                               " --account GIRO --fallback-categories GESC,BENZ",
                                           160);
    EXPECT_EQ(l.status, 1) << l.ausgabe.substr(l.ausgabe.size() > 500 ? l.ausgabe.size() - 500 : 0);
    EXPECT_TRUE(Enthaelt(l.ausgabe, "reicht der Arbeitsspeicher nicht; die Datei wurde nicht geändert"))
        << l.ausgabe.substr(l.ausgabe.size() > 500 ? l.ausgabe.size() - 500 : 0);
    EXPECT_TRUE(LeseDatei(daten) == vorher);
}
