// Runs the command-line tool as a user would and checks what it prints and writes.

#include "../core/testhilfen.h"
#include "data/dateiformat.h"

#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <sys/wait.h>

using namespace kontorix::test;

namespace {

struct Lauf {
    int status = -1;
    std::string ausgabe; // stdout and stderr
};

Lauf starte(const std::string& argumente) {
    const std::string befehl = std::string(KONTORIX_CLI) + " " + argumente + " 2>&1";
    Lauf l;
    FILE* p = ::popen(befehl.c_str(), "r");
    if (!p) return l;
    std::array<char, 4096> puffer{};
    std::size_t n = 0;
    while ((n = std::fread(puffer.data(), 1, puffer.size(), p)) > 0) l.ausgabe.append(puffer.data(), n);
    const int s = ::pclose(p);
    l.status = WIFEXITED(s) ? WEXITSTATUS(s) : -1;
    return l;
}

const std::string kShare = KONTORIX_SHARE_DIR;

} // namespace

TEST(Kommandozeile, InfoZeigtDasBeispiel) {
    const Lauf l = starte("info " + kShare + "/beispiel.zkx");
    ASSERT_EQ(l.status, 0) << l.ausgabe;
    for (const char* zeile : {"Version: 511 (ZKX V 5.9)\n", "Konten: 3\n", "Buchungen: 900\n", "Textbausteine: 7\n",
                              "Druckeinstellungen: 26\n", "Buchungszeitraum: 01.01.2025 - 31.12.2026\n",
                              "Mehrwertsteuer: nein\n"})
        EXPECT_NE(l.ausgabe.find(zeile), std::string::npos) << zeile << "\n" << l.ausgabe;
}

TEST(Kommandozeile, NeuSpeichernUndErzeugen) {
    TempOrdner tmp;
    ASSERT_EQ(starte("new " + tmp.datei("leer.zkx") + " --vat").status, 0);
    const Lauf info = starte("info " + tmp.datei("leer.zkx"));
    EXPECT_NE(info.ausgabe.find("Rubriken: 4\n"), std::string::npos) << info.ausgabe;
    EXPECT_NE(info.ausgabe.find("MWSt-Sätze: 3\n"), std::string::npos);

    ASSERT_EQ(starte("generate " + tmp.datei("g.zkx") + " --bookings 2000 --seed 5 --vat").status, 0);
    ASSERT_EQ(starte("resave " + tmp.datei("g.zkx") + " " + tmp.datei("g2.zkx")).status, 0);
    ASSERT_EQ(starte("resave " + tmp.datei("g2.zkx") + " " + tmp.datei("g3.zkx")).status, 0);
    EXPECT_TRUE(LeseDatei(tmp.datei("g2.zkx")) == LeseDatei(tmp.datei("g3.zkx")));
}

TEST(Kommandozeile, AusgelieferteDateienEntstehenNeuGleich) {
    TempOrdner tmp;
    const std::string skript = std::string(KONTORIX_SOURCE_DIR) + "/scripts/make-share.sh";
    const std::string befehl = skript + " " + KONTORIX_CLI + " " + tmp.pfad() + " 2>&1";
    ASSERT_EQ(std::system(befehl.c_str()), 0);
    for (const char* name : {"beispiel.zkx", "ktorahmen.zks", "haushalt.zkt", "freiberufler.zkt"})
        EXPECT_TRUE(LeseDatei(tmp.datei(name)) == LeseDatei(kShare + "/" + name)) << name;
}

TEST(Kommandozeile, FehlerGebenEineZeileUndStatusEins) {
    TempOrdner tmp;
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
        EXPECT_EQ(l.ausgabe.find("terminate"), std::string::npos);
    }
}

TEST(Kommandozeile, InfoNenntUnlesbareBetraege) {
    TempOrdner tmp;
    kontorix::DatModul dm;
    KleinerBestand(dm);
    dm.buchungen[1].daten.brutto = "12a";
    dm.vorlagen[0].daten.netto = "";
    ASSERT_TRUE(kontorix::DateiSpeichern(dm, tmp.datei("b.zkx")).erfolg);
    const Lauf l = starte("info " + tmp.datei("b.zkx"));
    EXPECT_EQ(l.status, 0);
    EXPECT_NE(l.ausgabe.find("Unlesbarer Betrag: Buchung 2 (brutto \"12a\")"), std::string::npos) << l.ausgabe;
    EXPECT_NE(l.ausgabe.find("Unlesbarer Betrag: Vorlage 10001 (netto \"\")"), std::string::npos) << l.ausgabe;
}
