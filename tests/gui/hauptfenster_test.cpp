// The main window as the user meets it: its two states, its commands, the page control, the
// navigation tree, the settings file and opening and saving through the file menu.

#include "data/dateiformat.h"
#include "data/inidatei.h"
#include "data/kennwort.h"
#include "gui/app/aktionen.h"
#include "gui/app/hauptfenster.h"
#include "gui/app/navigationsbaum.h"
#include "gui/app/seiten.h"
#include "gui/app/willkommen.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/kennwortdialog.h"
#include "gui/data/neue_datei.h"
#include "gui/shell/dateidialog.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/hilfefenster.h"
#include "gui/shell/meldung.h"
#include "gui_testhilfen.h"

#include <QAbstractItemView>
#include <QAction>
#include <QApplication>
#include <QLabel>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QSplitter>
#include <QStatusBar>
#include <QTabBar>
#include <QTemporaryDir>
#include <QTest>
#include <QToolBar>
#include <QTreeWidgetItem>

#include <gtest/gtest.h>

#include <deque>
#include <memory>

namespace kontorix::gui {
namespace {

using test::MeldungenBeantworten;
using test::Skript;

// Turns a QString into a std::string, so that gtest's equality checks on text can compare it with
// string literals and print both sides readably when they differ.
std::string S(const QString& s) {
    return s.toStdString();
}

// Each test gets its own temporary folder, its own settings file inside it and a fresh main
// window, while the shared script answers every dialog the window opens during the test.
class HauptfensterTest : public ::testing::Test {
protected:
    void SetUp() override {
        // A fatal failure in SetUp makes gtest skip the test body, so no test ever runs without
        // its temporary folder.
        ASSERT_TRUE(ordner_.isValid());
        // Every message box text is appended to meldungen and answered with the next queued
        // button, or with Ok once the queue is empty. The check box is always reported unticked.
        // With antworten = {Cancel}, the first question gets Cancel and every later one gets Ok.
        MeldungenBeantworten([this](const MeldungsAnfrage& a) {
            meldungen.push_back(a.text);
            if (antworten.empty()) return MeldungsErgebnis{QMessageBox::Ok, false};
            const auto antwort = antworten.front();
            antworten.pop_front();
            return MeldungsErgebnis{antwort, false};
        });
        // Every file dialog request is recorded, and each one gets naechsteDatei as its answer.
        // That is an empty path until a test sets it, and the value is not used up, so the same
        // path answers every later dialog too.
        Skript().datei = [this](const DateiDialogAnfrage& a) {
            dialoge.push_back(a);
            return naechsteDatei;
        };
        // New starts the empty file; the start dialog is cancelled.
        Skript().Immer<NeueDateiDialog>([](NeueDateiDialog& d) { d.Starten(0); });
        // The welcome dialog gets a default-constructed answer.
        Skript().Immer<WillkommenDialog>([](WillkommenDialog& d) { d.Beantworten({}); });
    }
    // The window is destroyed while the fixture is still alive, so anything it does while closing
    // still reaches the handlers that capture this.
    void TearDown() override { fenster.reset(); }

    // Every path lives in the per-test temporary folder, so settings and data files from one test
    // never reach another.
    [[nodiscard]] QString Pfad(const QString& name) const { return ordner_.filePath(name); }

    // Writes the raw text of test.ini. It must be called before Starten, because Starten hands
    // this file to the window through --settings. Sections and keys use the
    // "[Abschnitt]\r\nSchluessel=Wert" form.
    void Einstellungen(const char* text) {
        QFile f(Pfad(QStringLiteral("test.ini")));
        ASSERT_TRUE(f.open(QIODevice::WriteOnly));
        f.write(text);
    }

    // Saves a fresh data store, with or without VAT, under the given label. The write protection
    // password is stored encrypted; an empty string is passed through KennwortVerschluesseln like
    // any other.
    void DatenDatei(const QString& pfad, bool mwst, const char* bezeichnung, const char* schreibschutz = "") {
        Datenspeicher dm;
        dm.NeuerDatenbestand(mwst);
        dm.stammdaten.bezeichnung = bezeichnung;
        dm.stammdaten.schreibschutzkennwort = KennwortVerschluesseln(schreibschutz, dm.zufall);
        ASSERT_TRUE(DateiSpeichern(dm, pfad.toStdString()).erfolg);
    }

    /// Starts the window with our settings file and lets the "window shown" step run.
    Hauptfenster& Starten(QStringList argumente = {}) {
        argumente.prepend(Pfad(QStringLiteral("test.ini")));
        argumente.prepend(QStringLiteral("--settings"));
        const Befehlszeile b = BefehlszeileLesen(argumente);
        EXPECT_TRUE(b.fehler.isEmpty()) << S(b.fehler);
        // Assigning fenster destroys a previous window only after the new one is built, which is
        // why the looping tests reset fenster themselves at the end of each round.
        fenster = std::make_unique<Hauptfenster>(b.optionen);
        fenster->show();
        // A single pass of the event loop lets queued steps that follow showing the window run
        // before the test checks anything.
        QCoreApplication::processEvents();
        return *fenster;
    }

