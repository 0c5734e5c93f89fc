// Nothing lost and nothing changed behind the user's back: write protection and passwords, two
// writers at once, dates and amounts the file cannot hold, output that does not arrive, hostile input.

#include "../core/testhilfen.h"
#include "cli_lauf.h"
#include "data/dateiformat.h"
#include "data/dateisperre.h"
#include "data/kennwort.h"

#include <filesystem>
#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Never a terminal: a prompt would wait for nobody.
Lauf starte(const std::string& argumente) {
    return StarteCli(argumente + " < /dev/null", "--today 15.03.2026 ");
}

std::size_t buchungen(const std::string& datei) {
    Datenspeicher dm;
    StilleRueckfragen still;
    EXPECT_NE(DateiLaden(dm, datei, false, still), kNichtGeladen) << datei;
    return dm.buchungen.Anzahl();
}

/// The small household of the tests; `schutz` and `kennwort` set the write-protection and the file
/// password (one of the two, as the master data dialog allows).
std::string haushalt(const TempOrdner& tmp, const std::string& name, const char* schutz = "",
                     const char* kennwort = "") {
    Datenspeicher dm;
    KleinerBestand(dm);
    dm.stammdaten.schreibschutzkennwort = KennwortVerschluesseln(schutz, dm.zufall);
    dm.stammdaten.dateikennwort = KennwortVerschluesseln(kennwort, dm.zufall);
    const std::string datei = tmp.datei(name);
    EXPECT_TRUE(DateiSpeichern(dm, datei).erfolg);
    return datei;
}

const std::string kBuchen =
    " --account GIRO --category BENZ --amount 10 --text x --costcentre KFZ --date 14.03.2026 --yes";

} // namespace

// Every command that writes into a write-protected file needs its password, given in a file or on a
// terminal; the year-end closing never writes over the period it closes.
TEST(KommandozeileSchutz, SchreibschutzGiltFuerJedenSchreibendenBefehl) {
    TempOrdner tmp;
    const std::string w = haushalt(tmp, "w.zkx", "geheim");
    SchreibeDatei(tmp.datei("gut.txt"), "geheim\n");
    SchreibeDatei(tmp.datei("falsch.txt"), "anders\n");
    SchreibeDatei(tmp.datei("b.csv"), "Datum;Betrag;Konto 2\n01.03.2026;5;BENZ\n");
    const std::string vorher = LeseDatei(w);
    const std::size_t anzahl = buchungen(w);
    const std::string import =
        "import " + w + " " + tmp.datei("b.csv") + " --map date=Datum,amount=Betrag,account2=3";

    struct Fall {
        std::string argumente;
        std::string meldung;
    };
    const Fall abgelehnt[] = {
        {"close " + w + " " + w, "AUSGABE darf nicht die Eingabedatei"},
        {"close " + w + " " + tmp.datei("./w.zkx"), "AUSGABE darf nicht die Eingabedatei"},
        {"close " + w + " " + tmp.datei("neu.zkx"),
         "ist schreibgeschützt. Schreibschutzkennwort am Terminal"},
        {import, "ist schreibgeschützt"},
        {"resave " + w + " " + w, "ist schreibgeschützt"},
        {"book " + w + kBuchen, "ist schreibgeschützt"},
        {"--password-file " + tmp.datei("falsch.txt") + " book " + w + kBuchen,
         "Das Schreibschutzkennwort aus " + tmp.datei("falsch.txt") + " ist falsch."},
        {"book " + w + kBuchen + " --password-file " + tmp.datei("fehlt.txt"), "Kennwortdatei"},
    };
    for (const Fall& f : abgelehnt) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.argumente;
        EXPECT_TRUE(Enthaelt(l.ausgabe, f.meldung)) << f.argumente << "\n" << l.ausgabe;
        EXPECT_EQ(std::count(l.ausgabe.begin(), l.ausgabe.end(), '\n'), 1) << l.ausgabe;
        EXPECT_TRUE(LeseDatei(w) == vorher) << f.argumente;
    }
    EXPECT_FALSE(std::filesystem::exists(tmp.datei("neu.zkx")));

    // reading, and a copy under another name (as Save As in the window), need no password
    EXPECT_EQ(starte("info " + w).status, 0);
    EXPECT_EQ(starte("resave " + w + " " + tmp.datei("kopie.zkx")).status, 0);

    const std::string pw = " --password-file " + tmp.datei("gut.txt");
    Lauf l = starte(import + pw);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    l = starte("--password-file " + tmp.datei("gut.txt") + " book " + w + kBuchen);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(buchungen(w), anzahl + 2);
    l = starte("close " + w + " " + tmp.datei("neu.zkx") + " --cutoff 31.03.2026" + pw);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(buchungen(w), anzahl + 2) << "the closed period stays whole";
    EXPECT_EQ(buchungen(tmp.datei("neu.zkx")), 0u);
    const Lauf info = starte("info " + w);
    EXPECT_TRUE(Enthaelt(info.ausgabe, "Schreibschutzkennwort: ja\n")) << "the file stays protected";
}

