// The command-line tool's export, import and convert as a user runs them.

#include "../core/testhilfen.h"
#include "cli_lauf.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace kontorix::test;

namespace {

// Runs the tool's export, import and convert commands the way a user would, with --today fixed at
// 01.06.2026 so that dated rows fall the same way on every run. Each test either reads the shipped
// sample or creates a data file in a TempOrdner. It then chains commands (generate, export,
// import, info), so the output of one run becomes the input of the next, and checks the exit
// status, the printed summary lines and the file's bytes. A refused command must exit with status
// 1 and leave the data file byte-identical to its earlier contents.
Lauf starte(const std::string& argumente) {
    return StarteCli(argumente, "--today 01.06.2026 ");
}

// The sample's bookings run up to number 900, so a full export has a line starting with 900.
const std::string kBeispiel = std::string(KONTORIX_SHARE_DIR) + "/beispiel.zkx";

} // namespace

TEST(KommandozeileAustausch, ExportUmfangUndFormen) {
    const Lauf alle = starte("export " + kBeispiel + " --encoding utf-8");
    ASSERT_EQ(alle.status, 0) << alle.ausgabe;
    EXPECT_TRUE(alle.ausgabe.starts_with("Buchungsnummer;Typ;Datum;Betrag;Währung;Konto 1;"))
        << alle.ausgabe.substr(0, 200);
    // Export lines end in CRLF, so the last booking's number directly follows a "\r\n".
    EXPECT_TRUE(Enthaelt(alle.ausgabe, "\r\n900;"));

    // An upper bound of 0 leaves the range open: with bookings up to 900 this exports 899 and 900,
    // two CRLF lines and no header.
    const Lauf ab = starte("export " + kBeispiel + " --numbers 899-0 --no-header --sep '|'");
    ASSERT_EQ(ab.status, 0) << ab.ausgabe;
    EXPECT_TRUE(ab.ausgabe.starts_with("899|")) << ab.ausgabe;
    EXPECT_EQ(std::count(ab.ausgabe.begin(), ab.ausgabe.end(), '\n'), 2);

    // February 2025 on account 5001 only: dates from January or March must not appear.
    const Lauf monat = starte("export " + kBeispiel + " --period 2025-02 --accounts 5001 --no-header");
    ASSERT_EQ(monat.status, 0) << monat.ausgabe;
    EXPECT_TRUE(Enthaelt(monat.ausgabe, ";02.02.2025;"));
    EXPECT_FALSE(Enthaelt(monat.ausgabe, ".01.2025;"));
    EXPECT_FALSE(Enthaelt(monat.ausgabe, ".03.2025;"));

    TempOrdner tmp;
    ASSERT_EQ(starte("export " + kBeispiel + " --out " + tmp.datei("a.csv")).status, 0);
    // Without --encoding the header's ä is written as the single byte E4, not as a UTF-8 pair.
    EXPECT_TRUE(Enthaelt(LeseDatei(tmp.datei("a.csv")), "W\xE4hrung")) << "Windows-1252 by default";

    // A month of 13, an unknown account, an unsupported encoding name and an output directory that
    // does not exist must each give status 1 and exactly one line of output.
    for (const char* falsch :
         {" --period 2025-13", " --accounts NIEMAND", " --encoding latin9", " --out /nicht/da/a.csv"}) {
        const Lauf l = starte("export " + kBeispiel + falsch);
        EXPECT_EQ(l.status, 1) << falsch;
        EXPECT_EQ(std::count(l.ausgabe.begin(), l.ausgabe.end(), '\n'), 1) << l.ausgabe;
    }
}

TEST(KommandozeileAustausch, ImportMeldetZeilenUndAendertNurMitErfolg) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    ASSERT_EQ(starte("generate " + daten + " --demo").status, 0);
    const std::string vorher = LeseDatei(daten);
    SchreibeDatei(tmp.datei("bank.csv"), "\xEF\xBB\xBF\"Tag\";\"Zweck\";\"Betrag\";\"Kategorie\"\r\n"
                                         "02.05.26;Tanken;-1.234,50;Auto  \\  Benzin\r\n"
                                         "03.05.26;Kino;-12;Freizeit\r\n"
                                         "04.05.26;Geschenk;0;Sonstige Einnahmen  \\  Geschenke\r\n"
                                         "05.07.26;Später;-5;Auto  \\  Benzin\r\n"
                                         "06.05.26;Fund;5;Unbekannt");
    // Apart from text=2, the columns are named by their header; the second column is Zweck.
    const std::string map = " --map date=Tag,text=2,amount=Betrag,account2=Kategorie";

    const Lauf probe = starte("import " + daten + " " + tmp.datei("bank.csv") + map + " --dry-run");
    ASSERT_EQ(probe.status, 0) << probe.ausgabe;
    EXPECT_TRUE(Enthaelt(probe.ausgabe, "Zeile 3: \"Freizeit\" ist eine Hauptrubrik mit Unterrubriken\n"))
        << probe.ausgabe;
    EXPECT_TRUE(Enthaelt(probe.ausgabe, "Zeile 4: Betrag ist 0\n"));
    EXPECT_TRUE(Enthaelt(probe.ausgabe, "zu buchen: 1 Buchungen, 1 Terminbuchungen; verworfen: 3"));
    // A dry run only reports and writes nothing.
    EXPECT_TRUE(LeseDatei(daten) == vorher);

    // A missing CSV file, a map naming an absent column and an unknown account must all fail
    // before anything is written.
    for (const std::string& falsch :
         {"import " + daten + " " + tmp.datei("fehlt.csv") + map,
          "import " + daten + " " + tmp.datei("bank.csv") + " --map date=Gibtsnicht",
          "import " + daten + " " + tmp.datei("bank.csv") + map + " --account NIEMAND"}) {
        const Lauf l = starte(falsch);
        EXPECT_EQ(l.status, 1) << falsch << "\n" << l.ausgabe;
        EXPECT_TRUE(LeseDatei(daten) == vorher);
    }

    // The fallback categories bring one discarded row back in, which gives 2 bookings and 2
    // discarded instead of 1 and 3. --out sends the result to a new file, so the demo file keeps
    // its bytes.
    const Lauf echt = starte("import " + daten + " " + tmp.datei("bank.csv") + map +
                             " --fallback-categories GESC,BENZ --out " + tmp.datei("neu.zkx"));
    ASSERT_EQ(echt.status, 0) << echt.ausgabe;
    EXPECT_TRUE(Enthaelt(echt.ausgabe, "gebucht: 2 Buchungen, 1 Terminbuchungen; verworfen: 2"))
        << echt.ausgabe;
    EXPECT_TRUE(LeseDatei(daten) == vorher);
    const Lauf info = starte("info " + tmp.datei("neu.zkx"));
    // 902 bookings and 4 scheduled after adding 2 and 1 means the demo file held 900 and 3.
    EXPECT_TRUE(Enthaelt(info.ausgabe, "Buchungen: 902\n")) << info.ausgabe;
    EXPECT_TRUE(Enthaelt(info.ausgabe, "Terminbuchungen: 4\n"));
}