    // Looks the command up by its object name and fails fatally if it is missing or greyed, so the
    // test stops at the command instead of later at an effect that never came.
    void Ausfuehren(const char* aktion) {
        QAction* a = fenster->Aktion(QString::fromLatin1(aktion));
        ASSERT_NE(a, nullptr) << aktion;
        ASSERT_TRUE(a->isEnabled()) << aktion;
        a->trigger();
    }

    // Lists the tab texts of one page's tab row in order: 0 is Buchen, 1 is Auswertungen and 2 is
    // Stammdaten, as the test at the New command checks.
    [[nodiscard]] QStringList Reiter(int seite) const {
        QStringList texte;
        const QTabBar* leiste = fenster->Seiten()->Reiterleiste(seite);
        for (int i = 0; i < leiste->count(); ++i)
            texte << leiste->tabText(i);
        return texte;
    }

    [[nodiscard]] QString Bezeichnung() const {
        return fenster->findChild<QLabel*>(QStringLiteral("BezeichnungPanel"))->text();
    }

    QTemporaryDir ordner_;
    std::unique_ptr<Hauptfenster> fenster;
    // The texts of all message boxes shown, in order.
    QStringList meldungen;
    // The buttons used for the next message boxes, consumed from the front.
    std::deque<QMessageBox::StandardButton> antworten;
    // Every file dialog request, so tests can check its kind and filter.
    std::vector<DateiDialogAnfrage> dialoge;
    QString naechsteDatei;
};

// The expected tab rows of the three pages in their order. The Stammdaten row has no VAT tab; a
// VAT file appends "MWST-Satz" to it.
const QStringList kBuchenReiter = {QStringLiteral("Liste"), QStringLiteral("Fällige Buchg."),
                                   QStringLiteral("Suchen"), QStringLiteral("Terminbuchg."),
                                   QStringLiteral("Regelm. Buchg.")};
const QStringList kAuswReiter = {QStringLiteral("Einnahmen-Ausgaben"), QStringLiteral("Kontostände"),
                                 QStringLiteral("Buchungsübersicht"), QStringLiteral("Rubrik-Auswertung")};
const QStringList kStammReiter = {QStringLiteral("Kontenplan"), QStringLiteral("Vorlagen"),
                                  QStringLiteral("Filter"), QStringLiteral("Kostenstellen"),
                                  QStringLiteral("Textbausteine")};

TEST(Befehlszeile, LiestEinstellungsdateiUndEineDatei) {
    struct Fall {
        QStringList argumente;
        const char* einstellungen;
        const char* datei;
        const char* fehler;
    };
    const Fall faelle[] = {
        {{}, "", "", ""},
        {{QStringLiteral("--settings"), QStringLiteral("a.ini"), QStringLiteral("haus.zkx")},
         "a.ini",
         "haus.zkx",
         ""},
        {{QStringLiteral("--settings=b.ini")}, "b.ini", "", ""},
        {{QStringLiteral("--"), QStringLiteral("-minus.zkx")}, "", "-minus.zkx", ""},
        {{QStringLiteral("--settings")}, "", "", "Nach --settings fehlt der Name der Einstellungsdatei."},
        {{QStringLiteral("--farbe")}, "", "", "Unbekannte Option --farbe."},
        {{QStringLiteral("a.zkx"), QStringLiteral("b.zkx")},
         "",
         "a.zkx",
         "Es kann nur eine Datei geöffnet werden."},
    };
    // Options are compared only when there is no error, so the "a.zkx" of the two-file case is
    // never checked. "--" ends the options, which lets "-minus.zkx" count as a file name.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(S(f.argumente.join(QLatin1Char(' '))));
        const Befehlszeile b = BefehlszeileLesen(f.argumente);
        EXPECT_EQ(S(b.fehler), f.fehler);
        if (!b.fehler.isEmpty()) continue;
        EXPECT_EQ(S(b.optionen.einstellungsdatei), f.einstellungen);
        EXPECT_EQ(S(b.optionen.datei), f.datei);
        // dateiAngegeben must be true exactly when the expected file name is non-empty.
        EXPECT_EQ(b.optionen.dateiAngegeben, *f.datei != '\0');
    }
}

TEST(Befehlszeile, PdfAuftragMitZeitraum) {
    struct Fall {
        const char* argumente;
        const char* bericht;
        const char* ziel;
        const char* zeitraum;
        const char* fehler;
    };
    const Fall faelle[] = {
        {"h.zkx --pdf gvr aus.pdf --period 2026-Q2", "gvr", "aus.pdf", "2026-Q2", ""},
        {"--pdf accounts aus.pdf h.zkx", "accounts", "aus.pdf", "all", ""},
        {"h.zkx --pdf gvr", "", "", "", "Nach --pdf fehlen der Bericht und die PDF-Datei."},
        {"h.zkx --pdf bilanz aus.pdf", "", "", "",
         "Unbekannter Bericht bilanz (gvr, balances, development, whatif, overview, account-sheet, "
         "category-sheet, costcentre-sheet, matrix-account, matrix-time, matrix-costcentre, recurring, due, "
         "budget, scheduled, accounts, journal, filters, templates)."},
        {"h.zkx --pdf account-sheet aus.pdf --account GIRO --period 2025 --cancelled", "account-sheet",
         "aus.pdf", "2025", ""},
        {"h.zkx --pdf gvr aus.pdf --account GIRO", "", "", "",
         "--account gilt nur zusammen mit --pdf und einer Auswertung wie overview."},
        {"h.zkx --pdf overview aus.pdf --group", "", "", "", "Nach --group fehlt der Wert."},
        {"h.zkx --pdf gvr aus.pdf --period 2026-13", "", "", "",
         "Ungültiger Zeitraum 2026-13 (all, JJJJ, JJJJ-Qn oder JJJJ-MM)."},
        {"--pdf gvr aus.pdf", "", "", "", "Für --pdf muss eine Datei angegeben werden."},
        {"h.zkx --period 2026", "", "", "",
         "--period und die Berichtsoptionen gelten nur zusammen mit --pdf."},
        {"h.zkx --pdf accounts aus.pdf --period 2026", "", "", "",
         "--period gilt nur zusammen mit --pdf gvr oder development und den Übersichten, Blättern und "
         "Matrizen."},
    };
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.argumente);
        // The arguments are split at single spaces, so no case can hold an argument that contains
        // a space.
        const Befehlszeile b = BefehlszeileLesen(QString::fromUtf8(f.argumente).split(QLatin1Char(' ')));
        EXPECT_EQ(S(b.fehler), f.fehler);
        if (!b.fehler.isEmpty()) continue;
        // A case without an error must carry a PDF job. Without --period the period reads "all",
        // and the data file may stand before or after the --pdf group.
        ASSERT_TRUE(b.pdf);
        EXPECT_EQ(S(b.pdf->bericht), f.bericht);
        EXPECT_EQ(S(b.pdf->ziel), f.ziel);
        EXPECT_EQ(S(b.pdf->zeitraum), f.zeitraum);
        // Every accepted case names h.zkx as its data file, wherever it stands in the line.
        EXPECT_EQ(S(b.optionen.datei), "h.zkx");
    }
}

