// The life of the open file as the user meets it in the main window: the save-changes question,
// Save and Save As, passwords, write-protected files, recent files, backup copies, the automatic
// save and the start dialog.

#include "gui_testhilfen.h"

#include "data/dateisperre.h"
#include "data/verschluesselung.h"
#include "gui/app/seiten.h"
#include "gui/data/sicherungsdialoge.h"
#include "gui/shell/texte.h"

#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QMenuBar>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTest>

namespace kontorix::gui::test {
namespace {

class Dateileben : public HauptfensterTest {
protected:
    /// The recent entries as the "Datei" menu shows them.
    [[nodiscard]] QStringList Zuletztmenue() const {
        QStringList texte;
        for (int i = 0; i < 4; ++i) {
            auto* a = fenster->findChild<QAction*>(QStringLiteral("ZuletztAction%1").arg(i));
            if (a && a->isVisible()) texte << a->text();
        }
        return texte;
    }
    static QByteArray Inhalt(const QString& pfad) {
        QFile f(pfad);
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }
};

TEST_F(Dateileben, GeaenderteNeueDateiFragtMitJaNeinUndAbbrechen) {
    struct Fall {
        const char* was;
        std::deque<int> antworten;
        QString speicherziel; // answer of the save-as dialog; empty = cancelled
        bool geschlossen;
        bool gespeichert;
    };
    const Fall faelle[] = {
        {"Ja speichert unter neuem Namen und schließt", {mrJa}, Pfad("ja.zkx"), true, true},
        {"Ja, aber Speichern unter abgebrochen: nichts geschieht", {mrJa}, QString(), false, false},
        {"Nein verwirft die Änderungen", {mrNein}, QString(), true, false},
        {"Abbrechen lässt alles, wie es ist", {mrAbbrechen}, QString(), false, false},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        Hauptfenster& w = Starten();
        Ausfuehren("DateiNewAction");
        ASSERT_TRUE(w.DateiOffen());
        EXPECT_FALSE(Datei().Geaendert());
        w.Daten().stammdaten.bezeichnung = "Urlaubskasse";
        Aendern(w.Daten());
        EXPECT_TRUE(Datei().Geaendert());
        EXPECT_EQ(S(w.windowTitle()), "Kontorix - [unbenannt]*");

        fragen.clear();
        dialoge.clear();
        antworten = f.antworten;
        if (!f.speicherziel.isEmpty()) naechsteDateien = {f.speicherziel};
        Ausfuehren("DateiCLoseAction");

        ASSERT_EQ(fragen.size(), 1u);
        const CheckMessageAnfrage& frage = fragen.front();
        EXPECT_EQ(S(frage.text), "Datei unbenannt wurde verändert. Soll die Datei gespeichert werden?");
        EXPECT_EQ(S(frage.titel), "Änderungen speichern");
        EXPECT_EQ(frage.typ, MeldungsTyp::Warnung);
        EXPECT_EQ(frage.knoepfe, knopf::Ja | knopf::Nein | knopf::Abbrechen);
        // Yes on an untitled file goes to Save As.
        EXPECT_EQ(dialoge.size(), f.antworten.front() == mrJa ? 1u : 0u);
        EXPECT_EQ(w.DateiOffen(), !f.geschlossen);
        EXPECT_EQ(Datei().Geaendert(), !f.geschlossen);
        EXPECT_EQ(Datei().Abgebrochen(), f.antworten.front() == mrJa && !f.gespeichert);
        EXPECT_EQ(QFileInfo::exists(Pfad("ja.zkx")), f.gespeichert);
        if (f.gespeichert) {
            Datenspeicher geladen;
            StilleRueckfragen still;
            ASSERT_EQ(DateiLaden(geladen, Pfad("ja.zkx").toStdString(), false, still), kGeladen);
            EXPECT_EQ(geladen.stammdaten.bezeichnung, "Urlaubskasse");
            QFile::remove(Pfad("ja.zkx"));
        }
        fenster.reset();
    }
}

TEST_F(Dateileben, NeinFragtInnerhalbDesBefehlsNichtNochEinmal) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    Aendern(w.Daten());
    antworten = {mrNein};
    naechsteDateien = {haus};
    Ausfuehren("DateiOpenAction");
    EXPECT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [.../haus.zkx]");
    // The open dialog remembers the folder of the chosen file.
    EXPECT_EQ(w.Daten().einstellungen.letztedir, S(QDir::toNativeSeparators(ordner.path())));
}

TEST_F(Dateileben, DateikennwortFalschDannRichtig) {
    const QString pfad = Pfad("geheim.zkx");
    DatenDatei(pfad, false, "Geheim", "sesam");
    Hauptfenster& w = Starten();
    QStringList gezeigt;
    BeimNaechstenDialog<KennwortDialog>([&](KennwortDialog* dlg) {
        auto* feld = dlg->findChild<QLineEdit*>(QStringLiteral("KennwortEdit"));
        auto* ok = dlg->findChild<QPushButton*>(QStringLiteral("OkBtn"));
        gezeigt << dlg->windowTitle();
        for (const char* versuch : {"falsch", "sesam"}) {
            feld->selectAll();
            QTest::keyClicks(feld, QString::fromLatin1(versuch));
            QTest::mouseClick(ok, Qt::LeftButton);
        }
    });
    ASSERT_TRUE(Datei().OeffnenPfad(pfad));
    EXPECT_TRUE(w.DateiOffen());
    EXPECT_EQ(S(gezeigt.join(QLatin1Char('|'))), "Kennwort-Abfrage");
    EXPECT_EQ(S(Fragetexte().join(QLatin1Char('|'))), "Kennwort falsch.\nEingabe wiederholen!");
    EXPECT_FALSE(w.Daten().schreibgeschuetzt);
}

TEST_F(Dateileben, AbgebrochenesDateikennwortOeffnetNichts) {
    const QString pfad = Pfad("geheim.zkx");
    DatenDatei(pfad, false, "Geheim", "sesam");
    Skript().Naechster<KennwortDialog>([](KennwortDialog& d) { d.reject(); });
    Hauptfenster& w = Starten();
    EXPECT_FALSE(Datei().OeffnenPfad(pfad));
    EXPECT_FALSE(w.DateiOffen());
    EXPECT_EQ(S(Fragetexte().join(QLatin1Char('|'))), "Öffnen der Datei abgebrochen!");
    EXPECT_EQ(S(w.windowTitle()), "Kontorix");
}

TEST_F(Dateileben, SchreibgeschuetztGeoeffnetVerweigertSpeichernUndAutosave) {
    const QString pfad = Pfad("geschuetzt.zkx");
    DatenDatei(pfad, false, "Geschützt", "", "lesen");
    const QByteArray vorher = Inhalt(pfad);
    Skript().Naechster<KennwortDialog>([](KennwortDialog& d) { d.SchreibgeschuetztOeffnen(); });
    Einstellungen("[Einstellungen]\r\nAutosave=1\r\n");
    Hauptfenster& w = Starten({pfad});
    ASSERT_TRUE(w.DateiOffen());
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [.../geschuetzt.zkx] (Schreibgeschützt)");
    EXPECT_FALSE(w.Aktion(QStringLiteral("DateiSaveAction"))->isEnabled());
    EXPECT_TRUE(Datei().KeineAbfrage());

    // Even when a window marks it modified: no question on closing, no automatic save, no save
    // under its own name.
    Datei().GeaendertSetzen(true);
    Datei().AutosaveAusfuehren();
    EXPECT_TRUE(fragen.empty());
    EXPECT_FALSE(Datei().Speichern());
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(fragen.front().text), "Datei ist schreibgeschützt, wählen Sie einen anderen Dateinamen.");
    EXPECT_EQ(Inhalt(pfad), vorher);
    EXPECT_TRUE(Datei().Geaendert());

