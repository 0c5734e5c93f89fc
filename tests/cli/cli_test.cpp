// Runs the command-line tool as a user would and checks what it prints and writes.

#include "../core/testhilfen.h"
#include "cli_lauf.h"
#include "data/dateiformat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace kontorix::test;

namespace {

// Runs the tool against the shipped sample and against small files written directly with
// DateiSpeichern from KleinerBestand. Only the tests that pass --today themselves fix the date.
// The checks are: info's summary lines; a file the tool wrote itself stays the same when saved
// again; make-share.sh rebuilds the shipped files byte for byte; each listed error gives status 1
// and a matching message with no uncaught exception; and book applies the dialog's checks, writing
// only when they pass.
Lauf starte(const std::string& argumente) {
    return StarteCli(argumente);
}

const std::string kShare = KONTORIX_SHARE_DIR;

} // namespace

TEST(Kommandozeile, InfoZeigtDasBeispiel) {
    const Lauf l = starte("info " + kShare + "/beispiel.zkx");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    for (const char* zeile : {"Version: 511 (ZKX V 5.9)\n", "Konten: 3\n", "Buchungen: 900\n",
                              "Textbausteine: 7\n", "Druckeinstellungen: 26\n",
                              "Buchungszeitraum: 01.01.2025 - 31.12.2026\n", "Mehrwertsteuer: nein\n"})
        EXPECT_NE(l.ausgabe.find(zeile), std::string::npos) << zeile << "\n" << l.ausgabe;
}

TEST(Kommandozeile, NeuSpeichernUndErzeugen) {
    TempOrdner tmp;
    ASSERT_EQ(starte("new " + tmp.datei("leer.zkx") + " --vat").status, 0);
    const Lauf info = starte("info " + tmp.datei("leer.zkx"));
    EXPECT_NE(info.ausgabe.find("Rubriken: 4\n"), std::string::npos) << info.ausgabe;
    EXPECT_NE(info.ausgabe.find("MWSt-Sätze: 3\n"), std::string::npos);

    // The fixed seed makes the generated file the same on every run.
    ASSERT_EQ(starte("generate " + tmp.datei("g.zkx") + " --bookings 2000 --seed 5 --vat").status, 0);
    ASSERT_EQ(starte("resave " + tmp.datei("g.zkx") + " " + tmp.datei("g2.zkx")).status, 0);
    ASSERT_EQ(starte("resave " + tmp.datei("g2.zkx") + " " + tmp.datei("g3.zkx")).status, 0);
    // Saving the tool's own output again must not change a byte; only the second and third
    // generations are compared.
    EXPECT_TRUE(LeseDatei(tmp.datei("g2.zkx")) == LeseDatei(tmp.datei("g3.zkx")));
}

TEST(Kommandozeile, AusgelieferteDateienEntstehenNeuGleich) {
    TempOrdner tmp;
    const std::string skript = std::string(KONTORIX_SOURCE_DIR) + "/scripts/make-share.sh";
    const std::string befehl = skript + " " + KONTORIX_CLI + " " + tmp.pfad() + " 2>&1";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    // The shipped files must be exactly what the script produces with the current tool.
    for (const char* name : {"beispiel.zkx", "ktorahmen.zks", "haushalt.zkt", "freiberufler.zkt"})
        EXPECT_TRUE(LeseDatei(tmp.datei(name)) == LeseDatei(kShare + "/" + name)) << name;
}