TEST_F(HauptfensterTest, StartOhneDateiZeigtNurDieFreienBefehle) {
    Hauptfenster& w = Starten();

    // Without a file, only the commands that need no data are free, and the page area and
    // navigation panel stay hidden.
    EXPECT_FALSE(w.DateiOffen());
    EXPECT_TRUE(w.Seiten()->isHidden());
    EXPECT_TRUE(w.Navigationspanel()->isHidden());
    EXPECT_EQ(S(w.windowTitle()), "Kontorix");
    EXPECT_GE(w.minimumWidth(), 640);
    EXPECT_GE(w.minimumHeight(), 460);

    for (const char* frei :
         {"DateiNewAction", "DateiOpenAction", "DateiBeendenAction", "AnsichtEinstellungenAction",
          "HilfeIndexAction", "HilfeInfoAction", "AnsichtRechnerAction", "AnsichtNotizAction"})
        EXPECT_TRUE(w.Aktion(QString::fromLatin1(frei))->isEnabled()) << frei;
    for (const char* gebunden :
         {"DateiSaveAction", "DateiSaveAsAction", "DateiCLoseAction", "DateiExportAction",
          "DateiSicherKopieAction", "StammKontenPlanAction", "StammVoreinstellungAction", "BuchenListeAction",
          "BuchenNeueBuchgAction", "AuswGVRAction", "AuswRubrikKstelleAction", "AuswAllgemeinAction",
          "AnsichtKontostandAction"})
        EXPECT_FALSE(w.Aktion(QString::fromLatin1(gebunden))->isEnabled()) << gebunden;
    // No VAT file is open, so the VAT command is not even visible.
    EXPECT_FALSE(w.Aktion(QStringLiteral("StammMWSTAction"))->isVisible());

    // Without a file on the command line the start dialog is offered half a second later.
    EXPECT_TRUE(w.StartdialogGeplant());
    EXPECT_TRUE(meldungen.isEmpty());
}

TEST_F(HauptfensterTest, NeuZeigtDieDreiSeitenOhneMwstReiter) {
    // The settings switch the folder list on, so the navigation panel is expected to be visible
    // once New has opened a file.
    Einstellungen("[Hauptfenster]\r\nOrdnerliste=1\r\n");
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");

    ASSERT_TRUE(w.DateiOffen());
    EXPECT_FALSE(w.Seiten()->isHidden());
    EXPECT_FALSE(w.Navigationspanel()->isHidden());
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [unbenannt]");
    EXPECT_EQ(S(w.Seiten()->tabText(0)), "Buchen");
    EXPECT_EQ(S(w.Seiten()->tabText(1)), "Auswertungen");
    EXPECT_EQ(S(w.Seiten()->tabText(2)), "Stammdaten");
    EXPECT_EQ(Reiter(0), kBuchenReiter);
    EXPECT_EQ(Reiter(1), kAuswReiter);
    EXPECT_EQ(Reiter(2), kStammReiter);
    // Lets the layout settle before measuring, since a tab row that was never laid out could
    // report no height.
    QCoreApplication::processEvents();
    EXPECT_GT(w.Seiten()->Reiterleiste(0)->height(), 0) << "the tab row must be seen";
    EXPECT_FALSE(w.Aktion(QStringLiteral("StammMWSTAction"))->isVisible());
    // Node 36 exists only for VAT files, which the VAT test below confirms; node 35 is always
    // there.
    EXPECT_EQ(w.Navigation()->Knoten(36), nullptr);
    ASSERT_NE(w.Navigation()->Knoten(35), nullptr);
    EXPECT_TRUE(w.Navigation()->Knoten(222)->parent()->isExpanded());

    // The journal is in front, the file commands are free, the status label is empty again.
    EXPECT_EQ(w.Seiten()->currentIndex(), TSeitenbereich::kBuchen);
    EXPECT_EQ(w.Seiten()->AktiverReiter(), kontorix::gui::Reiter::Liste);
    EXPECT_EQ(S(w.Seiten()->Titel(0)), "Buchungsliste");
    EXPECT_TRUE(w.Aktion(QStringLiteral("DateiSaveAction"))->isEnabled());
    EXPECT_TRUE(w.Aktion(QStringLiteral("BuchenListeAction"))->isEnabled());
    EXPECT_TRUE(w.Statuslabel()->text().isEmpty());
}

