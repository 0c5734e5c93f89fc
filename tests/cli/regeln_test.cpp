// Assignment rules and the statement's balance on the command line: rules kept in the file, applied
// by the import, what nothing covers left out, and the books compared with the bank.

#include "../core/testhilfen.h"
#include "cli_lauf.h"
#include "data/dateiformat.h"
#include "masterdata/konten_und_rubriken.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Every run fixes today as 15.01.2025, so output that depends on the current date stays the same
// from run to run.
Lauf starte(const std::string& argumente) {
    return StarteCli(argumente, "--today 15.01.2025 ");
}

std::string camt() {
    return std::string(KONTORIX_SOURCE_DIR) + "/tests/fixtures/kontoauszuege/camt053.xml";
}

/// A household whose giro account (the statement's IBAN) starts the year at `anfang`.
void haushalt(const std::string& pfad, double anfang) {
    Datenspeicher dm;
    dm.NeuerDatenbestand(false);
    const std::int32_t giro = EintragAnlegen(dm, kArtBestandskonto, 0, "Girokonto", "GIRO");
    // Anzahl() - 1 names the entry created last, so these three edits reach the giro account only
    // while they follow its EintragAnlegen directly. The account number is the statement's IBAN,
    // which lets the import match the statement to this account. A reconciliation date of 0 is the
    // starting state that the tests later check.
    dm.konten.Bearbeiten(dm.konten.Anzahl() - 1).daten.kontonr = "DE45 1203 0000 1234 5678 90";
    dm.konten.Bearbeiten(dm.konten.Anzahl() - 1).daten.anfangsstand = anfang;
    dm.konten.Bearbeiten(dm.konten.Anzahl() - 1).daten.abgleichdatum = 0;
    (void)giro;
    EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Lebensmittel", "LEBM");
    EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Miete", "MIETE");
    EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
    dm.EinstellungsSlotsAuffuellen(kEinstellungsIndizesGeladen); // as every saved file has them
    ASSERT_TRUE(DateiSpeichern(dm, pfad).erfolg);
}

// Reloads the file from disk, so the tests see the reconciliation date the command saved and not
// anything held in memory.
TDatum abgleichdatum(const std::string& pfad) {
    Datenspeicher dm;
    Antworten fragen;
    EXPECT_EQ(DateiLaden(dm, pfad, false, fragen), kGeladen);
    return dm.konten[static_cast<std::size_t>(KontoIndex(dm, KontoNachPfad(dm, "GIRO")))].daten.abgleichdatum;
}

} // namespace

TEST(KommandozeileRegeln, AnlegenAuflistenLoeschenUndFehler) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    haushalt(daten, 1000);
    const std::string ohneRegeln = LeseDatei(daten);
    EXPECT_EQ(starte("rules " + daten + " list").ausgabe, "Keine Regeln.\n");

    // The listing renders the options: --max 100 becomes "bis 100,00" and --sign - becomes "nur
    // Lastschriften".
    const Lauf an = starte("rules " + daten + " add --match Frischmarkt --category LEBM --max 100 --sign -");
    ASSERT_EQ(an.status, 0) << an.ausgabe;
    EXPECT_EQ(an.ausgabe,
              "Regel 1 angelegt: \"Frischmarkt\" in Gegenseite oder Zweck, bis 100,00, nur Lastschriften -> "
              "Lebensmittel\n");
    ASSERT_EQ(starte("rules " + daten +
                     " add --match \"^lindenhof\" --regex --field counterparty --category GEH --text Gehalt "
                     "--name Lohn")
                  .status,
              0);
    EXPECT_EQ(starte("rules " + daten + " list").ausgabe,
              "1 Frischmarkt: \"Frischmarkt\" in Gegenseite oder Zweck, bis 100,00, nur Lastschriften -> "
              "Lebensmittel\n"
              "2 Lohn: Ausdruck \"^lindenhof\" in Gegenseite -> Gehalt, Text \"Gehalt\"\n");

    // refused with the reason, the file as it was
    const std::string mitRegeln = LeseDatei(daten);
    struct Fall {
        const char* argumente;
        const char* meldung;
    };
    // Each case must exit with status 1 and name its reason. After the loop, the file bytes must
    // equal those saved before the cases ran.
    for (const Fall& f : std::vector<Fall>{
             {"add --match \"(miete\" --regex --category MIETE", "runde Klammern passen nicht zusammen"},
             {"add --match miete --category GIBTSNICHT", "Rubrik nicht gefunden: GIBTSNICHT"},
             {"add --match miete --category MIETE --sign +", "Ausgaberubrik passt nur zu Lastschriften"},
             {"add --match miete --category MIETE --min zehn", "Ungültiger Betrag für --min"},
             {"add --category MIETE", "braucht --match"},
             {"remove 3", "Eine Regel 3 gibt es nicht"},
             {"list --match x", "gelten nur für rules DATEI add"},
             {"sort", "Unbekannte Aktion für rules: sort"},
         }) {
        const Lauf l = starte("rules " + daten + " " + f.argumente);
        EXPECT_EQ(l.status, 1) << f.argumente;
        EXPECT_TRUE(Enthaelt(l.ausgabe, f.meldung)) << f.argumente << ": " << l.ausgabe;
    }
    EXPECT_TRUE(LeseDatei(daten) == mitRegeln);

    // without rules the file is the plain format again, byte for byte
    EXPECT_EQ(starte("rules " + daten + " remove 2").ausgabe, "Regel 2 (Lohn) gelöscht.\n");
    ASSERT_EQ(starte("rules " + daten + " remove 1").status, 0);
    EXPECT_TRUE(LeseDatei(daten) == ohneRegeln);
}

