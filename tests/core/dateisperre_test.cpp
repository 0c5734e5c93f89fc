// Two writers on one data file, a file changed behind the program's back, saves through links, and
// what an interrupted save leaves behind.

#include "data/dateiformat.h"
#include "data/dateisperre.h"
#include "testhilfen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

std::string gespeichert(const std::string& pfad, int buchungen) {
    Datenspeicher dm;
    KleinerBestand(dm);
    while (dm.buchungen.Anzahl() > static_cast<std::size_t>(buchungen))
        dm.buchungen.Entfernen(0);
    EXPECT_TRUE(DateiSpeichern(dm, pfad).erfolg);
    return LeseDatei(pfad);
}

void alt(const std::string& pfad) {
    const utimbuf zeit{1'000'000'000, 1'000'000'000}; // 2001
    ::utime(pfad.c_str(), &zeit);
}

} // namespace

TEST(Dateisperre, ZweiterSchreiberWartetUndNenntDenInhaber) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("d.zkx");
    gespeichert(datei, 1);
    std::filesystem::create_symlink(datei, tmp.datei("link.zkx"));

    SperrErgebnis erste = DateiSperren(datei, 0);
    ASSERT_EQ(erste.stand, SperrErgebnis::Stand::Genommen);
    EXPECT_TRUE(erste.sperre.Gehalten());
    // the same file under another name is the same file
    for (const std::string& name : {datei, tmp.datei("link.zkx")}) {
        const SperrErgebnis zweite = DateiSperren(name, 120);
        EXPECT_EQ(zweite.stand, SperrErgebnis::Stand::Belegt) << name;
        EXPECT_EQ(zweite.inhaber, plattform::Prozessinhaber());
        EXPECT_EQ(zweite.meldung, "Die Datei " + name + " wird gerade von " + plattform::Prozessinhaber() +
                                      " bearbeitet. Bitte später noch einmal versuchen.");
    }
    erste.sperre.Freigeben();
    EXPECT_FALSE(std::filesystem::exists(Sperrpfad(datei))) << "no lock file stays behind";
    EXPECT_EQ(DateiSperren(datei, 0).stand, SperrErgebnis::Stand::Genommen);
}

// Only temporary files of our own naming for this file, and only those older than the lock: a user's
// ".d.zkx.backup" has the shape of the old naming and must stay.
TEST(Dateisperre, VerwaisteTempdateienFallenBeimSperrenWeg) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("d.zkx");
    gespeichert(datei, 1);
    struct Fall {
        const char* name;
        bool altern;
        bool bleibt;
    };
    const Fall faelle[] = {
        {".d.zkx.kontorix-Ab3xY9", true, false}, // an interrupted save
        {".d.zkx.kontorix-Qq0000", false, true}, // written after the lock was taken: not ours to judge
        {".d.zkx.kontorix-Ab3xY", true, true},   // not the six characters of a temporary file
        {".d.zkx.kontorix-Ab3-Y9", true, true},  {".e.zkx.kontorix-Ab3xY9", true, true}, // another file's
        {"d.zkx.kontorix-Ab3xY9", true, true},   {".d.zkx.backup", true, true},          // the user's own
        {".d.zkx.Ab3xY9", true, true},
    };
    for (const Fall& f : faelle) {
        SchreibeDatei(tmp.datei(f.name), "halb");
        if (f.altern) alt(tmp.datei(f.name));
    }
    // a fresh file dated after the lock
    const utimbuf spaeter{4'000'000'000, 4'000'000'000};
    ::utime(tmp.datei(".d.zkx.kontorix-Qq0000").c_str(), &spaeter);
    std::filesystem::create_directory(tmp.datei(".d.zkx.kontorix-Zz9999"));

    const SperrErgebnis s = DateiSperren(datei, 0);
    ASSERT_EQ(s.stand, SperrErgebnis::Stand::Genommen);
    for (const Fall& f : faelle)
        EXPECT_EQ(std::filesystem::exists(tmp.datei(f.name)), f.bleibt) << f.name;
    EXPECT_TRUE(std::filesystem::is_directory(tmp.datei(".d.zkx.kontorix-Zz9999")));
}

// A command that only reads clears what a killed writer left (its lock file and its half-written
// save), but never while a writer holds the lock, and it leaves no lock file of its own.
TEST(Dateisperre, LesenRaeumtResteGetoeteterSchreiberAuf) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("d.zkx");
    gespeichert(datei, 1);
    const std::string rest = tmp.datei(".d.zkx.kontorix-Ab3xY9");

    VerwaistesEntfernen(datei);
    EXPECT_FALSE(std::filesystem::exists(Sperrpfad(datei))) << "no lock file is made";

    SchreibeDatei(rest, "halb");
    {
        SperrErgebnis gehalten = DateiSperren(datei, 0);
        ASSERT_EQ(gehalten.stand, SperrErgebnis::Stand::Genommen);
        SchreibeDatei(rest, "halb"); // the holder's save under way
        VerwaistesEntfernen(datei);
        EXPECT_TRUE(std::filesystem::exists(rest));
        EXPECT_TRUE(std::filesystem::exists(Sperrpfad(datei)));
    }
    SchreibeDatei(Sperrpfad(datei), "ein Getöteter\n"); // its holder is gone, the lock is free
    alt(rest);
    VerwaistesEntfernen(datei);
    EXPECT_FALSE(std::filesystem::exists(rest));
    EXPECT_FALSE(std::filesystem::exists(Sperrpfad(datei)));
}