    // Under another name it is the user's own copy.
    naechsteDateien = {Pfad("kopie.zkx")};
    EXPECT_TRUE(Datei().SpeichernUnter());
    EXPECT_FALSE(w.Daten().schreibgeschuetzt);
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [.../kopie.zkx]");
    EXPECT_TRUE(w.Aktion(QStringLiteral("DateiSaveAction"))->isEnabled());
}

// While a file is open the window holds it against other writers, and a file another program saved
// behind its back is not saved over. One that another writer holds opens write-protected.
TEST_F(Dateileben, OffeneDateiIstGesperrtUndWirdNichtFremdUeberschrieben) {
    const QString pfad = Pfad("a.zkx");
    DatenDatei(pfad, false, "A");
    Hauptfenster& w = Starten({pfad});
    ASSERT_TRUE(w.DateiOffen());
    EXPECT_EQ(DateiSperren(StdPfad(pfad), 0).stand, SperrErgebnis::Stand::Belegt);

    DatenDatei(pfad, false, "von anderswo");
    const QByteArray fremd = Inhalt(pfad);
    Datei().GeaendertSetzen(true);
    Skript().Naechster<FremdGeaendertDialog>([](FremdGeaendertDialog& d) { d.reject(); });
    EXPECT_FALSE(Datei().Speichern());
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(Inhalt(pfad), fremd);
    EXPECT_TRUE(Datei().Geaendert());

    antworten = {mrNein};
    Ausfuehren("DateiCLoseAction");
    ASSERT_FALSE(w.DateiOffen());
    SperrErgebnis andere = DateiSperren(StdPfad(pfad), 0);
    ASSERT_EQ(andere.stand, SperrErgebnis::Stand::Genommen) << "closing lets go";

    fragen.clear();
    ASSERT_TRUE(Datei().OeffnenPfad(pfad, true, false));
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_NE(S(fragen.front().text).find("wird gerade von"), std::string::npos);
    EXPECT_TRUE(w.Daten().schreibgeschuetzt);
    EXPECT_FALSE(w.Aktion(QStringLiteral("DateiSaveAction"))->isEnabled());
}

