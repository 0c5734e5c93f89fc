/*
 * Program settings are read from and written to an INI profile and checked against Windows profile
 * behaviour. A missing file yields defaults derived from the screen size and program folder, and
 * sections and keys match regardless of case. Keys and sections the program does not know survive
 * a write, while read-only values are never written back. Text is written as Windows-1252, and a
 * UTF-8 file with a BOM is read as UTF-8. The last test checks where the settings file is placed,
 * depending on the XDG and HOME variables and a portable marker in the program folder.
 */
#include "data/einstellungen.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

using namespace kontorix;
using namespace kontorix::test;

TEST(Einstellungen, FehlendeDateiGibtVorgaben) {
    TempOrdner tmp;
    const IniDatei ini(tmp.datei("fehlt.ini"));
    // Both folder settings fall back to the program folder. The window takes nine tenths of a 1920
    // x 1080 screen: 1728 x 972.
    const init_daten e = EinstellungenLesen(ini, {1920, 1080}, "/opt/kontorix");
    init_daten vorgabe;
    vorgabe.letztedir = "/opt/kontorix";
    vorgabe.vorlagenpfad = "/opt/kontorix";
    vorgabe.breite = 1728; // nine tenths of the screen
    vorgabe.hoehe = 972;
    EXPECT_EQ(e, vorgabe);
    EXPECT_EQ(e.x, 0);
    EXPECT_EQ(e.breite, 1728);
    EXPECT_EQ(e.hoehe, 972);
}

TEST(Einstellungen, FenstergroesseNachBildschirm) {
    struct Fall {
        int sb, sh, b, h;
    };
    // A large share of the free area, the laid-out size where it fits, never beyond the screen.
    for (const Fall& f :
         {Fall{1920, 1080, 1728, 972}, Fall{1920, 1050, 1728, 945}, Fall{1366, 768, 1229, 720},
          Fall{2560, 1400, 2304, 1260}, Fall{900, 1080, 900, 972}, Fall{1024, 700, 950, 700},
          Fall{640, 480, 640, 480}, Fall{799, 600, 799, 600}, Fall{0, 0, 1, 1}}) {
        // Even a 0 x 0 screen gives a window of at least 1 x 1.
        std::int32_t b = 0, h = 0;
        FenstergroesseVorgabe({f.sb, f.sh}, b, h);
        EXPECT_EQ(b, f.b) << f.sb << "x" << f.sh;
        EXPECT_EQ(h, f.h) << f.sb << "x" << f.sh;
    }
}

TEST(Einstellungen, ProfilsemantikWieUnterWindows) {
    IniDatei ini;
    // The section "hauptfenster" and key "BREITE" are written in different case from what the code
    // asks for. "Fremd" and the section "[Eigene]" are unknown to it. Lines end in "\r\n" and
    // begin with a comment.
    ini.TextSetzen(
        "; Kommentar\r\n[hauptfenster]\r\nBREITE = 1000\r\nFremd=bleibt\r\n\r\n[Farbe]\r\nListe=123\r\n"
        "Positiv=$FF\r\n[Meldungen]\r\nWarnung=2\r\nBuchung=nein\r\n[Eigene]\r\nSchluessel=Wert\r\n");
    init_daten e = EinstellungenLesen(ini, {1920, 1080}, "/p");
    EXPECT_EQ(e.breite, 1000);      // sections and keys without regard to case, blanks trimmed
    EXPECT_EQ(e.farbeliste, 123);   // read ...
    EXPECT_EQ(e.farbepositiv, 255); // hexadecimal as the profile functions read it
    EXPECT_TRUE(e.meldungwarnung);  // any non-zero value is true
    EXPECT_TRUE(e.meldungbuchung);  // unreadable: the default
    e.farbeliste = 999;
    e.werkzeug = true;
    EinstellungenSchreiben(ini, e);
    EXPECT_EQ(ini.LeseText("Farbe", "Liste", ""), "123"); // ... but never written back
    EXPECT_EQ(ini.LeseText("Meldungen", "Warnung", ""), "1");
    EXPECT_EQ(ini.LeseText("Hauptfenster", "Werkzeug", ""), "0");
    EXPECT_EQ(ini.LeseText("Hauptfenster", "Fremd", ""), "bleibt");
    EXPECT_EQ(ini.LeseText("Eigene", "Schluessel", ""), "Wert");
    const std::string text = ini.Text();
    // The comment, section line and key keep their place and spelling on rewrite; only the blanks
    // around "=" go.
    EXPECT_EQ(text.rfind("; Kommentar\r\n[hauptfenster]\r\nBREITE=1000\r\n", 0), 0u) << text;
    EXPECT_NE(text.find("[Einstellungen]\r\n"), std::string::npos);
    EXPECT_NE(text.find("\xDC"
                        "berschreiben=1\r\n"),
              std::string::npos); // written in Windows-1252
}