TEST_F(HauptfensterTest, JederBefehlIstFreiInMenueLeisteUndBaum) {
    Einstellungen("[Hauptfenster]\r\nOrdnerliste=1\r\n");
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    // Every window exists: no node of the tree is greyed.
    for (const KnotenEintrag& k : w.Navigation()->Knotenliste()) {
        const QTreeWidgetItem* knoten = w.Navigation()->Knoten(k.nummer);
        if (!knoten || !k.aktion) continue;
        EXPECT_FALSE(knoten->isDisabled()) << k.text;
    }
    for (const char* frei :
         {"BuchenListeAction", "StammKontenPlanAction", "StammVorlageAction", "StammKStelleAction",
          "StammTextbausteinAction", "BuchenNeueBuchgAction", "BuchenNeuVonVorlageAction",
          "StammFilterAction", "BuchenSuchenAction", "DateiExportAction", "DateiImportAction",
          "DateiAbschlussAction", "DateiDruckerAction"})
        EXPECT_TRUE(w.Aktion(QString::fromLatin1(frei))->isEnabled()) << frei;
    // No command answers with "not yet" any more: the status bar stays as it was.
    EXPECT_FALSE(
        w.findChild<QLabel*>(QStringLiteral("HinweisPanel"))->text().contains(QStringLiteral("später")));
}

TEST_F(HauptfensterTest, NavigationsleisteZeigtJedeBeschriftungGanzUndBehaeltIhreBreite) {
    // Ordnerbreite=60 stores a width that is too narrow on purpose, so the test can see it
    // widened.
    Einstellungen("[Hauptfenster]\r\nOrdnerliste=1\r\nOrdnerbreite=60\r\n");
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    QCoreApplication::processEvents();
    auto* splitter = w.findChild<QSplitter*>(QStringLiteral("Splitter"));
    TNavigationsbaum* baum = w.Navigation();
    // A stored width too narrow for the labels is widened to what they need.
    const int breite = splitter->sizes().value(0);
    for (const KnotenEintrag& k : baum->Knotenliste()) {
        const QTreeWidgetItem* knoten = baum->Knoten(k.nummer);
        if (!knoten) continue;
        const QRect r = baum->visualItemRect(knoten);
        // For each label, the right end is its left edge plus its text width, and that end must
        // fit inside the tree's viewport.
        EXPECT_LE(r.left() + baum->fontMetrics().horizontalAdvance(knoten->text(0)),
                  baum->viewport()->width())
            << k.text << " in " << breite;
    }
    // Dragged wider, the width is what the settings keep.
    splitter->setSizes({breite + 40, 400});
    // setSizes alone does not emit splitterMoved, so the signal a drag would send is emitted by
    // hand. If the width was 120, the settings must then keep 160.
    emit splitter->splitterMoved(breite + 40, 1);
    EXPECT_EQ(w.Daten().einstellungen.ordnerbreite, breite + 40);
}

TEST_F(HauptfensterTest, MwstDateiBringtReiterKnotenUndAktionMit) {
    const QString verein = Pfad(QStringLiteral("verein.zkx"));
    DatenDatei(verein, true, "Vereinskasse");
    Einstellungen("[Hauptfenster]\r\nOrdnerliste=1\r\n");
    Hauptfenster& w = Starten({verein});

    // VAT shows in four places at once: the tab, tree node 36, and the command's visibility and
    // its enabled state.
    auto mitMwst = [&](bool erwartet) {
        EXPECT_EQ(w.Seiten()->HatReiter(kontorix::gui::Reiter::Mwst), erwartet);
        EXPECT_EQ(w.Navigation()->Knoten(36) != nullptr, erwartet);
        EXPECT_EQ(w.Aktion(QStringLiteral("StammMWSTAction"))->isVisible(), erwartet);
        EXPECT_EQ(w.Aktion(QStringLiteral("StammMWSTAction"))->isEnabled(), erwartet);
    };

    ASSERT_TRUE(w.DateiOffen());
    mitMwst(true);
    EXPECT_EQ(Reiter(2), kStammReiter + QStringList{QStringLiteral("MWST-Satz")});
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [.../verein.zkx]");
    EXPECT_EQ(S(Bezeichnung()), "Vereinskasse");

    // A new file has no VAT, so all four places disappear and the label is cleared.
    Ausfuehren("DateiNewAction");
    mitMwst(false);
    EXPECT_EQ(S(Bezeichnung()), "");

    // Opening the VAT file again through the file dialog brings all four back.
    naechsteDatei = verein;
    Ausfuehren("DateiOpenAction");
    mitMwst(true);
    ASSERT_FALSE(dialoge.empty());
    EXPECT_EQ(S(dialoge.back().filter), "ZKX-Dateien (*.zkx);;ZKX-Sicherheitskopie(*.zk_);;Alle Dateien (*)");
    EXPECT_TRUE(meldungen.isEmpty()) << S(meldungen.join(QLatin1Char('|')));
}