TEST(KommandozeileSchutz, DateikennwortAusDateiOderAbgelehnt) {
    TempOrdner tmp;
    const std::string k = haushalt(tmp, "k.zkx", "", "offen");
    SchreibeDatei(tmp.datei("pw"), "offen");
    Lauf l = starte("info " + k);
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(Enthaelt(l.ausgabe,
                         "ist mit einem Kennwort geschützt. Kennwort am Terminal eingeben oder mit "
                         "--password-file DATEI angeben."))
        << l.ausgabe;
    l = starte("--password-file " + tmp.datei("pw") + " info " + k);
    EXPECT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Dateikennwort: ja\n"));
}

// Two writers on one file: the second waits for the first, then loads what it saved. One that
// cannot wait long enough is refused with the holder's name, and changes nothing.
TEST(KommandozeileSchutz, ZweiSchreiberVerlierenKeineBuchung) {
    TempOrdner tmp;
    const std::string d = haushalt(tmp, "d.zkx");
    const std::size_t anfang = buchungen(d);
    {
        SperrErgebnis gehalten = DateiSperren(d, 0);
        ASSERT_EQ(gehalten.stand, SperrErgebnis::Stand::Genommen);
        const Lauf l = StarteCli("--wait 0 book " + d + kBuchen + " < /dev/null", "--today 15.03.2026 ");
        EXPECT_EQ(l.status, 1);
        EXPECT_TRUE(Enthaelt(l.ausgabe, "wird gerade von " + plattform::Prozessinhaber() + " bearbeitet"))
            << l.ausgabe;
        EXPECT_EQ(buchungen(d), anfang);
    }
    const std::string cli =
        std::string(KONTORIX_CLI) + " --today 15.03.2026 book " + d + kBuchen + " < /dev/null";
    for (int versuch = 0; versuch < 3; ++versuch) {
        const std::string beide = "(" + cli + " > " + tmp.datei("a.txt") + " 2>&1 & " + cli + " > " +
                                  tmp.datei("b.txt") + " 2>&1 & wait)";
        ASSERT_EQ(std::system(beide.c_str()), 0);
        for (const char* aus : {"a.txt", "b.txt"})
            EXPECT_TRUE(Enthaelt(LeseDatei(tmp.datei(aus)), " gebucht: ")) << LeseDatei(tmp.datei(aus));
    }
    EXPECT_EQ(buchungen(d), anfang + 6);
    EXPECT_FALSE(std::filesystem::exists(Sperrpfad(d)));
}

// A sync program's conflict copy beside the file is pointed out; the command still does its work.
TEST(KommandozeileSchutz, KonfliktkopieWirdGenannt) {
    TempOrdner tmp;
    const std::string d = haushalt(tmp, "d.zkx");
    haushalt(tmp, "d (Max Mustermanns in Konflikt stehende Kopie 2026-03-14).zkx");
    const std::size_t anfang = buchungen(d);
    const Lauf l = starte("book " + d + kBuchen);
    EXPECT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Hinweis: Neben der Datei " + d + " liegen Konfliktkopien")) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, "in Konflikt stehende Kopie 2026-03-14).zkx")) << l.ausgabe;
    EXPECT_EQ(buchungen(d), anfang + 1);
}