// A sync client or another computer changed the file behind the program's back: before it saves,
// the program asks, and each way keeps what the user chose.
TEST_F(Dateileben, AnderswoGeaenderteDateiFragtVorDemSpeichern) {
    using Wahl = FremdGeaendertDialog::Wahl;
    struct Fall {
        const char* name;
        Wahl wahl;
        std::deque<int> antworten; // for the question after "Neu laden"
        bool gespeichert;
        bool eigenerStand; // our change is what the window shows afterwards, not the state on disk
        bool fremdBleibt;
    };
    const Fall faelle[] = {
        {"abbrechen", Wahl::Abbrechen, {}, false, true, true},
        {"überschreiben", Wahl::Ueberschreiben, {}, true, true, false},
        {"als Kopie", Wahl::AlsKopie, {}, true, true, true},
        {"neu laden", Wahl::NeuLaden, {mrOk}, false, false, true},
    };
    const QString pfad = Pfad("haus.zkx");
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        QFile::remove(Pfad("kopie.zkx"));
        DatenDatei(pfad, false, "Haus");
        Hauptfenster& w = Starten({pfad});
        ASSERT_TRUE(w.DateiOffen());
        const std::string aufDerPlatte = w.Daten().stammdaten.kopfzeile3;
        w.Daten().stammdaten.kopfzeile3 = "geändert";
        w.Daten().Aenderungsmeldung("Kopfzeile");

        DatenDatei(pfad, false, "Haus"); // the same file, written again elsewhere
        const QByteArray fremd = Inhalt(pfad);
        QString gezeigt;
        Skript().Naechster<FremdGeaendertDialog>([&](FremdGeaendertDialog& d) {
            gezeigt = d.findChild<QLabel*>(QStringLiteral("Text"))->text();
            d.Waehlen(f.wahl);
        });
        naechsteDateien = {Pfad("kopie.zkx")};
        fragen.clear();
        antworten = f.antworten;
        EXPECT_EQ(Datei().Speichern(), f.gespeichert);
        EXPECT_TRUE(gezeigt.contains(QStringLiteral("von einem anderen Programm geändert"))) << S(gezeigt);
        EXPECT_TRUE(gezeigt.contains(QDir::toNativeSeparators(pfad))) << S(gezeigt);
        EXPECT_EQ(Inhalt(pfad) == fremd, f.fremdBleibt);
        EXPECT_EQ(w.Daten().stammdaten.kopfzeile3, f.eigenerStand ? "geändert" : aufDerPlatte);
        EXPECT_EQ(Datei().Geaendert(), f.wahl == Wahl::Abbrechen);
        if (f.wahl == Wahl::AlsKopie) {
            EXPECT_EQ(Datei().Dateiname(), Pfad("kopie.zkx"));
            EXPECT_TRUE(QFileInfo::exists(Pfad("kopie.zkx")));
        }
        if (f.wahl == Wahl::NeuLaden) {
            // our change is kept in a copy beside the file, which the message names
            ASSERT_EQ(fragen.size(), 1u);
            EXPECT_TRUE(fragen.front().text.contains(QStringLiteral("eigene Änderungen")))
                << S(fragen.front().text);
            const QStringList kopien =
                QDir(QFileInfo(pfad).path()).entryList({QStringLiteral("haus eigene Änderungen *.zkx")});
            ASSERT_EQ(kopien.size(), 1);
            Datenspeicher eigene;
            StilleRueckfragen still;
            ASSERT_EQ(
                DateiLaden(eigene, StdPfad(QFileInfo(pfad).dir().filePath(kopien.front())), false, still),
                kGeladen);
            EXPECT_EQ(eigene.stammdaten.kopfzeile3, "geändert");
            QFile::remove(QFileInfo(pfad).dir().filePath(kopien.front()));
        } else {
            EXPECT_TRUE(fragen.empty()) << S(Fragetexte().join(QLatin1Char('|')));
        }
        fenster.reset();
    }
}