TEST_F(HauptfensterTest, BefehlszeileOeffnetNurEineVorhandeneDateiUndNieDenStartdialog) {
    struct Fall {
        const char* datei;
        bool vorhanden;
    };
    // One round uses an existing file and one a missing file. Neither may show a message, and
    // neither schedules the start dialog, because a file was named on the command line.
    for (const Fall fall : {Fall{"haus.zkx", true}, Fall{"fehlt.zkx", false}}) {
        SCOPED_TRACE(fall.datei);
        const QString pfad = Pfad(QString::fromLatin1(fall.datei));
        // The data file is written only in the round that expects it.
        if (fall.vorhanden) DatenDatei(pfad, false, "Haushalt");
        meldungen.clear();
        Hauptfenster& w = Starten({pfad});

        EXPECT_EQ(w.DateiOffen(), fall.vorhanden);
        EXPECT_EQ(w.Seiten()->isHidden(), !fall.vorhanden);
        EXPECT_EQ(S(w.windowTitle()), fall.vorhanden ? "Kontorix - [.../haus.zkx]" : "Kontorix");
        EXPECT_TRUE(meldungen.isEmpty()) << S(meldungen.join(QLatin1Char('|')));
        EXPECT_FALSE(w.StartdialogGeplant());
        // Closes this round's window so the next round starts from a fresh one.
        fenster.reset();
    }
}

// Each window is described once, in its folder; what the main window builds from the descriptions
// has to keep to a few rules.
TEST_F(HauptfensterTest, JedesFensterIstBeschriebenErreichbarUndHatSeineHilfe) {
    Hauptfenster& w = Starten();
    QStringList seiten;
    // Collects the file names of all help pages, so each window's help page can be looked up.
    for (const Hilfeseitendaten& s : Hilfeseiten())
        seiten << s.datei;
    QList<const QAction*> inMenues;
    // findChildren also finds submenus, so commands inside them count as reachable by menu.
    for (const QMenu* m : w.menuBar()->findChildren<QMenu*>())
        for (const QAction* a : m->actions())
            inMenues << a;
    const QList<QAction*> leiste = w.findChild<QToolBar*>(QStringLiteral("Symbolleiste"))->actions();

    // The register must hold exactly kAnzahlDatenfenster descriptions before each of them is
    // checked.
    ASSERT_EQ(w.Register().Alle().size(), kAnzahlDatenfenster) << "every window has its description";
    for (const Fensterbeschreibung* b : w.Register().Alle()) {
        SCOPED_TRACE(b->befehl.name);
        const QAction* a = w.Aktion(QString::fromLatin1(b->befehl.name));
        ASSERT_NE(a, nullptr);
        EXPECT_EQ(S(a->text()), b->befehl.text);
        EXPECT_EQ(a->shortcut(), QKeySequence(QString::fromLatin1(b->befehl.kuerzel)));
        EXPECT_EQ(S(a->property("kategorie").toString()), b->befehl.kategorie);
        // A command appears in a menu exactly when its menu place is above zero, and on the tool
        // bar exactly when its tool bar place is above zero.
        EXPECT_EQ(inMenues.contains(a), b->befehl.menueplatz > 0);
        EXPECT_EQ(leiste.contains(a), b->befehl.leistenplatz > 0);
        EXPECT_TRUE(inMenues.contains(a) || leiste.contains(a)) << "reached by menu or tool bar";
        EXPECT_STREQ(w.Navigation()->Aktion(b->knoten.nummer), b->befehl.name) << "and by the tree";
        EXPECT_TRUE(seiten.contains(QString::fromLatin1(b->hilfeseite))) << b->hilfeseite;
        // Looking a description up again by its tab and subpage must yield the same description,
        // so no two windows share a tab.
        EXPECT_EQ(w.Register().Auf(b->reiter, b->unterseite), b) << "one window per tab";
    }
    // No shortcut is taken twice: one of the two commands would never run.
    QList<QKeySequence> gesehen;
    // Searches every action in the window, including those reachable only by shortcut, so a
    // shortcut used twice is caught anywhere.
    for (const QAction* a : w.findChildren<QAction*>())
        for (const QKeySequence& k : a->shortcuts()) {
            EXPECT_FALSE(gesehen.contains(k)) << S(k.toString());
            gesehen << k;
        }
    // Commands that no menu shows are the page switches of the tree and the keyboard.
    for (const Befehl& e : Aktionstabelle())
        if (e.menueplatz == 0 && e.leistenplatz == 0 && e.text[0] != '\0') {
            bool imBaum = false;
            for (const KnotenEintrag& k : w.Navigation()->Knotenliste())
                imBaum |= k.aktion && std::string(k.aktion) == e.name;
            EXPECT_TRUE(imBaum || std::string(e.name) == "AnsichtEinstellungenAction") << e.name;
        }
}