// Saving replaces the name, not the file behind it: other hard links keep the old contents, and the
// save says so. A file with one name hears nothing.
TEST(Dateisperre, HarteVerknuepfungWirdGenannt) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("d.zkx");
    gespeichert(datei, 1);
    Datenspeicher dm;
    KleinerBestand(dm);
    SpeicherErgebnis r = DateiSpeichern(dm, datei);
    ASSERT_TRUE(r.erfolg);
    EXPECT_EQ(r.hinweis, "");
    std::filesystem::create_hard_link(datei, tmp.datei("zweiter.zkx"));
    r = DateiSpeichern(dm, datei);
    ASSERT_TRUE(r.erfolg);
    EXPECT_NE(r.hinweis.find("harte Verknüpfungen"), std::string::npos) << r.hinweis;
    EXPECT_NE(r.hinweis.find(datei), std::string::npos) << r.hinweis;
}

// The identity taken at load refuses a save over a file someone else has saved since; a save that
// went through gives the identity for the next one.
TEST(Dateisperre, SpeichernUeberEineFremdGeaenderteDateiWirdAbgelehnt) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("d.zkx");
    gespeichert(datei, 3);
    Datenspeicher dm;
    Antworten fragen;
    DateiKennung kennung;
    ASSERT_EQ(DateiLaden(dm, datei, false, fragen, &kennung), kGeladen);
    EXPECT_TRUE(kennung.vorhanden);

    ASSERT_TRUE(DateiSpeichern(dm, datei, &kennung).erfolg) << "unchanged on disk";
    ASSERT_TRUE(DateiSpeichern(dm, datei, &kennung).erfolg) << "the identity follows our own save";

    const std::string fremd = gespeichert(tmp.datei("anders.zkx"), 1);
    SchreibeDatei(datei, fremd); // another program's save
    const SpeicherErgebnis r = DateiSpeichern(dm, datei, &kennung);
    EXPECT_FALSE(r.erfolg);
    EXPECT_EQ(r.meldung, FremdGeaendertMeldung(datei));
    EXPECT_TRUE(LeseDatei(datei) == fremd);
    EXPECT_TRUE(DateiSpeichern(dm, tmp.datei("neu.zkx")).erfolg) << "saving elsewhere stays possible";
}

// Saving through a link writes the file it points to and keeps the link.
TEST(Dateisperre, SpeichernUeberEinenLinkSchreibtSeinZiel) {
    TempOrdner tmp;
    std::filesystem::create_directory(tmp.datei("echt"));
    const std::string ziel = tmp.datei("echt/d.zkx");
    gespeichert(ziel, 1);
    std::filesystem::create_symlink("echt/d.zkx", tmp.datei("link.zkx")); // relative, as users make them
    const std::string neu = gespeichert(tmp.datei("link.zkx"), 3);
    EXPECT_TRUE(std::filesystem::is_symlink(tmp.datei("link.zkx")));
    EXPECT_TRUE(LeseDatei(ziel) == neu);
    EXPECT_EQ(plattform::LinkAufgeloest(tmp.datei("link.zkx")), tmp.datei("echt/d.zkx"));
    EXPECT_FALSE(std::filesystem::exists(tmp.datei(".link.zkx.lock")));
}

// What follows the end of a file is not read and would be gone after a save: the user hears of it.
// A folder and a missing file each get their own message.
TEST(Dateisperre, UeberhangUndLesefehlerWerdenBenannt) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("d.zkx");
    SchreibeDatei(datei, gespeichert(datei, 1) + "REST");
    Datenspeicher dm;
    Antworten fragen;
    ASSERT_EQ(DateiLaden(dm, datei, false, fragen), kGeladen);
    ASSERT_EQ(fragen.meldungen.size(), 1u);
    EXPECT_EQ(fragen.meldungen[0].typ, MeldungsTyp::Warnung);
    EXPECT_EQ(fragen.meldungen[0].text, UeberhangMeldung(datei, 4));
    EXPECT_NE(fragen.meldungen[0].text.find("4 Bytes"), std::string::npos);

    EXPECT_EQ(LesefehlerMeldung(datei), "");
    EXPECT_EQ(LesefehlerMeldung(tmp.pfad()), tmp.pfad() + " ist ein Ordner und keine Datei.");
    EXPECT_EQ(LesefehlerMeldung(tmp.datei("fehlt.zkx")),
              "Datei " + tmp.datei("fehlt.zkx") + " nicht gefunden.");
}