// A wrong password for an encrypted file costs the open file nothing.
TEST_F(Dateileben, FalschesKennwortLaesstDieOffeneDateiOffen) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    const QString geheim = Pfad("geheim.zkx");
    {
        Datenspeicher dm;
        dm.NeuerDatenbestand(false);
        dm.schluessel = Dateischluessel::Neu("richtig-lang");
        ASSERT_TRUE(DateiSpeichern(dm, StdPfad(geheim)).erfolg);
    }
    Hauptfenster& w = Starten({haus});
    ASSERT_TRUE(w.DateiOffen());
    Aendern(w.Daten());
    const QString titel = w.windowTitle();
    BeimNaechstenDialog<KennwortDialog>([&](KennwortDialog* dlg) {
        QTest::keyClicks(dlg->findChild<QLineEdit*>(QStringLiteral("KennwortEdit")),
                         QStringLiteral("falsch"));
        QTest::mouseClick(dlg->findChild<QPushButton*>(QStringLiteral("OkBtn")), Qt::LeftButton);
        dlg->reject();
    });
    antworten = {mrNein}; // do not save the changes first
    EXPECT_FALSE(Datei().OeffnenPfad(geheim));
    EXPECT_TRUE(w.DateiOffen());
    EXPECT_EQ(w.windowTitle(), titel);
    EXPECT_EQ(w.Daten().stammdaten.bezeichnung, "Haushalt");
    EXPECT_TRUE(w.Dok().Geaendert());
    EXPECT_TRUE(w.Dok().KannRueckgaengig());
    EXPECT_EQ(DateiSperren(StdPfad(haus), 0).stand, SperrErgebnis::Stand::Belegt);
    EXPECT_EQ(DateiSperren(StdPfad(geheim), 0).stand, SperrErgebnis::Stand::Genommen);
}

// Typed but unsaved changes survive a crash: the next opening offers them with the number of bookings
// they touch. (The document of a window that ends without closing leaves its recovery file as a crash
// does; the core tests kill a real process.)
TEST_F(Dateileben, NachEinemAbsturzWerdenDieAenderungenAngeboten) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    for (const int antwort : {mrNein, mrJa}) {
        SCOPED_TRACE(antwort);
        {
            Hauptfenster& w = Starten({haus});
            ASSERT_TRUE(w.DateiOffen());
            w.Daten().stammdaten.kopfzeile3 = "nicht gespeichert";
            w.Daten().Aenderungsmeldung("Kopfzeile");
            fenster.reset(); // gone without closing the file
        }
        fragen.clear();
        antworten = {antwort};
        Hauptfenster& w = Starten({haus});
        ASSERT_TRUE(w.DateiOffen());
        ASSERT_EQ(fragen.size(), 1u) << S(Fragetexte().join(QLatin1Char('|')));
        EXPECT_TRUE(fragen.front().text.contains(
            QStringLiteral("Änderungsschritte: 1\nDavon betroffene Buchungen: 0")))
            << S(fragen.front().text);
        EXPECT_EQ(w.Daten().stammdaten.kopfzeile3 == "nicht gespeichert", antwort == mrJa);
        EXPECT_EQ(w.Dok().Geaendert(), antwort == mrJa);
        EXPECT_EQ(S(w.windowTitle()).ends_with("*"), antwort == mrJa) << S(w.windowTitle());
    }
    // Saved and closed normally: nothing is offered.
    ASSERT_TRUE(Datei().Speichern());
    ASSERT_TRUE(Datei().Schliessen());
    fragen.clear();
    Starten({haus});
    EXPECT_TRUE(fragen.empty()) << S(Fragetexte().join(QLatin1Char('|')));
}