// A window's F1 opens the page its description names, wherever the focus is inside it.
TEST_F(HauptfensterTest, F1ImFensterZeigtDieSeiteSeinerBeschreibung) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    for (const Fensterbeschreibung* b : w.Register().Alle()) {
        // Windows whose tab this file lacks are skipped; a new file has no VAT tab, for example.
        if (!w.Seiten()->HatReiter(b->reiter)) continue;
        w.FensterAnzeigen(b->fenster);
        QWidget* f = w.Fenster(b->fenster);
        ASSERT_NE(f, nullptr) << b->befehl.name;
        EXPECT_EQ(S(HilfeseiteFuer(f)), b->hilfeseite) << b->befehl.name;
        // The help page must be the same from inside any list or tree in the window, not just from
        // the window itself.
        for (const QWidget* innen : f->findChildren<QAbstractItemView*>())
            EXPECT_EQ(S(HilfeseiteFuer(innen)), b->hilfeseite) << b->befehl.name;
    }
}

TEST_F(HauptfensterTest, SymbolleisteHatDieGruppenInDerRichtigenReihenfolge) {
    Hauptfenster& w = Starten();
    QStringList namen;
    for (const QAction* a : w.findChild<QToolBar*>(QStringLiteral("Symbolleiste"))->actions())
        namen << (a->isSeparator() ? QStringLiteral("-") : a->objectName());
    // Separators are written as "-". The VAT command is listed even without a VAT file, because
    // actions() also returns actions that are hidden.
    EXPECT_EQ(S(namen.join(QLatin1Char(' '))),
              "DateiNewAction DateiOpenAction DateiSaveAction - "
              "BearbeitenRueckgaengigAction BearbeitenWiederholenAction - "
              "BuchenListeAction BuchenFaelligBuchungAction BuchenSuchenAction BuchenTerminBuchungAction "
              "BuchenrgmBuchungAction - "
              "AuswGVRAction AuswKtoAbgleichAction AuswGesamtentwAction AuswWWWAction AuswBuchgUebAction "
              "AuswKontenblattAction AuswRubrikblattAction AuswKStelleBlattAction AuswRubrikKontoAction "
              "AuswRubrikZeitAction AuswRubrikKstelleAction - "
              "StammKontenPlanAction StammVorlageAction StammFilterAction StammKStelleAction "
              "StammTextbausteinAction StammMWSTAction - StammVoreinstellungAction AnsichtNotizAction");
}

TEST_F(HauptfensterTest, BeendenSchreibtLayoutUndBehaeltFremdeSchluessel) {
    // Sections that the window does not own must survive closing unchanged, while its own keys are
    // rewritten.
    Einstellungen(
        "[Fremd]\r\nSchluessel=bleibt\r\n"
        "[Hauptfenster]\r\nx=40\r\ny=30\r\nBreite=700\r\nHoehe=500\r\nOrdnerliste=1\r\nOrdnerbreite=250\r\n"
        "[Farbe]\r\nListe=123\r\n");
    Hauptfenster& w = Starten();
    EXPECT_EQ(w.pos(), QPoint(40, 30));
    EXPECT_EQ(w.size(), QSize(700, 500));

    Ausfuehren("DateiNewAction");
    auto* splitter = w.findChild<QSplitter*>(QStringLiteral("Splitter"));
    EXPECT_EQ(splitter->sizes().value(0), 250);
    splitter->setSizes({270, 400});
    w.move(50, 45);
    w.resize(720, 520);
    // Hides the tool bar, so the Symbolleiste key must be saved as false.
    Ausfuehren("AnsichtSymbolAction");
    EXPECT_TRUE(w.findChild<QToolBar*>(QStringLiteral("Symbolleiste"))->isHidden());

    // The close must succeed; after it, the settings file is read back from disk.
    ASSERT_TRUE(w.close());
    const IniDatei ini(Pfad(QStringLiteral("test.ini")).toStdString());
    EXPECT_EQ(ini.LeseText("Fremd", "Schluessel", ""), "bleibt");
    EXPECT_EQ(ini.LeseGanz("Farbe", "Liste", 0), 123);
    EXPECT_EQ(ini.LeseGanz("Hauptfenster", "x", 0), 50);
    EXPECT_EQ(ini.LeseGanz("Hauptfenster", "y", 0), 45);
    EXPECT_EQ(ini.LeseGanz("Hauptfenster", "Breite", 0), 720);
    EXPECT_EQ(ini.LeseGanz("Hauptfenster", "Hoehe", 0), 520);
    EXPECT_EQ(ini.LeseGanz("Hauptfenster", "Ordnerbreite", 0), 270);
    EXPECT_TRUE(ini.LeseWahr("Hauptfenster", "Ordnerliste", false));
    EXPECT_FALSE(ini.LeseWahr("Hauptfenster", "Symbolleiste", true));
    // Statuszeile is saved as true although the input file never named it.
    EXPECT_TRUE(ini.LeseWahr("Hauptfenster", "Statuszeile", false));
    // Closing also leaves test.ntz beside the settings file.
    EXPECT_TRUE(QFileInfo::exists(Pfad(QStringLiteral("test.ntz"))));
}

