// Backups kept before each save: how many, which, where, and that a failing backup never stops a save.

#include "data/dateiformat.h"
#include "data/einstellungen.h"
#include "data/sicherungen.h"
#include "testhilfen.h"

#include <filesystem>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <utime.h>

using namespace kontorix;
using namespace kontorix::test;

namespace {

// Saves the store with `n` bookings, dated as if saved at `sekunde` (the backup of it is named so).
std::string speichern(const init_daten& e, const std::string& pfad, std::size_t n, long sekunde) {
    Datenspeicher dm;
    dm.einstellungen = e;
    KleinerBestand(dm);
    while (dm.buchungen.Anzahl() > n)
        dm.buchungen.Entfernen(0);
    const SpeicherErgebnis r = DateiSpeichern(dm, pfad);
    EXPECT_TRUE(r.erfolg) << r.meldung;
    EXPECT_EQ(r.hinweis, "") << "a backup is no other name of the file";
    const utimbuf zeit{sekunde, sekunde};
    ::utime(pfad.c_str(), &zeit);
    return LeseDatei(pfad);
}

} // namespace

TEST(Sicherungen, ZwoelfMalSpeichernLaesstDieZehnNeuesten) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("haushalt.zkx");
    std::filesystem::create_directory(tmp.datei("Sicherungen"));
    SchreibeDatei(tmp.datei("Sicherungen/notiz.txt"), "vom Nutzer"); // not ours: stays
    std::string vorLetztem;
    for (int i = 0; i < 12; ++i) {
        vorLetztem = std::filesystem::exists(datei) ? LeseDatei(datei) : "";
        speichern({}, datei, 1 + static_cast<std::size_t>(i % 3), 1'700'000'000L + 60L * i);
    }
    const std::vector<Sicherung> liste = SicherungenAuflisten(datei, {});
    ASSERT_EQ(liste.size(), 10u);
    EXPECT_TRUE(LeseDatei(liste.front().pfad) == vorLetztem) << "the newest is the file before the last save";
    for (std::size_t i = 1; i < liste.size(); ++i)
        EXPECT_GT(liste[i - 1].pfad, liste[i].pfad) << "newest first";
    EXPECT_EQ(liste.front().groesse, static_cast<std::int64_t>(vorLetztem.size()));
    EXPECT_EQ(std::filesystem::path(liste.front().pfad).parent_path(),
              std::filesystem::path(tmp.datei("Sicherungen")));
    EXPECT_EQ(std::filesystem::path(liste.front().pfad).extension(), ".zk_");
    EXPECT_TRUE(std::filesystem::exists(tmp.datei("Sicherungen/notiz.txt")));
    // a backup opens as a backup copy: as a new untitled file
    Datenspeicher geladen;
    Antworten fragen;
    EXPECT_EQ(DateiLaden(geladen, liste.front().pfad, false, fragen), kSicherungGeladen);
    EXPECT_EQ(BuchungenZaehlen(liste.front().pfad), std::optional<std::size_t>(geladen.buchungen.Anzahl()));
}

// Two saves in one second get two backups; another folder can be chosen; none are made when switched
// off; a folder that cannot be made is said, and the save goes through.
TEST(Sicherungen, OrdnerAnzahlUndFehler) {
    TempOrdner tmp;
    const std::string datei = tmp.datei("d.zkx");
    init_daten e;
    speichern(e, datei, 1, 1'700'000'000L);
    speichern(e, datei, 2, 1'700'000'000L);
    speichern(e, datei, 3, 1'700'000'000L);
    EXPECT_EQ(SicherungenAuflisten(datei, {}).size(), 2u);

    e.sicherungen = 0;
    speichern(e, datei, 1, 1'700'000'100L);
    EXPECT_EQ(SicherungenAuflisten(datei, {}).size(), 2u);

    e.sicherungen = 3;
    e.sicherungsordner = tmp.datei("anderswo");
    speichern(e, datei, 1, 1'700'000'200L);
    EXPECT_EQ(SicherungenAuflisten(datei, SicherungsregelAus(e)).size(), 1u);

    SchreibeDatei(tmp.datei("datei-statt-ordner"), "x");
    Datenspeicher dm;
    KleinerBestand(dm);
    dm.einstellungen = e;
    dm.einstellungen.sicherungsordner = tmp.datei("datei-statt-ordner");
    const SpeicherErgebnis r = DateiSpeichern(dm, datei);
    EXPECT_TRUE(r.erfolg);
    EXPECT_NE(r.hinweis.find("Die Sicherung der vorigen Fassung"), std::string::npos) << r.hinweis;
    EXPECT_EQ(BuchungenZaehlen(tmp.datei("datei-statt-ordner")), std::nullopt);
}