TEST(KommandozeileAustausch, ExportUndImportZurueck) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("g.zkx");
    // 500 bookings with VAT across two years form the data that is exported and read back in.
    ASSERT_EQ(starte("generate " + daten + " --bookings 500 --vat --years 2024-2025").status, 0);
    ASSERT_EQ(starte("export " + daten + " --out " + tmp.datei("g.csv")).status, 0);
    // Every exported column is mapped back by its header. The backslash keeps the space in "Konto
    // 1" and "Konto 2" inside one shell argument. The rows are appended to the same 500 bookings
    // and written to doppelt.zkx.
    const Lauf l = starte("import " + daten + " " + tmp.datei("g.csv") +
                          " --map date=Datum,amount=Brutto,net=Netto,rate=MWStsatz,account1=Konto\\ 1,"
                          "account2=Konto\\ 2,text=Buchungstext,receipt=Belegnummer,remark=Bemerkungen,"
                          "costcentre=Kostenstelle,cancelled=storniert --no-neg-expense --out " +
                          tmp.datei("doppelt.zkx"));
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(
        Enthaelt(l.ausgabe, "Gelesen: 500 Zeilen; gebucht: 500 Buchungen, 0 Terminbuchungen; verworfen: 0"))
        << l.ausgabe;
    // the second half of the doubled file exports the same lines as the first, numbers aside
    const Lauf a =
        starte("export " + tmp.datei("doppelt.zkx") + " --no-header --numbers 1-500 --encoding utf-8");
    const Lauf b =
        starte("export " + tmp.datei("doppelt.zkx") + " --no-header --numbers 501-0 --encoding utf-8");
    // Removes everything before the first ';' on each CRLF-terminated line, i.e. the booking
    // number. For example, "17;A;01.01.2024;…\r\n" becomes ";A;01.01.2024;…\n". This relies on
    // every line having a ';' and ending in "\r\n".
    auto ohneNummern = [](const std::string& s) {
        std::string r;
        for (std::size_t p = 0; p < s.size();) {
            const std::size_t e = s.find("\r\n", p);
            r += s.substr(s.find(';', p), e - s.find(';', p)) + "\n";
            p = e + 2;
        }
        return r;
    };
    EXPECT_EQ(ohneNummern(a.ausgabe), ohneNummern(b.ausgabe));
}

TEST(KommandozeileAustausch, AlteDateiKonvertieren) {
    TempOrdner tmp;
    const std::string alt = std::string(KONTORIX_SOURCE_DIR) + "/tests/fuzz/corpus/altdatei/version411.zkx";
    // The old file is read in its earlier format and saved in the current one.
    const Lauf l = starte("convert " + alt + " " + tmp.datei("neu.zkx"));
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    const Lauf info = starte("info " + tmp.datei("neu.zkx"));
    EXPECT_TRUE(Enthaelt(info.ausgabe, "Version: 511 (ZKX V 5.9)\n")) << info.ausgabe;
    EXPECT_TRUE(
        Enthaelt(info.ausgabe, "Buchungen: 2\nVorlagen: 1\nTerminbuchungen: 1\nRegelmäßige Buchungen: 3\n"));

    // The first 100 bytes of the old file are too short to be read as a whole file.
    SchreibeDatei(tmp.datei("kaputt.zkx"), LeseDatei(alt).substr(0, 100));
    const Lauf kaputt = starte("convert " + tmp.datei("kaputt.zkx") + " " + tmp.datei("k.zkx"));
    EXPECT_EQ(kaputt.status, 1);
    EXPECT_TRUE(Enthaelt(kaputt.ausgabe, "Ungültige Datei! Öffnen nicht möglich!")) << kaputt.ausgabe;
    // The sample is already in the current format, so convert refuses it with status 1.
    EXPECT_EQ(starte("convert " + kBeispiel + " " + tmp.datei("b.zkx")).status, 1) << "already current";
}