TEST(Kommandozeile, FehlerGebenEineZeileUndStatusEins) {
    TempOrdner tmp;
    // The length is passed so that all 15 bytes are written; the tool cannot read the result as a
    // data file.
    SchreibeDatei(tmp.datei("kaputt.zkx"), std::string("\x03\xFF\x01\x06\x09ZKX V 5.9\x06", 15));
    struct Fall {
        std::string argumente;
        const char* meldung;
    };
    for (const Fall& f : {Fall{"info " + tmp.datei("fehlt.zkx"), "nicht gefunden"},
                          Fall{"info " + tmp.datei("kaputt.zkx"), "kann nicht gelesen werden"},
                          Fall{"gibtsnicht", "Unbekannter Befehl"}, Fall{"info", "Falsche Anzahl"},
                          Fall{"generate " + tmp.datei("x.zkx") + " --bookings abc", "Ungültige Zahl"},
                          Fall{"--today 31.02.2026 info x", "Ungültiges Datum"},
                          Fall{"new " + tmp.datei("fehlt/x.zkx"), "kann nicht erstellt werden"}}) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.argumente;
        EXPECT_NE(l.ausgabe.find(f.meldung), std::string::npos) << f.argumente << ": " << l.ausgabe;
        // No uncaught exception may end the process; the runtime's terminate message would show up
        // in the merged output.
        EXPECT_EQ(l.ausgabe.find("terminate"), std::string::npos);
    }
}

TEST(Kommandozeile, InfoNenntUnlesbareBetraege) {
    TempOrdner tmp;
    kontorix::Datenspeicher dm;
    KleinerBestand(dm);
    // The booking at index 1 is reported as Buchung 2, and the empty net amount of the first
    // template also counts as unreadable.
    dm.buchungen.Bearbeiten(1).daten.brutto = "12a";
    dm.vorlagen.Bearbeiten(0).daten.netto = "";
    ASSERT_TRUE(kontorix::DateiSpeichern(dm, tmp.datei("b.zkx")).erfolg);
    const Lauf l = starte("info " + tmp.datei("b.zkx"));
    // Unreadable amounts are listed, but info still ends with status 0.
    EXPECT_EQ(l.status, 0);
    EXPECT_NE(l.ausgabe.find("Unlesbarer Betrag: Buchung 2 (brutto \"12a\")"), std::string::npos)
        << l.ausgabe;
    EXPECT_NE(l.ausgabe.find("Unlesbarer Betrag: Vorlage 10001 (netto \"\")"), std::string::npos)
        << l.ausgabe;
}

TEST(Kommandozeile, KontenplanInGruppen) {
    TempOrdner tmp;
    kontorix::Datenspeicher dm;
    KleinerBestand(dm);
    ASSERT_TRUE(kontorix::DateiSpeichern(dm, tmp.datei("b.zkx")).erfolg);
    const Lauf l = starte("accounts " + tmp.datei("b.zkx"));
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    // Categories are grouped by kind and subcategories are indented one level further (BENZ under
    // AUTO); an entry without a name shows only its key.
    EXPECT_EQ(l.ausgabe, "Einnahmen\n  [MWSt] Mehrwertsteuer\n  [UvFA]\n  [GEH] Gehalt\n"
                         "Ausgaben\n  [Vorst] Vorsteuer\n  [UaFA]\n  [AUTO] Auto\n    [BENZ] Benzin\n"
                         "Bestandskonten\n  [GIRO] Girokonto\n"
                         "Sparkonten\n  [SPAR] Sparkonto\n");
}