TEST_F(Dateileben, KonfliktkopienWerdenBeimOeffnenGenannt) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    DatenDatei(Pfad("haus.sync-conflict-20260315-101500-ABCDEFG.zkx"), false, "Haushalt");
    Hauptfenster& w = Starten();
    ASSERT_TRUE(Datei().OeffnenPfad(haus));
    EXPECT_TRUE(w.DateiOffen());
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen.front().typ, MeldungsTyp::Warnung);
    EXPECT_TRUE(
        fragen.front().text.contains(QStringLiteral("haus.sync-conflict-20260315-101500-ABCDEFG.zkx")))
        << S(fragen.front().text);
}

TEST_F(Dateileben, ZuletztHoechstensVierEindeutigOhneGeloeschte) {
    QStringList pfade;
    for (const char* name : {"a.zkx", "b.zkx", "c.zkx", "d.zkx", "e.zkx"}) {
        pfade << Pfad(name);
        DatenDatei(pfade.back());
    }
    auto nativ = [&](int i) { return QDir::toNativeSeparators(pfade[i]); };
    Starten();
    for (int i : {0, 1, 2, 3, 4, 2})
        ASSERT_TRUE(Datei().OeffnenPfad(pfade[i]));
    EXPECT_EQ(Zuletztmenue(), (QStringList{nativ(2), nativ(4), nativ(3), nativ(1)}));

    // Chosen after its file was deleted: reported and gone from the list.
    ASSERT_TRUE(QFile::remove(pfade[4]));
    fenster->findChild<QAction*>(QStringLiteral("ZuletztAction1"))->trigger();
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(S(fragen.front().text), "Datei " + S(nativ(4)) + " nicht gefunden.");
    EXPECT_EQ(Zuletztmenue(), (QStringList{nativ(2), nativ(3), nativ(1)}));
    EXPECT_TRUE(fenster->DateiOffen()) << "the open file stays open";

    // Written at the end, read at the next start without the files deleted meanwhile.
    ASSERT_TRUE(fenster->close());
    ASSERT_TRUE(QFile::remove(pfade[3]));
    Starten();
    EXPECT_EQ(Zuletztmenue(), (QStringList{nativ(2), nativ(1)}));
    const IniDatei ini(Pfad("test.ini").toStdString());
    EXPECT_EQ(ini.Schluessel("RecentFiles").size(), 3u);
}