TEST_F(HauptfensterTest, PfeiltastenWechselnDenReiterMitUmlauf) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    QTabBar* leiste = w.Seiten()->Reiterleiste(TSeitenbereich::kBuchen);
    // The journal page has five tabs, so letzter is 4. Right on tab 4 goes to 0, and Left on tab 0
    // goes to 4.
    const int letzter = leiste->count() - 1;

    struct Fall {
        const char* was;
        QWidget* empfaenger;
        int vorher;
        Qt::Key taste;
        int nachher;
    };
    const Fall faelle[] = {
        {"rechts auf dem letzten", leiste, letzter, Qt::Key_Right, 0},
        {"links auf dem ersten", leiste, 0, Qt::Key_Left, letzter},
        {"ein Schritt je Tastendruck", leiste, 1, Qt::Key_Right, 2},
        {"der Baum braucht die Pfeile selbst", w.Navigation(), 1, Qt::Key_Right, 1},
    };
    // The window must be active for setFocus to take effect, which the focusWidget check relies
    // on.
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.was);
        // The tab is set before focusing, so each case starts from its own index. When the tree
        // has focus, Right must leave the tab at 1.
        leiste->setCurrentIndex(f.vorher);
        f.empfaenger->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), f.empfaenger);
        QTest::keyClick(f.empfaenger, f.taste);
        EXPECT_EQ(leiste->currentIndex(), f.nachher);
    }
}

TEST_F(HauptfensterTest, NavigationsbaumFuehrtZuSeiteReiterUndUnterseite) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    struct Fall {
        int knoten;
        int seite;
        const char* reiter;
        const char* titel;
    };
    const Fall faelle[] = {
        {12, 0, "Fällige Buchg.", "Fällige Buchungen"},
        {222, 1, "Kontostände", "Kontostände - Gesamtentwicklung"},
        {221, 1, "Kontostände", "Kontostände"},
        {234, 1, "Buchungsübersicht", "Buchungsübersicht - Kostenstellen"},
        {243, 1, "Rubrik-Auswertung", "Rubrikauswertung - Rubrik-Kostenstelle"},
        {31, 2, "Kontenplan", "Konten und Rubriken"},
        {32, 2, "Vorlagen", "Vorlagen"},
        {11, 0, "Liste", "Buchungsliste"},
    };
    // Selecting a node must switch the page, the tab within that page and the page title. Nodes
    // 221 and 222 share a tab but have different titles. The last case goes back to the journal
    // from the Stammdaten page.
    for (const Fall& f : faelle) {
        SCOPED_TRACE(f.knoten);
        QTreeWidgetItem* knoten = w.Navigation()->Knoten(f.knoten);
        ASSERT_NE(knoten, nullptr);
        w.Navigation()->setCurrentItem(knoten);
        EXPECT_EQ(w.Seiten()->currentIndex(), f.seite);
        const QTabBar* leiste = w.Seiten()->Reiterleiste(f.seite);
        EXPECT_EQ(S(leiste->tabText(leiste->currentIndex())), f.reiter);
        EXPECT_EQ(S(w.Seiten()->Titel(f.seite)), f.titel);
    }
}

// A label that counts its Aktualisieren calls in an int owned by the caller. The reference means
// that int must outlive the window.
class Probefenster : public QLabel, public IDatenfenster {
public:
    explicit Probefenster(int& aktualisiert) : aktualisiert_(aktualisiert) {}
    void Aktualisieren() override { ++aktualisiert_; }

private:
    int& aktualisiert_;
};

TEST_F(HauptfensterTest, DatenfensterEntstehtEinmalUndWirdDanachAufgefrischt) {
    Hauptfenster& w = Starten();
    int erzeugt = 0;
    int aktualisiert = 0;
    QStringList texte;
    // f is captured by value, so each factory keeps its own window kind after the loop moves on.
    for (Datenfenster f : {Datenfenster::Journal, Datenfenster::Faellig})
        w.Register().FabrikSetzen(f, [&, f](const FensterKontext& k) -> QWidget* {
            ++erzeugt;
            // Records the status text at the moment of creation, which shows what the window
            // announced while building this window.
            texte << w.Statuslabel()->text();
            EXPECT_EQ(k.aktion->objectName().toStdString(), w.Register().Beschreibung(f)->befehl.name);
            return new Probefenster(aktualisiert);
        });

    Ausfuehren("DateiNewAction");
    // The journal is shown; the due bookings are made ready behind it.
    EXPECT_EQ(erzeugt, 2);
    ASSERT_NE(w.Fenster(Datenfenster::Journal), nullptr);
    EXPECT_EQ(w.Fenster(Datenfenster::Journal)->parentWidget(),
              w.Seiten()->Panel(kontorix::gui::Reiter::Liste));
    ASSERT_NE(w.Fenster(Datenfenster::Faellig), nullptr);
    EXPECT_EQ(w.Fenster(Datenfenster::Faellig)->parentWidget(),
              w.Seiten()->Panel(kontorix::gui::Reiter::Faellig));
    EXPECT_EQ(w.Seiten()->AktiverReiter(), kontorix::gui::Reiter::Liste);
    // The due bookings are built first, then the journal, and the status text announces each one
    // before it is built.
    EXPECT_EQ(S(texte.join(QLatin1Char('|'))), "Fällige Buchungen werden erzeugt|Buchungsliste wird erzeugt");

    // Showing the journal again builds nothing new; the existing window is refreshed once.
    Ausfuehren("BuchenListeAction");
    EXPECT_EQ(erzeugt, 2);
    EXPECT_EQ(aktualisiert, 1);

    // Closing the file drops both windows from the register.
    Ausfuehren("DateiCLoseAction");
    EXPECT_EQ(w.Fenster(Datenfenster::Journal), nullptr);
    EXPECT_EQ(w.Fenster(Datenfenster::Faellig), nullptr);
}