TEST(KommandozeileRegeln, ImportWendetRegelnAnUndGleichtAb) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    haushalt(daten, 1000);
    ASSERT_EQ(starte("rules " + daten + " add --match frischmarkt --category LEBM").status, 0);
    ASSERT_EQ(starte("rules " + daten + " add --match \"lindenhof gehalt\" --category GEH").status, 0);

    // the rent is no rule's and no earlier booking's: it is not posted, and the books lack it
    const Lauf erst = starte("import " + daten + " " + camt() + " --reconcile");
    ASSERT_EQ(erst.status, 0) << erst.ausgabe;
    EXPECT_TRUE(Enthaelt(erst.ausgabe, "Eintrag 1: 02.01.2025 -45,20 Frischmarkt Sonnenberg -> Lebensmittel "
                                       "(Regel \"frischmarkt\")"))
        << erst.ausgabe;
    EXPECT_TRUE(Enthaelt(erst.ausgabe, "Eintrag 3: verworfen, keine Rubrik gefunden")) << erst.ausgabe;
    EXPECT_TRUE(Enthaelt(erst.ausgabe, "gebucht: 2 Buchungen, 0 Terminbuchungen; bereits gebucht: 0; "
                                       "vorgemerkt: 1; ohne Rubrik: 1"));
    EXPECT_TRUE(Enthaelt(erst.ausgabe,
                         "Abgleich: 07.01.2025 Auszug 2.450,47 Datei 3.300,47 Differenz 850,00\n"
                         "Nicht abgeglichen"))
        << erst.ausgabe;
    EXPECT_EQ(abgleichdatum(daten), 0);

    // With a rule for the rent, the second import posts only the rent and counts the two earlier
    // entries as already posted. The balances then agree (difference 0,00), and the giro account's
    // reconciliation date becomes 07.01.2025.
    ASSERT_EQ(starte("rules " + daten + " add --match hausverwaltung --category MIETE").status, 0);
    const Lauf zweit = starte("import " + daten + " " + camt() + " --reconcile");
    ASSERT_EQ(zweit.status, 0) << zweit.ausgabe;
    EXPECT_TRUE(Enthaelt(zweit.ausgabe, "gebucht: 1 Buchungen, 0 Terminbuchungen; bereits gebucht: 2"))
        << zweit.ausgabe;
    EXPECT_TRUE(Enthaelt(zweit.ausgabe, "Abgleich: 07.01.2025 Auszug 2.450,47 Datei 2.450,47 Differenz 0,00\n"
                                        "Konto Girokonto abgeglichen bis 07.01.2025."))
        << zweit.ausgabe;
    EXPECT_EQ(abgleichdatum(daten), *DatumAusTagen(7, 1, 2025));
}

TEST(KommandozeileRegeln, AbgleichMitDifferenzAendertNichts) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    // The account starts at 983.60, which is 16.40 below the 1000 that produced a difference of
    // 0,00 in the test above. With the fallback categories the same entries end the file at
    // 2.434,07 against the statement's 2.450,47, so the difference is -16,40.
    haushalt(daten, 983.60);
    const Lauf l = starte("import " + daten + " " + camt() + " --fallback-categories GEH,LEBM --reconcile");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Abgleich: 07.01.2025 Auszug 2.450,47 Datei 2.434,07 Differenz -16,40\n"))
        << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Nicht abgeglichen: Datei und Auszug weichen voneinander ab."));
    EXPECT_EQ(abgleichdatum(daten), 0);

    // A dry run saves nothing, so combining it with --reconcile is refused with status 1.
    const Lauf probe = starte("import " + daten + " " + camt() + " --dry-run --reconcile");
    EXPECT_EQ(probe.status, 1);
    EXPECT_TRUE(Enthaelt(probe.ausgabe, "--reconcile gilt nicht zusammen mit --dry-run"));
}

TEST(KommandozeileRegeln, DateiMitNeuererErweiterungWirdAbgelehnt) {
    TempOrdner tmp;
    const std::string daten = tmp.datei("h.zkx");
    haushalt(daten, 0);
    ASSERT_EQ(starte("rules " + daten + " add --match x --category LEBM").status, 0);
    std::string bytes = LeseDatei(daten);
    // 22 is the length of "KONTORIX-ERWEITERUNGEN", so p points at the two bytes right after the
    // last occurrence of that marker. The second of these bytes is then raised to 3, which the
    // refusal reports as version 3.
    const std::size_t p = bytes.rfind("KONTORIX-ERWEITERUNGEN") + 22;
    ASSERT_EQ(bytes.substr(p, 2), std::string("\x02\x01", 2));
    bytes[p + 1] = '\x03'; // a version after the one this build knows
    SchreibeDatei(daten, bytes);
    // Both the rules command and info must refuse the file. The final comparison shows that the
    // refusal left the file bytes untouched.
    for (const char* befehl : {"rules ", "info "}) {
        // The rules command needs an action word, so it gets " list"; info takes no action word.
        const Lauf l = starte(std::string(befehl) + daten + (befehl[0] == 'r' ? " list" : ""));
        EXPECT_EQ(l.status, 1) << l.ausgabe;
        EXPECT_TRUE(Enthaelt(l.ausgabe, "enthält Erweiterungen der Version 3")) << l.ausgabe;
    }
    EXPECT_TRUE(LeseDatei(daten) == bytes);
}