TEST_F(Dateileben, SicherheitskopieLaesstNameUndAenderungUnberuehrt) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    Hauptfenster& w = Starten({haus});
    w.Daten().stammdaten.bezeichnung = "geändert";
    Aendern(w.Daten());
    const std::vector<std::string> zuletzt = Datei().Zuletzt();

    naechsteDateien = {Pfad("sicherung/haus.zk_")};
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("sicherung")));
    Ausfuehren("DateiSicherKopieAction");
    ASSERT_EQ(dialoge.size(), 1u);
    EXPECT_EQ(S(dialoge.front().vorschlag), "haus");
    EXPECT_EQ(S(dialoge.front().endung), "zk_");
    EXPECT_EQ(S(dialoge.front().filter), "ZKX-Sicherheitskopie (*.zk_)");

    EXPECT_EQ(S(Datei().Dateiname()), S(haus));
    EXPECT_TRUE(Datei().Geaendert());
    EXPECT_EQ(Datei().Zuletzt(), zuletzt);
    EXPECT_EQ(w.Daten().einstellungen.kopiepfad, S(QDir::toNativeSeparators(Pfad("sicherung"))));

    // The copy holds the whole store and opens as an untitled file.
    fragen.clear();
    antworten = {mrNein, mrNein};
    ASSERT_TRUE(Datei().OeffnenPfad(Pfad("sicherung/haus.zk_")));
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(S(fragen[1].text),
              S(QDir::toNativeSeparators(Pfad("sicherung/haus.zk_"))) +
                  "\n\nDie Datei  ist eine Sicherheitskopie.\n\nSoll die Datei sofort unter einem "
                  "neuen Namen gespeichert werden?");
    EXPECT_EQ(w.Daten().stammdaten.bezeichnung, "geändert");
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [unbenannt]");
    dialoge.clear();
    Ausfuehren("DateiSaveAction");
    ASSERT_EQ(dialoge.size(), 1u) << "an untitled file is saved under a new name";
    EXPECT_EQ(dialoge.front().art, DateiDialogAnfrage::Art::Speichern);
}

TEST_F(Dateileben, BeschaedigteDateiNenntNameUndGrund) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    const QByteArray ganz = Inhalt(haus);
    {
        // A copy cut off in the middle: the header reads, the body ends too early.
        QFile f(haus);
        ASSERT_TRUE(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
        f.write(ganz.left(ganz.size() * 2 / 3));
    }
    Hauptfenster& w = Starten();
    EXPECT_FALSE(Datei().OeffnenPfad(haus));
    EXPECT_FALSE(w.DateiOffen());
    ASSERT_EQ(fragen.size(), 1u) << "a damaged file never opens in silence";
    EXPECT_EQ(fragen.front().typ, MeldungsTyp::Fehler);
    const std::string text = S(fragen.front().text);
    EXPECT_NE(text.find(S(haus)), std::string::npos) << text;
    EXPECT_NE(text.find("beschädigt"), std::string::npos) << text;
    EXPECT_NE(text.find("endet vorzeitig"), std::string::npos) << text;
}

// A file that cannot be read costs nothing: the file that was open stays open, with its name, its
// unsaved changes and its windows, whatever is wrong with the other one.
TEST_F(Dateileben, BeschaedigteDateiLaesstDieOffeneDateiOffen) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    const QByteArray ganz = Inhalt(haus);
    struct Fall {
        const char* name;
        QByteArray inhalt;
        const char* meldungTeil;
    };
    const Fall faelle[] = {
        {"abgeschnitten.zkx", ganz.left(ganz.size() * 2 / 3), "beschädigt"},
        {"leer.zkx", QByteArray(), ""},
        {"fremd.zkx", QByteArray("Dies ist keine Datei von Kontorix.\n").repeated(20), ""},
    };
    Hauptfenster& w = Starten();
    ASSERT_TRUE(Datei().OeffnenPfad(haus));
    Aendern(w.Daten()); // unsaved changes that must not be lost by the failed open
    const QString titel = w.windowTitle();
    ASSERT_TRUE(titel.contains(QLatin1Char('*')));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.name);
        const QString pfad = Pfad(f.name);
        {
            QFile datei(pfad);
            ASSERT_TRUE(datei.open(QIODevice::WriteOnly | QIODevice::Truncate));
            datei.write(f.inhalt);
        }
        fragen.clear();
        antworten = {mrNein}; // "save the changes first?" - no, and the file that fails to open ...
        EXPECT_FALSE(Datei().OeffnenPfad(pfad));
        ASSERT_FALSE(fragen.empty());
        EXPECT_EQ(fragen.back().typ, MeldungsTyp::Fehler) << S(fragen.back().text);
        EXPECT_TRUE(fragen.back().text.contains(QString::fromUtf8(f.meldungTeil))) << S(fragen.back().text);
        // ... leaves the open one as it was.
        EXPECT_TRUE(w.DateiOffen());
        EXPECT_EQ(w.windowTitle(), titel);
        EXPECT_EQ(w.Daten().stammdaten.bezeichnung, "Haushalt");
        EXPECT_TRUE(w.Dok().Geaendert());
        EXPECT_TRUE(w.Seiten()->isVisible());
    }
}

