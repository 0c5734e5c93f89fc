// The rules of the file menu: title, shortened path, recent files, automatic save, command states.

#include "data/neudatei_vorgaben.h"
#include "shell/dateimenue.h"
#include "testhilfen.h"

#include <gtest/gtest.h>

#include <set>

namespace kontorix {
namespace {

// The path is cut to 24 characters by replacing leading folders with "..." and keeping as many
// trailing folders as fit. ".../finanzen/2024/x.zkx" has 23 characters and fits. The file name
// always stays whole, and the umlaut case is exactly 24 characters.
TEST(PfadKuerzen, VordereOrdnerWeichenDemDateinamen) {
    struct Fall {
        const char* pfad;
        char trenner;
        const char* erwartet;
    };
    const Fall faelle[] = {
        {"/home/anna/haus.zkx", '/', "/home/anna/haus.zkx"},             // fits as it is
        {"/home/anna/finanzen/2024/haus.zkx", '/', ".../2024/haus.zkx"}, // ".../finanzen/..." has 26
        {"/home/anna/finanzen/2024/x.zkx", '/', ".../finanzen/2024/x.zkx"},
        {"C:\\Daten\\Finanzen\\Haushalt 2024.zkx", '\\', "...\\Haushalt 2024.zkx"},
        {"/a/ein-sehr-langer-dateiname-2024.zkx", '/',
         ".../ein-sehr-langer-dateiname-2024.zkx"}, // name kept whole
        {"nur-ein-sehr-langer-dateiname.zkx", '/', "nur-ein-sehr-langer-dateiname.zkx"},
        {"/home/jörg/müll/ärger/größe.zkx", '/', ".../müll/ärger/größe.zkx"}, // characters, not bytes
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(PfadKuerzen(f.pfad, 24, f.trenner), f.erwartet) << f.pfad;
}

TEST(Titel, NachZustandDerDatei) {
    struct Fall {
        const char* was;
        Titelangaben a;
        const char* fenster;
        const char* status;
    };
    auto angaben = [](bool offen, bool unbenannt, const char* pfad, const char* abk, bool schutz,
                      bool geaendert, bool klein = false) {
        Titelangaben a;
        a.dateiOffen = offen;
        a.unbenannt = unbenannt;
        a.pfad = pfad;
        a.abkuerzung = abk;
        a.bezeichnung = "Haushalt 2026";
        a.schreibgeschuetzt = schutz;
        a.geaendert = geaendert;
        a.kleinschreiben = klein;
        return a;
    };
    // With no open file only the program name shows, even with an abbreviation set. A non-empty
    // abbreviation is inserted, a change adds '*', a named file also fills the status,
    // kleinschreiben lowercases the path and write protection appends a note.
    const Fall faelle[] = {
        {"ohne Datei", angaben(false, true, "", "HH", false, false), "Kontorix", ""},
        {"unbenannt", angaben(true, true, "", "", false, false), "Kontorix - [unbenannt]", ""},
        {"unbenannt geändert", angaben(true, true, "", "HH26", false, true), "Kontorix - HH26 - [unbenannt]*",
         ""},
        {"benannt", angaben(true, false, "/d/Haus.zkx", "HH26", false, false),
         "Kontorix - HH26 - [/d/Haus.zkx]", "Haushalt 2026"},
        {"klein wie unter Windows", angaben(true, false, "C:\\Haus.ZKX", "", false, false, true),
         "Kontorix - [c:\\haus.zkx]", "Haushalt 2026"},
        {"schreibgeschützt", angaben(true, false, "/d/haus.zkx", "", true, false),
         "Kontorix - [/d/haus.zkx] (Schreibgeschützt)", "Haushalt 2026"},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        const Titel t = TitelBilden(f.a);
        EXPECT_EQ(t.fenster, f.fenster);
        EXPECT_EQ(t.status, f.status);
    }
}

// New paths go to the front and a repeated path moves up instead of doubling. At most four are
// kept, the oldest is dropped, and an empty path is ignored.
TEST(Zuletzt, HoechstensVierJederPfadEinmalNeuesteOben) {
    std::vector<std::string> liste;
    for (const char* p : {"a", "b", "c", "d", "e"})
        ZuletztOben(liste, p);
    EXPECT_EQ(liste, (std::vector<std::string>{"e", "d", "c", "b"}));
    ZuletztOben(liste, "c");
    EXPECT_EQ(liste, (std::vector<std::string>{"c", "e", "d", "b"}));
    ZuletztEntfernen(liste, "e");
    ZuletztOben(liste, "");
    EXPECT_EQ(liste, (std::vector<std::string>{"c", "d", "b"}));
}

TEST(Zuletzt, LesenLaesstFehlendeWegUndSchreibenErsetztDenAbschnitt) {
    IniDatei ini;
    // Holds a path that no longer exists (File0), a duplicate, and a gap at File6 before File7.
    // The [Andere] section must survive the rewrite.
    ini.TextSetzen(
        "[RecentFiles]\r\nFile0=/x/weg.zkx\r\nFile1=/x/a.zkx\r\nFile2=/x/a.zkx\r\nFile3=/x/b.zkx\r\n"
        "File4=/x/c.zkx\r\nFile5=/x/d.zkx\r\nFile7=/x/hinter-der-luecke.zkx\r\n[Andere]\r\nK=1\r\n");
    const std::set<std::string> vorhanden = {"/x/a.zkx", "/x/b.zkx", "/x/c.zkx", "/x/d.zkx",
                                             "/x/hinter-der-luecke.zkx"};
    // The callback decides existence. The result keeps a, b, c and d: weg and the second a are
    // dropped, and the path behind the gap is not included.
    const auto liste = ZuletztLesen(ini, [&](const std::string& p) { return vorhanden.count(p) > 0; });
    EXPECT_EQ(liste, (std::vector<std::string>{"/x/a.zkx", "/x/b.zkx", "/x/c.zkx", "/x/d.zkx"}));

    // Writing replaces the whole section, so only File0 remains.
    ZuletztSchreiben(ini, {"/y/neu.zkx"});
    EXPECT_EQ(ini.Schluessel(kZuletztAbschnitt), (std::vector<std::string>{"File0"}));
    EXPECT_EQ(ini.LeseText(kZuletztAbschnitt, "File0", ""), "/y/neu.zkx");
    EXPECT_EQ(ini.LeseGanz("Andere", "K", 0), 1);
}

TEST(Autosave, NurBenanntBeschreibbarUndGeaendert) {
    struct Fall {
        Dateizustand z;
        bool faellig;
    };
    // The fields are, in order, offen, unbenannt, geaendert and schreibgeschuetzt. Saving is due
    // only when the file is open, named, changed and not write-protected.
    const Fall faelle[] = {
        {{true, false, true, false}, true},   {{true, true, true, false}, false}, // untitled
        {{true, false, false, false}, false},                                     // unchanged
        {{true, false, true, true}, false},                                       // write-protected
        {{false, false, true, false}, false},                                     // no file
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(AutosaveFaellig(f.z), f.faellig)
            << f.z.offen << f.z.unbenannt << f.z.geaendert << f.z.schreibgeschuetzt;
}

TEST(Aenderungsfrage, NurFuerGeaenderteDateiOhneSperre) {
    // A changed open file is asked about, named or not, unless the second argument is true.
    // Unchanged or closed files are never asked about.
    EXPECT_TRUE(AenderungsfrageNoetig({true, true, true, false}, false));
    EXPECT_FALSE(AenderungsfrageNoetig({true, true, true, true}, true)); // write-protected: keineAbfrage
    EXPECT_FALSE(AenderungsfrageNoetig({true, false, false, false}, false));
    EXPECT_FALSE(AenderungsfrageNoetig({false, true, true, false}, false));
}

TEST(Aktionen, FreigabeNachZustand) {
    using B = Aktionsbindung;
    struct Fall {
        B b;
        bool offen, schutz, mwst;
        Freigabe erwartet;
    };
    // Immer always gives {true, true}. Datei needs an open file for the first field, and Schreiben
    // also needs no write protection. Mwst gives {false, false} unless a file is open and VAT is
    // on.
    const Fall faelle[] = {
        {B::Immer, false, false, false, {true, true}},    {B::Datei, false, false, false, {false, true}},
        {B::Datei, true, true, false, {true, true}},      {B::Schreiben, true, true, false, {false, true}},
        {B::Schreiben, true, false, false, {true, true}}, {B::Mwst, true, false, false, {false, false}},
        {B::Mwst, true, true, true, {true, true}},        {B::Mwst, false, false, true, {false, false}},
    };
    for (const Fall& f : faelle)
        EXPECT_EQ(AktionsFreigabe(f.b, f.offen, f.schutz, f.mwst), f.erwartet)
            << static_cast<int>(f.b) << f.offen << f.schutz << f.mwst;
}

TEST(Beispielrahmen, NurFuerNeueDateiOhneKontenUndOhneMwst) {
    // Offered only with zero accounts, no VAT and an existing framework file. The third argument
    // does not change the outcome in these cases.
    EXPECT_TRUE(BeispielrahmenAnbieten(0, false, false, true));
    EXPECT_TRUE(BeispielrahmenAnbieten(0, false, true, true));
    EXPECT_FALSE(BeispielrahmenAnbieten(1, false, false, true));  // the user made an account
    EXPECT_FALSE(BeispielrahmenAnbieten(0, false, false, false)); // no framework file
    EXPECT_FALSE(BeispielrahmenAnbieten(4, true, false, true));   // VAT: never
    EXPECT_FALSE(BeispielrahmenAnbieten(2, true, true, true));
}

TEST(Dialogordner, DateiordnerDannZuletztDannDokumenteNieDasProgramm) {
    const std::set<std::string> da = {"/home/anna/Finanzen", "/media/stick", "/opt/kontorix"};
    auto vorhanden = [&](const std::string& p) { return da.count(p) > 0; };
    struct Fall {
        const char* datei;
        const char* zuletzt;
        const char* erwartet;
    };
    // Order of preference: the open file's folder, then the last folder (trailing separator cut)
    // if it exists, then the documents folder. The program folder is never returned, although it
    // exists.
    for (const Fall& f : {
             Fall{"/home/anna/Finanzen", "/media/stick",
                  "/home/anna/Finanzen"},                            // the open file's folder first
             Fall{"", "/media/stick", "/media/stick"},               // no file open: the last one
             Fall{"", "/media/stick/", "/media/stick"},              // with a trailing separator
             Fall{"/home/anna/weg", "/media/stick", "/media/stick"}, // a folder that is gone
             Fall{"", "/opt/kontorix", "/home/anna/Dokumente"},      // the old default: the program's
             Fall{"/opt/kontorix/", "", "/home/anna/Dokumente"},
             Fall{"", "", "/home/anna/Dokumente"},
         })
        EXPECT_EQ(DialogStartordner(f.datei, f.zuletzt, "/home/anna/Dokumente", "/opt/kontorix", vorhanden),
                  f.erwartet)
            << f.datei << " | " << f.zuletzt;
}

TEST(Datenverzeichnis, ErsterOrtMitBeispielkontenrahmen) {
    test::TempOrdner leer, mitRahmen;
    // Only the presence of the chart file counts, not its content. Empty candidates are skipped,
    // with no match the first candidate is returned, and an empty list gives "".
    test::SchreibeDatei(mitRahmen.datei(kKontenrahmenDatei), std::string(4, '\0'));
    EXPECT_EQ(DatenverzeichnisWaehlen({leer.pfad(), "", mitRahmen.pfad()}), mitRahmen.pfad());
    EXPECT_EQ(DatenverzeichnisWaehlen({leer.pfad(), leer.datei("fehlt")}), leer.pfad());
    EXPECT_EQ(DatenverzeichnisWaehlen({}), "");
}

} // namespace
} // namespace kontorix