// Days before 30.12.1899 and impossible days are refused where they come in, with the line of the
// file; so are amounts of a billion or more.
TEST(KommandozeileSchutz, DatenUndBetraegeDieDieDateiNichtHaltenKann) {
    TempOrdner tmp;
    const std::string d = haushalt(tmp, "d.zkx");
    const std::string vorher = LeseDatei(d);
    Lauf l = starte("book " + d +
                    " --account GIRO --category BENZ --amount 10 --text x --costcentre KFZ --yes "
                    "--date 15.03.1024");
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Das Datum muss zwischen dem 30.12.1899 und dem 31.12.9999 liegen!"))
        << l.ausgabe;
    EXPECT_TRUE(LeseDatei(d) == vorher);
    EXPECT_EQ(StarteCli("--today 01.01.1800 info " + d).status, 1);

    SchreibeDatei(tmp.datei("b.csv"), "Datum;Betrag;Konto 2\n"
                                      "15.03.1024;5;BENZ\n"
                                      "31.02.2024;5;BENZ\n"
                                      "heute;5;BENZ\n"
                                      "01.03.2026;1.000.000.000;BENZ\n"
                                      "01.03.2026;5;BENZ\n");
    l = starte("import " + d + " " + tmp.datei("b.csv") + " --map date=Datum,amount=Betrag,account2=3");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    for (const char* zeile :
         {"Zeile 2: Datum \"15.03.1024\" liegt außerhalb von 30.12.1899 bis 31.12.9999\n",
          "Zeile 3: Datum \"31.02.2024\" ist kein gültiges Datum\n",
          "Zeile 4: Datum \"heute\" ist kein gültiges Datum\n",
          "Zeile 5: Betrag \"1.000.000.000\" liegt außerhalb von -999.999.999,99 bis 999.999.999,99\n",
          "gebucht: 1 Buchungen, 0 Terminbuchungen; verworfen: 4\n"})
        EXPECT_TRUE(Enthaelt(l.ausgabe, zeile)) << zeile << l.ausgabe;
}

// Output that does not arrive is an error; a save through a link writes the linked file.
TEST(KommandozeileSchutz, AusgabefehlerUndLinks) {
    TempOrdner tmp;
    const std::string d = haushalt(tmp, "d.zkx");
    const std::string voll =
        std::string(KONTORIX_CLI) + " export " + d + " > /dev/full 2> " + tmp.datei("fehler.txt");
    const int s = std::system(voll.c_str());
    EXPECT_EQ(WIFEXITED(s) ? WEXITSTATUS(s) : -1, 1);
    EXPECT_TRUE(Enthaelt(LeseDatei(tmp.datei("fehler.txt")), "Fehler beim Schreiben der Ausgabe"));

    std::filesystem::create_symlink("d.zkx", tmp.datei("link.zkx"));
    const std::size_t anfang = buchungen(d);
    const Lauf l = starte("book " + tmp.datei("link.zkx") + kBuchen);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.datei("link.zkx")));
    EXPECT_EQ(buchungen(d), anfang + 1);
}