TEST_F(Dateileben, DateidialogeBeginnenBeiDerDateiSonstZuletztSonstInDenDokumenten) {
    // "Letzte Dir" still holds the old default, the program's folder: no place to start in.
    const QString programm = QCoreApplication::applicationDirPath();
    Einstellungen(("[Hauptfenster]\r\nLetzte Dir=" + S(QDir::toNativeSeparators(programm)) + "\r\n").c_str());
    Hauptfenster& w = Starten();
    Ausfuehren("DateiOpenAction");
    ASSERT_EQ(dialoge.size(), 1u);
    const QString dokumente = dialoge.back().verzeichnis;
    EXPECT_NE(QDir(dokumente), QDir(programm));
    EXPECT_TRUE(QFileInfo(dokumente).isDir()) << S(dokumente);

    // With a file open every dialog starts in its folder, the PDF of a printout as well.
    ASSERT_TRUE(QDir(ordner.path()).mkdir(QStringLiteral("daten")));
    const QString haus = Pfad("daten/haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    ASSERT_TRUE(Datei().OeffnenPfad(haus));
    ASSERT_TRUE(w.DateiOffen());
    Ausfuehren("DateiOpenAction");
    Ausfuehren("DateiSaveAsAction");
    DateiDialogAnfrage pdf;
    pdf.art = DateiDialogAnfrage::Art::Speichern;
    pdf.titel = QStringLiteral("Als PDF speichern");
    DateiDialogZeigen(&w, pdf);
    ASSERT_EQ(dialoge.size(), 4u);
    for (std::size_t i = 1; i < 4; ++i)
        EXPECT_EQ(QDir(dialoge[i].verzeichnis), QDir(Pfad("daten"))) << i;

    // Without a file: the folder used last.
    naechsteDateien = {Pfad("haus2.zkx")};
    Ausfuehren("DateiSaveAsAction");
    Ausfuehren("DateiCLoseAction");
    Ausfuehren("DateiOpenAction");
    EXPECT_EQ(QDir(dialoge.back().verzeichnis), QDir(ordner.path()));
}

TEST_F(Dateileben, AutosaveNurFuerBenannteBeschreibbareGeaenderteDatei) {
    Einstellungen("[Einstellungen]\r\nAutosave=1\r\n");
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "vorher");
    Hauptfenster& w = Starten();
    EXPECT_TRUE(Datei().AutosaveTimer().isActive());
    EXPECT_EQ(Datei().AutosaveTimer().interval(), 300000);

    // Untitled and modified: nothing is written and no dialog is shown.
    Ausfuehren("DateiNewAction");
    Aendern(w.Daten());
    Datei().AutosaveAusfuehren();
    EXPECT_TRUE(dialoge.empty());
    EXPECT_TRUE(Datei().Geaendert());
    Datei().GeaendertSetzen(false);

    // Named, unchanged: nothing; named and modified: saved.
    ASSERT_TRUE(Datei().OeffnenPfad(haus));
    const QByteArray vorher = Inhalt(haus);
    Datei().AutosaveAusfuehren();
    EXPECT_EQ(Inhalt(haus), vorher);
    w.Daten().stammdaten.bezeichnung = "nachher";
    Aendern(w.Daten());
    Datei().AutosaveAusfuehren();
    EXPECT_FALSE(Datei().Geaendert());
    Datenspeicher geladen;
    StilleRueckfragen still;
    ASSERT_EQ(DateiLaden(geladen, haus.toStdString(), false, still), kGeladen);
    EXPECT_EQ(geladen.stammdaten.bezeichnung, "nachher");
    EXPECT_TRUE(fragen.empty());
}