TEST_F(HauptfensterTest, SpeichernUnterSchreibtDieDateiOderMeldetDenFehler) {
    Hauptfenster& w = Starten();
    Ausfuehren("DateiNewAction");
    w.Daten().stammdaten.bezeichnung = "Haushalt 2026";
    w.Daten().stammdaten.kopfzeile3 += "."; // a real change marks the file
    w.Daten().Aenderungsmeldung();
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [unbenannt]*");

    // A folder that does not exist: the message is shown, the file stays untitled and modified.
    naechsteDatei = Pfad(QStringLiteral("fehlt/neu.zkx"));
    Ausfuehren("DateiSaveAction");
    ASSERT_EQ(meldungen.size(), 1);
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [unbenannt]*");
    EXPECT_TRUE(w.Dateimenue().Unbenannt());

    naechsteDatei = Pfad(QStringLiteral("neu.zkx"));
    // An untitled file is saved through a save dialog; this time the save succeeds and adds no
    // message.
    Ausfuehren("DateiSaveAction");
    EXPECT_EQ(meldungen.size(), 1);
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [.../neu.zkx]");
    EXPECT_EQ(dialoge.back().art, DateiDialogAnfrage::Art::Speichern);
    EXPECT_EQ(S(dialoge.back().filter), "ZKX-Dateien (*.zkx)");

    Datenspeicher geladen;
    StilleRueckfragen still;
    // Reading the file back with silent questions proves the label reached the disk.
    ASSERT_EQ(DateiLaden(geladen, naechsteDatei.toStdString(), false, still), kGeladen);
    EXPECT_EQ(geladen.stammdaten.bezeichnung, "Haushalt 2026");
}

TEST_F(HauptfensterTest, GeaenderteDateiFragtVorDemSchliessen) {
    struct Fall {
        QMessageBox::StandardButton antwort;
        bool nochOffen;
    };
    // Cancel keeps the modified file open, while No closes it without saving.
    for (const Fall f : {Fall{QMessageBox::Cancel, true}, Fall{QMessageBox::No, false}}) {
        SCOPED_TRACE(f.antwort);
        Hauptfenster& w = Starten();
        Ausfuehren("DateiNewAction");
        w.Daten().stammdaten.kopfzeile3 += "."; // a real change marks the file
        w.Daten().Aenderungsmeldung();
        meldungen.clear();
        // The only question, whether to save the modified file, gets this round's answer.
        antworten = {f.antwort};
        Ausfuehren("DateiCLoseAction");
        ASSERT_EQ(meldungen.size(), 1);
        EXPECT_EQ(S(meldungen.front()),
                  "Datei unbenannt wurde verändert. Soll die Datei gespeichert werden?");
        EXPECT_EQ(w.DateiOffen(), f.nochOffen);
        fenster.reset();
    }
}

TEST_F(HauptfensterTest, SchreibgeschuetzteDateiSperrtDasSpeichern) {
    const QString pfad = Pfad(QStringLiteral("geschuetzt.zkx"));
    DatenDatei(pfad, false, "Geschützt", "lesen");
    // Queued before Starten, because the file named on the command line asks for its password
    // while the window starts. The step opens the file read-only.
    Skript().Naechster<KennwortDialog>([](KennwortDialog& d) { d.SchreibgeschuetztOeffnen(); });
    Hauptfenster& w = Starten({pfad});

    ASSERT_TRUE(w.DateiOffen());
    EXPECT_EQ(S(w.windowTitle()), "Kontorix - [.../geschuetzt.zkx] (Schreibgeschützt)");
    // Every command that would write the file is greyed, but the journal stays free.
    for (const char* gesperrt :
         {"DateiSaveAction", "DateiSaveAsAction", "StammVoreinstellungAction", "DateiExportAction",
          "DateiImportAction", "DateiSicherKopieAction", "DateiAbschlussAction"})
        EXPECT_FALSE(w.Aktion(QString::fromLatin1(gesperrt))->isEnabled()) << gesperrt;
    EXPECT_TRUE(w.Aktion(QStringLiteral("BuchenListeAction"))->isEnabled());
}

TEST_F(HauptfensterTest, DesignWirdGemerktUndNurBeiWechselGemeldet) {
    Hauptfenster& w = Starten();
    QSignalSpy gewaehlt(&w, &Hauptfenster::designGewaehlt);
    auto* nachtblau = w.findChild<QAction*>(QStringLiteral("AnsichtDesign3Action"));
    ASSERT_NE(nachtblau, nullptr);
    EXPECT_EQ(S(nachtblau->text()), "Nachtblau");
    // Choosing the same design twice must store 3 and emit the signal only once, carrying 3.
    nachtblau->trigger();
    nachtblau->trigger();
    EXPECT_EQ(w.Daten().einstellungen.design, 3);
    ASSERT_EQ(gewaehlt.size(), 1);
    EXPECT_EQ(gewaehlt.front().front().toInt(), 3);
}

} // namespace
} // namespace kontorix::gui