// What is wrong is said as it is: a folder, no permission, UTF-16, bytes after the end, a time matrix
// over centuries.
TEST(KommandozeileSchutz, MeldungenSagenWasFalschIst) {
    TempOrdner tmp;
    const std::string d = haushalt(tmp, "d.zkx");
    Lauf l = starte("info " + tmp.pfad());
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(Enthaelt(l.ausgabe, "ist ein Ordner und keine Datei.")) << l.ausgabe;
    if (::geteuid() == 0) {
        // as another user, who may not enter the scratch folder
        const std::string befehl = std::string("setpriv --reuid=65534 --regid=65534 --clear-groups ") +
                                   KONTORIX_CLI + " info " + d + " 2>&1";
        FILE* p = ::popen(befehl.c_str(), "r");
        ASSERT_NE(p, nullptr);
        std::string aus;
        char puffer[512];
        while (std::fgets(puffer, sizeof puffer, p))
            aus += puffer;
        EXPECT_NE(::pclose(p), 0);
        EXPECT_TRUE(Enthaelt(aus, "Keine Berechtigung, die Datei " + d + " zu lesen.")) << aus;
    }
    SchreibeDatei(tmp.datei("u16.csv"), std::string("\xFF\xFE"
                                                    "D\0a\0t\0u\0m\0",
                                                    12));
    l = starte("import " + d + " " + tmp.datei("u16.csv") + " --map date=Datum");
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(Enthaelt(l.ausgabe, "UTF-16")) << l.ausgabe;

    SchreibeDatei(tmp.datei("rest.zkx"), LeseDatei(d) + "xyz");
    l = starte("info " + tmp.datei("rest.zkx"));
    EXPECT_EQ(l.status, 0);
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Warnung: Die Datei " + tmp.datei("rest.zkx") +
                                        " enthält nach ihrem Ende noch 3 "
                                        "Bytes"))
        << l.ausgabe;

    l = starte("book " + d +
               " --account GIRO --category BENZ --amount 1 --text alt --costcentre KFZ --yes "
               "--date 01.01.1900");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    l = starte("report matrix-time " + d);
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(Enthaelt(l.ausgabe, "Die Matrix hätte 1515 Spalten, höchstens 1200")) << l.ausgabe;
    EXPECT_EQ(starte("report matrix-time " + d + " --yearly").status, 0);
}

// An output path is no way around a file's protection: a command writing a data file it did not load
// over an existing protected one needs that file's password, and no command puts another kind of file
// in the place of a data file.
TEST(KommandozeileSchutz, GeschuetzteAusgabeBrauchtIhrKennwort) {
    TempOrdner tmp;
    const std::string quelle = haushalt(tmp, "quelle.zkx");
    const std::string p = haushalt(tmp, "p.zkx", "geheim");
    const std::string offen = haushalt(tmp, "offen.zkx");
    SchreibeDatei(tmp.datei("gut.txt"), "geheim\n");
    SchreibeDatei(tmp.datei("b.csv"), "Datum;Betrag;Konto 2\n01.03.2026;5;BENZ\n");
    const std::string map = " --map date=Datum,amount=Betrag,account2=3";

    struct Fall {
        std::string argumente;
        std::string meldung;
    };
    const Fall faelle[] = {
        {"resave " + quelle + " " + p, "ist schreibgeschützt"},
        {"close " + quelle + " " + p, "ist schreibgeschützt"},
        {"book " + quelle + kBuchen + " --out " + p, "ist schreibgeschützt"},
        {"import " + quelle + " " + tmp.datei("b.csv") + map + " --out " + p, "ist schreibgeschützt"},
        {"new " + p, "ist schreibgeschützt"},
        {"generate " + p + " --bookings 5", "ist schreibgeschützt"},
        {"framework " + p,
         "ist ein Kontorix-Datenbestand und wird nicht durch eine Kontenrahmendatei ersetzt"},
        {"framework " + offen, "ist ein Kontorix-Datenbestand"},
        {"export " + quelle + " --out " + offen, "wird nicht durch eine Exportdatei ersetzt"},
    };
    const std::string vorherP = LeseDatei(p), vorherOffen = LeseDatei(offen);
    for (const Fall& f : faelle) {
        const Lauf l = starte(f.argumente);
        EXPECT_EQ(l.status, 1) << f.argumente;
        EXPECT_TRUE(Enthaelt(l.ausgabe, f.meldung)) << f.argumente << "\n" << l.ausgabe;
        EXPECT_TRUE(LeseDatei(p) == vorherP) << f.argumente;
        EXPECT_TRUE(LeseDatei(offen) == vorherOffen) << f.argumente;
    }
    // with the password the protected file is replaced; an unprotected one as before; a file of
    // another kind (a former export) may be replaced by a data file
    Lauf l = starte("resave " + quelle + " " + p + " --password-file " + tmp.datei("gut.txt"));
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(starte("info " + p).ausgabe, "Schreibschutzkennwort: nein\n")) << "now the copy";
    l = starte("book " + quelle + kBuchen + " --out " + offen);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(buchungen(offen), buchungen(quelle) + 1);
    l = starte("new " + tmp.datei("b.csv"));
    EXPECT_EQ(l.status, 0) << l.ausgabe;
}