TEST(Kommandozeile, BuchenMitDenPruefungenDesDialogs) {
    TempOrdner tmp;
    kontorix::Datenspeicher dm;
    KleinerBestand(dm);
    const std::string datei = tmp.datei("b.zkx");
    ASSERT_TRUE(kontorix::DateiSpeichern(dm, datei).erfolg);
    const std::string vorher = LeseDatei(datei);
    const std::string buchen = "--today 15.03.2026 book " + datei + " --account GIRO ";

    // Refused: the message of the last failing check, or the question that was not answered with --yes.
    struct Fall {
        std::string argumente;
        const char* meldung;
    };
    for (const Fall& f : {
             Fall{"--category XYZ --amount 10 --text x --yes",
                  "Buchen nicht möglich! Konto unbekannt oder ungültig!"},
             Fall{"--category BENZ --amount 0 --costcentre nix --yes",
                  "Buchen nicht möglich! Kostenstelle unbekannt!"},
             Fall{"--category BENZ --amount 10",
                  "Soll Buchung mit diesen Werten vorgenommen werden? (Rückfrage"},
             Fall{"--category BENZ --amount -10", "Der eingegebene Betrag ist für die Buchungsart negativ"},
             Fall{"--category BENZ --amount 12x --yes", "Ungültiger Betrag für --amount: 12x"},
             Fall{"--category BENZ --yes", "Zu book fehlt --amount."},
             Fall{"--category BENZ --amount 1 --date 32.01.2026 --yes", "Ungültiges Datum"},
         }) {
        // A case that sets its own --date gets no second one.
        const bool datum = f.argumente.find("--date") != std::string::npos;
        const Lauf l = starte(buchen + f.argumente + (datum ? "" : " --date 14.03.2026"));
        EXPECT_EQ(l.status, 1) << f.argumente;
        EXPECT_NE(l.ausgabe.find(f.meldung), std::string::npos) << f.argumente << ": " << l.ausgabe;
        // Messages must use plain "\n" line ends.
        EXPECT_EQ(l.ausgabe.find('\r'), std::string::npos);
    }
    EXPECT_TRUE(LeseDatei(datei) == vorher);

    // 107 gross at 7 percent gives 107 / 1.07 = 100 net. KleinerBestand holds three bookings, so
    // this one is number 4.
    Lauf l = starte(
        buchen +
        "--date 14.03.2026 --category BENZ --amount 107 --rate 7 --text Tanken --costcentre KFZ --yes");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(l.ausgabe,
              "Buchung 4 gebucht: 14.03.2026, GIRO -> BENZ, Brutto 107,00, Netto 100,00, Satz 7,0\n");
    // A negative transfer goes into --out, turned round; the file itself stays as it was.
    const std::string kopie = tmp.datei("kopie.zkx");
    // With --out the file stays at 4 bookings, and the copy receives number 5.
    l = starte(buchen + "--date 14.03.2026 --category SPAR --amount -50 --out " + kopie + " --yes");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(l.ausgabe, "Buchung 5 gebucht: 14.03.2026, SPAR -> GIRO, Brutto 50,00\n");

    kontorix::Datenspeicher geladen;
    kontorix::StilleRueckfragen still;
    ASSERT_EQ(kontorix::DateiLaden(geladen, datei, false, still), kontorix::kGeladen);
    // The --out run left the file with the four bookings written by the first successful run.
    ASSERT_EQ(geladen.buchungen.Anzahl(), 4u);
    const auto& b = geladen.buchungen[3].daten;
    EXPECT_EQ(b.brutto, "107");
    EXPECT_EQ(b.netto, "100");
    // --costcentre KFZ is stored as the number of the first cost centre.
    EXPECT_EQ(b.kstelle, geladen.kostenstellen[0].daten.nr);
    ASSERT_EQ(kontorix::DateiLaden(geladen, kopie, false, still), kontorix::kGeladen);
    ASSERT_EQ(geladen.buchungen.Anzahl(), 5u);
    EXPECT_EQ(geladen.buchungen[4].daten.brutto, "50");
}

TEST(Kommandozeile, BuchenOhneRueckfrageWennAbgeschaltet) {
    TempOrdner tmp;
    kontorix::Datenspeicher dm;
    KleinerBestand(dm);
    // Automatic receipt numbers give the booking Beleg AR-0001.
    dm.stammdaten.belegnrautomatisch = true;
    ASSERT_TRUE(kontorix::DateiSpeichern(dm, tmp.datei("b.zkx")).erfolg);
    // Buchung=0 turns the confirmation question off, so this run needs no --yes.
    SchreibeDatei(tmp.datei("k.ini"), "[Meldungen]\nBuchung=0\n");
    // A date after today goes to the scheduled bookings, as the dialog's check box suggests.
    const Lauf l =
        starte("--today 15.03.2026 --settings " + tmp.datei("k.ini") + " book " + tmp.datei("b.zkx") +
               " --date 01.04.2026 --account GIRO --category GEH --amount 2.850");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(l.ausgabe,
              "Terminbuchung 13002 gebucht: 01.04.2026, GIRO -> GEH, Brutto 2.850,00, Netto 2.394,96, "
              "Satz 19,0, Beleg AR-0001\n");
}