TEST(Einstellungen, SchreibenUndLesenImKreis) {
    TempOrdner tmp;
    init_daten e;
    e.x = -20;
    e.letztedatei = "/home/anna/Haushalt Müller.zkx";
    e.meldungueberschreiben = false;
    e.design = 3;
    e.fensterzustand = 2;
    e.kopiepfad = "/media/usb";
    IniDatei ini(tmp.datei("k.ini"));
    EinstellungenSchreiben(ini, e);
    // Speichern must succeed before a second IniDatei reads the same file from disk.
    ASSERT_TRUE(ini.Speichern());
    const IniDatei wieder(tmp.datei("k.ini"));
    init_daten gelesen = EinstellungenLesen(wieder, {1920, 1080}, "/p");
    EXPECT_EQ(gelesen, e);
}

TEST(Einstellungen, Utf8DateiVonHandBearbeitet) {
    IniDatei ini;
    // The leading bytes are the UTF-8 byte order mark. After it, the non-ASCII key "Überschreiben"
    // matches "überschreiben" without regard to case.
    ini.TextSetzen("\xEF\xBB\xBF[Meldungen]\nÜberschreiben=0\n");
    EXPECT_FALSE(EinstellungenLesen(ini, {1920, 1080}, "/p").meldungueberschreiben);
    ini.SchreibeText("Neu", "A", "b");
    ini.LoescheSchluessel("meldungen", "überschreiben");
    EXPECT_FALSE(ini.Wert("Meldungen", "Überschreiben"));
    EXPECT_EQ(ini.Schluessel("NEU"), std::vector<std::string>{"A"});
}

TEST(Einstellungen, PfadMitZeichenAusserhalbVonWindows1252) {
    IniDatei ini;
    init_daten e;
    // "ł" has no Windows-1252 byte, yet the path must come back unchanged through Text and
    // TextSetzen.
    e.letztedatei = "/home/łukasz/Haushalt.zkx";
    EinstellungenSchreiben(ini, e);
    IniDatei wieder;
    wieder.TextSetzen(ini.Text());
    EXPECT_EQ(EinstellungenLesen(wieder, {1920, 1080}, "/p").letztedatei, "/home/łukasz/Haushalt.zkx");
}

TEST(Einstellungen, OrtDerEinstellungsdatei) {
    TempOrdner programm, konfig;
    const char* vorherXdg = std::getenv("XDG_CONFIG_HOME");
    const char* vorherHome = std::getenv("HOME");
    // setenv changes the whole process, so both variables are saved here and restored at the end.
    // The checks in between use EXPECT only, so a failure does not skip the restore.
    const std::string altXdg = vorherXdg ? vorherXdg : "", altHome = vorherHome ? vorherHome : "";
    ::setenv("XDG_CONFIG_HOME", konfig.datei("xdg").c_str(), 1);
    ::setenv("HOME", konfig.pfad().c_str(), 1);

    // A writable program folder, even with a settings file from an earlier run in it, is no reason.
    SchreibeDatei(programm.datei("kontorix.ini"), "[Hauptfenster]\n");
    // XDG_CONFIG_HOME takes precedence, even though the program folder is writable and already
    // holds a settings file.
    EXPECT_EQ(EinstellungsPfad(programm.pfad(), "kontorix.ini"), konfig.datei("xdg/kontorix/kontorix.ini"));
    EXPECT_TRUE(std::filesystem::is_directory(konfig.datei("xdg/kontorix"))) << "the folder is made";
    ::unsetenv("XDG_CONFIG_HOME");
    // Without XDG_CONFIG_HOME, the file goes to .config below HOME.
    EXPECT_EQ(EinstellungsPfad(programm.pfad(), "kontorix.ntz"),
              konfig.datei(".config/kontorix/kontorix.ntz"));

    // The marker makes the copy portable.
    SchreibeDatei(programm.datei(kPortabelMarke), "");
    // Once the marker file exists, the settings file stays in the program folder.
    EXPECT_EQ(EinstellungsPfad(programm.pfad(), "kontorix.ini"), programm.datei("kontorix.ini"));

    // XDG_CONFIG_HOME needs no unset branch, since it was already removed above.
    if (vorherXdg) ::setenv("XDG_CONFIG_HOME", altXdg.c_str(), 1);
    if (vorherHome)
        ::setenv("HOME", altHome.c_str(), 1);
    else
        ::unsetenv("HOME");
}