// A lock file another user made (and we may not write) still keeps two writers apart, and a stale
// one of theirs does not stop us. Needs a second user: run as root, the test takes the nobody user.
TEST(KommandozeileSchutz, SperreEinesAnderenNutzersGilt) {
    if (::geteuid() != 0) GTEST_SKIP() << "needs root to act as a second user";
    TempOrdner tmp;
    std::filesystem::permissions(tmp.pfad(), std::filesystem::perms::all);
    const std::string d = haushalt(tmp, "d.zkx");
    std::filesystem::permissions(d, std::filesystem::perms::all & ~std::filesystem::perms::others_exec &
                                        ~std::filesystem::perms::group_exec &
                                        ~std::filesystem::perms::owner_exec);
    const std::size_t anfang = buchungen(d);
    const std::string alsNobody = "setpriv --reuid=65534 --regid=65534 --clear-groups ";
    const std::string buchen =
        std::string(KONTORIX_CLI) + " --today 15.03.2026 --wait 0 book " + d + kBuchen + " < /dev/null";
    {
        SperrErgebnis gehalten = DateiSperren(d, 0); // root's lock file, mode 0644
        ASSERT_EQ(gehalten.stand, SperrErgebnis::Stand::Genommen);
        const std::string aus = tmp.datei("nobody.txt");
        const int s = std::system((alsNobody + buchen + " > " + aus + " 2>&1").c_str());
        EXPECT_EQ(WIFEXITED(s) ? WEXITSTATUS(s) : -1, 1) << LeseDatei(aus);
        EXPECT_TRUE(Enthaelt(LeseDatei(aus), "bearbeitet")) << LeseDatei(aus);
        EXPECT_EQ(buchungen(d), anfang);
    }
    // a lock file root's killed writer left behind
    SchreibeDatei(Sperrpfad(d), "root (Prozess 1 auf x)\n");
    std::filesystem::permissions(
        Sperrpfad(d), std::filesystem::perms::owner_read | std::filesystem::perms::owner_write |
                          std::filesystem::perms::group_read | std::filesystem::perms::others_read);
    int s = std::system((alsNobody + buchen + " > /dev/null 2>&1").c_str());
    EXPECT_EQ(WIFEXITED(s) ? WEXITSTATUS(s) : -1, 0);
    EXPECT_EQ(buchungen(d), anfang + 1);
    // both users at once, each waiting for the other: no booking lost
    const std::string warten = std::string(KONTORIX_CLI) + " --today 15.03.2026 book " + d + kBuchen +
                               " < /dev/null > /dev/null 2>&1";
    for (int versuch = 0; versuch < 3; ++versuch) {
        s = std::system(("(" + warten + " & " + alsNobody + warten + " & wait)").c_str());
        EXPECT_EQ(s, 0);
    }
    EXPECT_EQ(buchungen(d), anfang + 7);
    EXPECT_FALSE(std::filesystem::exists(Sperrpfad(d)));
}

// Help that does not arrive is an error too.
TEST(KommandozeileSchutz, HilfeAufVollesGeraetIstEinFehler) {
    const int s = std::system((std::string(KONTORIX_CLI) + " --help > /dev/full 2>/dev/null").c_str());
    EXPECT_EQ(WIFEXITED(s) ? WEXITSTATUS(s) : -1, 1);
}

