// `kontorix-cli due` and `recurring`: listing, executing a range as the due window does row by row,
// and adding a recurring booking through the booking dialog's checks.

#include "../core/auswertung_daten.h"
#include "../core/testhilfen.h"
#include "cli_lauf.h"
#include "data/dateiformat.h"

#include <algorithm>
#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Every run passes --today 15.03.2026, the day the household is built for, so due dates do not
// depend on the real clock.
Lauf starte(const std::string& argumente) {
    return StarteCli(argumente, "--today 15.03.2026 ");
}

// Counts newline characters, so a text that ends in a newline counts exactly its lines.
std::size_t zeilen(const std::string& t) {
    return static_cast<std::size_t>(std::count(t.begin(), t.end(), '\n'));
}

class TerminCli : public ::testing::Test {
protected:
    // Before each test, a fresh household is written into the temporary folder; if saving fails,
    // the test stops here.
    void SetUp() override {
        Datenspeicher dm;
        AuswertungsHaushalt(dm);
        ASSERT_TRUE(DateiSpeichern(dm, datei).erfolg);
    }
    // Reads the file back after a command-line run, with prompts silenced.
    void laden(Datenspeicher& dm) const {
        StilleRueckfragen still;
        EXPECT_EQ(DateiLaden(dm, datei, false, still), kGeladen);
    }
    TempOrdner tmp;
    // tmp is declared first and members initialise in declaration order, so the folder exists
    // before the path is taken from it.
    const std::string datei = tmp.datei("haushalt.zkx");
    // Begins with a space so it can follow the file path directly.
    const std::string bereich = " --from 01.03.2026 --to 31.07.2026";
};

} // namespace

TEST_F(TerminCli, ExecutingARangeBooksEveryRowAndLeavesItEmpty) {
    const Lauf liste = starte("due " + datei + bereich);
    ASSERT_EQ(liste.status, 0) << liste.ausgabe;
    EXPECT_EQ(liste.ausgabe, starte("report due " + datei + bereich).ausgabe);
    // Eight rows from March to July: salary on five monthly dates, insurance in April and July,
    // and the inspection on 20 March.
    ASSERT_EQ(zeilen(liste.ausgabe), 9u); // the head and eight rows

    // The booking question is on: without --yes nothing is booked.
    const std::string vorher = LeseDatei(datei);
    // Without --yes the run fails with status 1, and the file must stay byte for byte the same.
    Lauf l = starte("due " + datei + bereich + " --execute");
    EXPECT_EQ(l.status, 1);
    EXPECT_NE(l.ausgabe.find("mit --yes bestätigen"), std::string::npos) << l.ausgabe;
    EXPECT_TRUE(LeseDatei(datei) == vorher);

    l = starte("due " + datei + bereich + " --execute --yes");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    // Booking prints one line per row and no head, so eight lines.
    ASSERT_EQ(zeilen(l.ausgabe), 8u) << l.ausgabe;
    // In list order: the salary of 2 March first, then the scheduled inspection of 20 March.
    EXPECT_EQ(l.ausgabe.substr(0, l.ausgabe.find('\n')),
              "Buchung 11 gebucht: 02.03.2026, GIRO -> GEH, Brutto 2.000,00, Netto 2.000,00, Satz 0,0 "
              "(regelmäßige Buchung \"Gehalt\", fällig 02.03.2026)");
    // The inspection is the scheduled booking with number 13001.
    EXPECT_NE(l.ausgabe.find("(Terminbuchung 13001)"), std::string::npos);

    // After booking, the listing holds only its head line.
    EXPECT_EQ(zeilen(starte("due " + datei + bereich).ausgabe), 1u);
    Datenspeicher dm;
    laden(dm);
    // The household's ten bookings plus the eight just booked.
    EXPECT_EQ(dm.buchungen.Anzahl(), 18u);
    EXPECT_TRUE(dm.terminbuchungen.Leer());
    // The last row booked is the insurance of 15 July: kennung B456 followed by 150726, the same
    // form as the household's January salary booking.
    EXPECT_EQ(dm.buchungen[dm.buchungen.Anzahl() - 1].daten.kennung, "B456150726");

    // Running again finds nothing left in the window and still succeeds.
    l = starte("due " + datei + bereich + " --execute --yes");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(l.ausgabe, "Keine fälligen Buchungen vom 01.03.2026 bis 31.07.2026.\n");
}

TEST_F(TerminCli, RecurringBookingAddedThroughTheDialogsChecks) {
    // Ends with a space so each case's arguments can be appended directly.
    const std::string neu =
        "recurring " + datei + " --add --first 31.01.2026 --account GIRO --category MIETE ";
    struct Fall {
        std::string argumente;
        const char* meldung;
    };
    const std::string vorher = LeseDatei(datei);
    // Each case must fail with status 1 and its message; after all of them, the file is checked
    // unchanged.
    for (const Fall& f : {
             Fall{"--name Gehalt --amount 70 --yes", "Name für regelmäßige Buchung existiert bereits!"},
             Fall{"--name Garage --amount 70 --cycle wöchentlich --yes", "Unbekannter Zyklus"},
             Fall{"--name Garage --amount 70 --cycle frei --yes", "fehlt --months"},
             Fall{"--name Garage --amount 70 --cycle frei --months 1,13 --yes", "Ungültiger Monat"},
             Fall{"--name Garage --amount 70 --until 31.02.2026 --yes", "Ungültiges Datum für --until"},
             Fall{"--amount 70 --yes", "fehlt --name"},
         }) {
        const Lauf l = starte(neu + f.argumente);
        EXPECT_EQ(l.status, 1) << f.argumente << ": " << l.ausgabe;
        EXPECT_NE(l.ausgabe.find(f.meldung), std::string::npos) << f.argumente << ": " << l.ausgabe;
    }
    EXPECT_TRUE(LeseDatei(datei) == vorher);

    // Net 58,82 is 70 at 19 %: 70 / 1.19 ≈ 58,82.
    Lauf l = starte(neu + "--name Garage --amount 70 --text Stellplatz --yes");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    // 31 January 2026 is a Saturday: it falls due on the Monday after.
    EXPECT_EQ(l.ausgabe,
              "Regelmäßige Buchung 11004 \"Garage\" angelegt: monatlich ab 31.01.2026, GIRO -> MIETE, "
              "Brutto 70,00, Netto 58,82, Satz 19,0, nächste Fälligkeit 02.02.2026\n");
    // Monthly on the 31st: the end of February (a Saturday, so Monday 2 March), 31 March, 30 April.
    l = starte("due " + datei + " --from 01.02.2026 --to 30.04.2026 --format text");
    // The 31st is clamped to each month's last day and moved off weekends.
    for (const char* d : {"02.02.2026", "02.03.2026", "31.03.2026", "30.04.2026"})
        EXPECT_NE(l.ausgabe.find(d), std::string::npos) << d << "\n" << l.ausgabe;
    l = starte("recurring " + datei);
    // The list row joins name, next due date and cycle with semicolons.
    EXPECT_NE(l.ausgabe.find("Garage;02.02.2026;monatlich"), std::string::npos) << l.ausgabe;
    Datenspeicher dm;
    laden(dm);
    // The household's three recurring bookings plus the new one at index 3.
    ASSERT_EQ(dm.rgmbuchungen.Anzahl(), 4u);
    EXPECT_EQ(dm.rgmbuchungen[3].daten.buchungstext, "Stellplatz");
    // A kennung of four characters, the same length as the household's A123, B456 and C789.
    EXPECT_EQ(dm.rgmbuchungen[3].daten.kennung.view().size(), 4u);
}