TEST_F(Dateileben, WillkommenWaehltUndKannAbgeschaltetWerden) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    Einstellungen(("[Hauptfenster]\r\nLetzte Datei=" + haus.toStdString() + "\r\n").c_str());
    willkommenAntwort = {WillkommenDialog::Wahl::Letzte, true};
    Hauptfenster& w = Starten();
    ASSERT_TRUE(w.StartdialogGeplant());
    w.StartdialogZeigen();
    ASSERT_EQ(willkommen.size(), 1u);
    EXPECT_EQ(S(willkommen.front()), S(haus));
    EXPECT_TRUE(w.DateiOffen());
    EXPECT_FALSE(w.Daten().einstellungen.beginnassistent);
    ASSERT_TRUE(w.close());
    const IniDatei ini(Pfad("test.ini").toStdString());
    EXPECT_FALSE(ini.LeseWahr("Hauptfenster", "BeginnAssistent", true));

    // Switched off: the next start offers nothing.
    EXPECT_FALSE(Starten().StartdialogGeplant());
}

TEST_F(Dateileben, DateiAufDerBefehlszeileOhneWillkommen) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Haushalt");
    Hauptfenster& w = Starten({haus});
    EXPECT_TRUE(w.DateiOffen());
    EXPECT_FALSE(w.StartdialogGeplant());
}

} // namespace
} // namespace kontorix::gui::test

namespace kontorix::gui::test {
namespace {

// Every save keeps the version it replaces; "Sicherung wiederherstellen" lists them and opens the
// chosen one as an untitled file, the open one untouched on disk.
TEST_F(Dateileben, SicherungWiederherstellenOeffnetUnbenannt) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Erste Fassung");
    Hauptfenster& w = Starten({haus});
    w.Daten().stammdaten.bezeichnung = "Zweite Fassung";
    Aendern(w.Daten());
    Ausfuehren("DateiSaveAction");
    const QByteArray gespeichert = Inhalt(haus);

    bool gezeigt = false;
    Skript().Naechster<SicherungWaehlenDialog>([&](SicherungWaehlenDialog& d) {
        gezeigt = true;
        ASSERT_EQ(d.Liste()->rowCount(), 1);
        EXPECT_FALSE(d.Liste()->item(0, 0)->text().isEmpty());
        d.Liste()->selectRow(0);
        d.accept();
    });
    fragen.clear();
    antworten = {mrNein}; // not saved under a new name at once
    Ausfuehren("DateiSicherungAction");
    EXPECT_TRUE(gezeigt);
    EXPECT_EQ(w.Daten().stammdaten.bezeichnung, "Erste Fassung");
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [unbenannt]");
    EXPECT_EQ(Inhalt(haus), gespeichert) << "the open file stays as it was saved";
}

// "Datei verschlüsseln" refuses a short or mistyped password, then seals the file at once; the same
// command on the sealed file saves it plain again.
TEST_F(Dateileben, DateiVerschluesselnUndAufheben) {
    const QString haus = Pfad("haus.zkx");
    DatenDatei(haus, false, "Geheimhaushalt");
    Hauptfenster& w = Starten({haus});
    int versuche = 0;
    Skript().Naechster<VerschluesselnDialog>([&](VerschluesselnDialog& d) {
        for (const auto& [erstes, zweites] : std::vector<std::pair<QString, QString>>{
                 {QStringLiteral("kurz"), QStringLiteral("kurz")},
                 {QStringLiteral("Apfelbaum 2026"), QStringLiteral("Apfelbaum 2025")},
                 {QStringLiteral("Apfelbaum 2026"), QStringLiteral("Apfelbaum 2026")}}) {
            d.Eingeben(erstes, zweites);
            ++versuche;
            d.OkBtnClick();
            if (d.result() == QDialog::Accepted) break;
        }
    });
    fragen.clear();
    Ausfuehren("DateiVerschluesselnAction");
    EXPECT_EQ(versuche, 3);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(S(fragen[0].text), "Das Kennwort muss mindestens 8 Zeichen lang sein.");
    EXPECT_EQ(S(fragen[1].text), "Die beiden Kennwörter stimmen nicht überein.");
    EXPECT_TRUE(Inhalt(haus).startsWith("\x89KXCRYPT"));
    EXPECT_FALSE(Inhalt(haus).contains("Geheimhaushalt"));
    EXPECT_FALSE(Datei().Geaendert());

    fragen.clear();
    antworten = {mrJa};
    Ausfuehren("DateiVerschluesselnAction");
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_TRUE(Inhalt(haus).contains("Geheimhaushalt"));
    EXPECT_EQ(w.Daten().schluessel, nullptr);
}

} // namespace
} // namespace kontorix::gui::test