// Every save of the command line keeps the version it replaces: after twelve bookings the ten newest
// backups stay, the newest is the file before the last booking, and `backups` lists them.
TEST(KommandozeileSchutz, ZwoelfSpeicherungenLassenZehnSicherungen) {
    TempOrdner tmp;
    const std::string d = haushalt(tmp, "d.zkx");
    std::string vorLetzter;
    for (int i = 0; i < 12; ++i) {
        vorLetzter = LeseDatei(d);
        const Lauf l = starte("book " + d + kBuchen);
        ASSERT_EQ(l.status, 0) << l.ausgabe;
    }
    std::vector<std::string> namen;
    for (const auto& e : std::filesystem::directory_iterator(tmp.datei("Sicherungen")))
        namen.push_back(e.path().string());
    EXPECT_EQ(namen.size(), 10u);
    const Lauf l = starte("backups " + d);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(l.ausgabe, ": 10 (aufbewahrt werden die 10 neuesten)\n")) << l.ausgabe;
    const auto erste = l.ausgabe.find('\n') + 1;
    const std::string neueste = l.ausgabe.substr(erste, l.ausgabe.find('\n', erste) - erste);
    const std::string pfad = neueste.substr(neueste.rfind("  ") + 2);
    EXPECT_TRUE(LeseDatei(pfad) == vorLetzter) << neueste;
    EXPECT_TRUE(Enthaelt(neueste, std::to_string(buchungen(pfad)) + " Buchungen")) << neueste;
}

// An encrypted file holds none of its texts in the clear; through --password-file every report reads
// as from the plain file; a wrong password exits with a message and leaves the file as it was.
TEST(KommandozeileSchutz, VerschluesselteDatei) {
    TempOrdner tmp;
    const std::string d = haushalt(tmp, "d.zkx");
    const Lauf klar = starte("report gvr " + d + " --period all");
    ASSERT_EQ(klar.status, 0) << klar.ausgabe;
    SchreibeDatei(tmp.datei("kurz.txt"), "kurz\n");
    SchreibeDatei(tmp.datei("gut.txt"), "Apfelbaum 2026\n");
    SchreibeDatei(tmp.datei("falsch.txt"), "Birnbaum 2026\n");
    const std::string gut = " --password-file " + tmp.datei("gut.txt");

    Lauf l = starte("encrypt " + d);
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(Enthaelt(l.ausgabe, "--password-file")) << l.ausgabe;
    l = starte("encrypt " + d + " --password-file " + tmp.datei("kurz.txt"));
    EXPECT_TRUE(Enthaelt(l.ausgabe, "mindestens 8 Zeichen")) << l.ausgabe;
    l = starte("encrypt " + d + gut);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    const std::string verschluesselt = LeseDatei(d);
    for (const char* text : {"GIRO", "BENZ", "Tanken", "ZKX"})
        EXPECT_FALSE(Enthaelt(verschluesselt, text)) << text;
    // nor does the backup of the plain version the encryption replaced
    for (const auto& e : std::filesystem::directory_iterator(tmp.datei("Sicherungen")))
        EXPECT_FALSE(Enthaelt(LeseDatei(e.path().string()), "GIRO")) << e.path();

    l = starte("report gvr " + d + " --period all" + gut);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_EQ(l.ausgabe, klar.ausgabe);
    for (const std::string& ohne : {std::string("report gvr " + d),
                                    "report gvr " + d + " --password-file " + tmp.datei("falsch.txt")}) {
        l = starte(ohne);
        EXPECT_EQ(l.status, 1) << ohne;
        EXPECT_TRUE(Enthaelt(l.ausgabe, "verschlüsselt") || Enthaelt(l.ausgabe, "ist falsch")) << l.ausgabe;
    }
    l = starte("book " + d + kBuchen + " --password-file " + tmp.datei("falsch.txt"));
    EXPECT_EQ(l.status, 1);
    EXPECT_TRUE(LeseDatei(d) == verschluesselt) << "a wrong password changes nothing";
    l = starte("book " + d + kBuchen + gut);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_FALSE(Enthaelt(LeseDatei(d), "GIRO")) << "saved sealed again";

    l = starte("decrypt " + d + gut);
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    EXPECT_TRUE(Enthaelt(LeseDatei(d), "GIRO"));
    EXPECT_EQ(buchungen(d), 4u);
}
