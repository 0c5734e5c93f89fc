// The tool windows (notes, calculator), the help window and F1.

#include "gui_testhilfen.h"

#include "bookings/buchungdialog.h"
#include "data/dateiformat.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/rechnerfenster.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/hilfefenster.h"
#include "gui/shell/notizdialog.h"
#include "gui/shell/notizenfenster.h"
#include "shell/notizen.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QClipboard>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QMenu>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTabWidget>
#include <QTextBrowser>
#include <QToolButton>
#include <QTreeWidget>
#include <QUrl>

namespace kontorix::gui::test {
namespace {

// The expected calculator display after a digit overflow, as UTF-8 bytes. The literal is split
// after the second escape because a hex escape keeps reading hex digits, so the following 'b'
// would otherwise become part of it.
const std::string kUeberlauf = "\xC3\x9C"
                               "berlauf";

// ---- Notes --------------------------------------------------------------------------------------

class Notizen : public FensterTest {
protected:
    // The window is destroyed before the base class tears down, so it goes away while the data
    // store it was built on is still in place.
    void TearDown() override {
        fenster.reset();
        FensterTest::TearDown();
    }
    // Replaces any earlier window with a fresh one on the fixture's data store and ini, and shows
    // it so that key events and enabled states behave as on screen.
    NotizenWerkzeugfenster& Oeffnen() {
        fenster = std::make_unique<NotizenWerkzeugfenster>(nullptr, dm, &ini);
        fenster->show();
        return *fenster;
    }
    /// Works the next note dialog: `stichwort` typed over the keyword, then OK (or Cancel).
    static void Dialog(const char* stichwort, bool ok = true, std::function<void(NotizDialog*)> mehr = {}) {
        // The handler has to be registered before the action that opens the dialog. The keyword is
        // cleared first so the typed text replaces whatever keyword the dialog opens with, as when
        // editing or copying. `mehr` runs after typing and before OK or Cancel.
        BeimNaechstenDialog<NotizDialog>([=](NotizDialog* d) {
            d->Stichwort()->clear();
            QTest::keyClicks(d->Stichwort(), QString::fromUtf8(stichwort));
            if (mehr) mehr(d);
            if (ok)
                d->Ok()->click();
            else
                d->reject();
        });
    }
    // Reads the keywords from the data store in storage order rather than from the window, so the
    // tests check what was actually stored.
    [[nodiscard]] std::vector<std::string> Stichworte() const {
        std::vector<std::string> r;
        for (std::size_t i = 0; i < dm.notizen.Anzahl(); ++i)
            r.push_back(dm.notizen[i].daten.titel);
        return r;
    }

    IniDatei ini;
    // Owned by the fixture, except in FensterabschnittBeimSchliessen, which releases it because
    // the window deletes itself on close.
    std::unique_ptr<NotizenWerkzeugfenster> fenster;
};

TEST_F(Notizen, OhneNotizenNurNeuUndSchliessen) {
    NotizenWerkzeugfenster& w = Oeffnen();
    EXPECT_EQ(w.Auswahl(), -1);
    EXPECT_TRUE(w.NeuKnopf()->isEnabled());
    EXPECT_TRUE(w.SchliessenKnopf()->isEnabled());
    EXPECT_FALSE(w.BearbeitenKnopf()->isEnabled());
    EXPECT_FALSE(w.LoeschenKnopf()->isEnabled());
    // Each context menu action must be enabled exactly when its text is "Neu", mirroring the
    // buttons above.
    for (QAction* a : w.Kontextmenue()->actions())
        EXPECT_EQ(a->isEnabled(), a->text() == QStringLiteral("Neu")) << S(a->text());
    EXPECT_TRUE(w.Detailtext()->toPlainText().isEmpty());
    EXPECT_TRUE(w.Detaildatum()->text().isEmpty());
}

TEST_F(Notizen, NeuBearbeitenKopierenLoeschen) {
    NotizenWerkzeugfenster& w = Oeffnen();

    // New: OK stays disabled until the keyword has a character.
    bool okLeer = true;
    // `okLeer` captures the OK state before anything is typed. It is expected to be false, and
    // true once "Bank" has been typed.
    BeimNaechstenDialog<NotizDialog>([&okLeer](NotizDialog* d) {
        okLeer = d->Ok()->isEnabled();
        EXPECT_EQ(d->Datum()->date(), QDate(2024, 3, 15)) << "a new note is dated today";
        EXPECT_FALSE(d->Erledigt()->isChecked());
        QTest::keyClicks(d->Stichwort(), QStringLiteral("Bank"));
        EXPECT_TRUE(d->Ok()->isEnabled());
        // The text is entered with a bare "\n". Storage then holds "\r\n", while the detail pane
        // gives "\n" back.
        d->Text()->setPlainText(QStringLiteral("Dauerauftrag\nändern"));
        d->Wichtig()->setChecked(true);
        d->Ok()->click();
    });
    QTest::mouseClick(w.NeuKnopf(), Qt::LeftButton);
    EXPECT_FALSE(okLeer);
    ASSERT_EQ(Stichworte(), std::vector<std::string>{"Bank"});
    EXPECT_EQ(dm.notizen[0].daten.text, "Dauerauftrag\r\nändern");
    EXPECT_EQ(w.Auswahl(), 0) << "the new note is selected";
    EXPECT_EQ(S(w.Detailtext()->toPlainText()), "Dauerauftrag\nändern");
    // Compared with the current locale's short date format, so the expectation does not depend on
    // the machine's locale.
    EXPECT_EQ(w.Detaildatum()->text(), QLocale().toString(QDate(2024, 3, 15), QLocale::ShortFormat));
    EXPECT_FALSE(w.Detailwichtig()->pixmap().isNull()) << "the importance symbol";

    // Edit from the keyboard: Enter on the list; done and important shows the fourth picture.
    Dialog("Bank anrufen", true, [](NotizDialog* d) { d->Erledigt()->setChecked(true); });
    // Enter on the list opens the edit dialog for the selected note, which the Dialog call above
    // has already scripted.
    QTest::keyClick(w.Liste(), Qt::Key_Return);
    EXPECT_EQ(Stichworte(), std::vector<std::string>{"Bank anrufen"});
    // The symbol number counts from 0, so 3 is the fourth picture.
    EXPECT_EQ(w.Symbolnummer(0), 3);
    // Kept so the copy can be shown to receive a different number.
    const std::int32_t nr = dm.notizen[0].daten.nr;

    // Copy and cancel: nothing changes; copy and OK: a second note with its own number.
    Dialog("Kopie", false);
    w.Kopieren();
    EXPECT_EQ(Stichworte(), std::vector<std::string>{"Bank anrufen"});
    Dialog("Kopie");
    w.Kopieren();
    ASSERT_EQ(Stichworte(), (std::vector<std::string>{"Bank anrufen", "Kopie"}));
    EXPECT_NE(dm.notizen[1].daten.nr, nr);
    // The copy takes over the original's text; only the keyword is replaced through the dialog.
    EXPECT_EQ(dm.notizen[1].daten.text, "Dauerauftrag\r\nändern");
    EXPECT_EQ(w.Auswahl(), 1);

    // Delete with Del: No keeps the note, Yes removes it.
    antworten = {mrNein};
    QTest::keyClick(w.Liste(), Qt::Key_Delete);
    EXPECT_EQ(Stichworte().size(), 2u);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_EQ(fragen[0], "Soll Eintrag \"Kopie\" wirklich gelöscht werden?");
    antworten = {mrJa};
    // The second attempt uses the button, answered Yes. The selection then falls back to the
    // remaining note at index 0.
    QTest::mouseClick(w.LoeschenKnopf(), Qt::LeftButton);
    EXPECT_EQ(Stichworte(), std::vector<std::string>{"Bank anrufen"});
    EXPECT_EQ(w.Auswahl(), 0);

    // The icon view shows the same notes and keeps the selection working.
    w.AnsichtSetzen(true);
    EXPECT_TRUE(w.Symbolansicht());
    EXPECT_EQ(w.Auswahl(), 0);
    EXPECT_TRUE(w.BearbeitenKnopf()->isEnabled());
}

TEST_F(Notizen, FensterabschnittBeimSchliessen) {
    NotizenWerkzeugfenster& w = Oeffnen();
    w.AnsichtSetzen(true);
    // findChild returns the first QCheckBox among the children. The read-back below expects
    // `details` to be false after it is unchecked, and `symbole` true from the icon view set
    // above.
    w.findChild<QCheckBox*>()->setChecked(false);
    w.close();
    (void)fenster.release(); // deletes itself on close
    // Gives the events queued by closing a chance to run before the ini is read back.
    QCoreApplication::processEvents();
    // Reads back the section written on close; only the three view flags are checked.
    const NotizenFenster f = NotizenFensterLesen(ini, 0, 0, 0, 0);
    EXPECT_FALSE(f.details);
    EXPECT_TRUE(f.symbole);
    EXPECT_FALSE(f.liste);
}

class Werkzeuge : public HauptfensterTest {};

// Notes live outside the data document. Adding one leaves the document unmodified, closing the
// main window writes test.ntz, and an open notes window is reopened on the next start.
TEST_F(Werkzeuge, NotizenUeberlebenDasProgrammende) {
    Hauptfenster& w = Starten();
    Ausfuehren("AnsichtNotizAction");
    auto* notizen = w.findChild<NotizenWerkzeugfenster*>();
    ASSERT_NE(notizen, nullptr);
    BeimNaechstenDialog<NotizDialog>([](NotizDialog* d) {
        QTest::keyClicks(d->Stichwort(), QStringLiteral("Steuer"));
        d->Ok()->click();
    });
    notizen->Neu();
    EXPECT_FALSE(w.Dok().Geaendert()) << "notes are no part of a data file";
    HilfeIndexZeigen();
    // A QPointer turns null if the help window is deleted when the main window closes.
    QPointer<THilfeFenster> hilfe = THilfeFenster::Offen();
    Ausfuehren("AnsichtNotizAction"); // the open window comes forward, no second one
    EXPECT_EQ(w.findChildren<NotizenWerkzeugfenster*>().size(), 1);
    w.close();
    EXPECT_TRUE(hilfe.isNull() || !hilfe->isVisible()) << "an open help would keep the program running";

    // A fresh Datenspeicher reads the notes file independently of the running program's store.
    Datenspeicher gelesen;
    ASSERT_TRUE(NotizenLaden(gelesen, S(Pfad("test.ntz"))));
    ASSERT_EQ(gelesen.notizen.Anzahl(), 1u);
    EXPECT_EQ(gelesen.notizen[0].daten.titel, "Steuer");

    // Open at the end: open again at the start, with the note.
    Hauptfenster& wieder = Starten();
    // Lets the work queued during startup run before the notes window is looked up.
    QCoreApplication::processEvents();
    auto* offen = wieder.findChild<NotizenWerkzeugfenster*>();
    ASSERT_NE(offen, nullptr);
    EXPECT_TRUE(offen->isVisible());
    EXPECT_EQ(offen->Liste()->model()->rowCount(), 1);
}

// ---- Calculator ---------------------------------------------------------------------------------

class RechnerFenster : public ::testing::Test {
protected:
    // The window has no parent and is held in a QPointer because Esc can close and delete it
    // during a test. In that case TearDown deletes a null pointer, which does nothing.
    void SetUp() override {
        rechner = new RechnerWerkzeugfenster(nullptr, &ini);
        rechner->show();
    }
    void TearDown() override { delete rechner.data(); }
    /// Typed on the keyboard: the keys go to the focus, the "=" button.
    void Tippen(const char* tasten) const {
        // The keys are sent to the "=" button because it holds the focus. Latin-1 suffices for the
        // ASCII key strings the tests use.
        QTest::keyClicks(rechner->Knopf('='), QString::fromLatin1(tasten));
    }
    [[nodiscard]] std::string Anzeige() const { return S(rechner->Anzeige()); }

    IniDatei ini;
    QPointer<RechnerWerkzeugfenster> rechner;
};

TEST_F(RechnerFenster, TastaturUndZwischenablage) {
    Tippen("2+3*4");
    // The result is 14 rather than 20, so * is applied before +. The result shows two decimals
    // with a comma and is also put on the clipboard.
    QTest::keyClick(rechner->Knopf('='), Qt::Key_Return);
    EXPECT_EQ(Anzeige(), "14,00");
    EXPECT_EQ(S(QApplication::clipboard()->text()), "14,00");

    // Lowercase c clears. 1/3 gives 0,33, and times 3 gives 0,99 rather than 1,00, so the
    // intermediate result is kept at two decimals.
    Tippen("c1/3=*3=");
    EXPECT_EQ(Anzeige(), "0,99");
    // 5-8 gives -3, and +1 gives -2, shown as -2,00.
    Tippen("C5-8=+1=");
    EXPECT_EQ(Anzeige(), "-2,00");

    // A click works like its key and leaves the focus on "=".
    QTest::mouseClick(rechner->Knopf('C'), Qt::LeftButton);
    QTest::mouseClick(rechner->Knopf('7'), Qt::LeftButton);
    // '#' flips the sign of the entry. An entry that has not been computed shows no decimals.
    QTest::mouseClick(rechner->Knopf('#'), Qt::LeftButton);
    EXPECT_EQ(Anzeige(), "-7");
    EXPECT_EQ(rechner->focusWidget(), rechner->Knopf('='));
    // Backspace on "-7" removes the only digit, and the display falls back to "0".
    QTest::keyClick(rechner->Knopf('='), Qt::Key_Backspace);
    EXPECT_EQ(Anzeige(), "0");
}

TEST_F(RechnerFenster, FehlerUndUeberlaufBisC) {
    // After division by zero, further keys, including Backspace, leave "Fehler" in place until c
    // or C.
    Tippen("5/0=");
    EXPECT_EQ(Anzeige(), "Fehler");
    Tippen("7+=");
    QTest::keyClick(rechner->Knopf('='), Qt::Key_Backspace);
    EXPECT_EQ(Anzeige(), "Fehler") << "only C leaves the error";
    Tippen("c");
    EXPECT_EQ(Anzeige(), "0");

    // Eighteen digits exceed what the display accepts. The overflow text is shown and copied to
    // the clipboard, and further digits do not change it.
    Tippen("123456789012345678");
    EXPECT_EQ(Anzeige(), kUeberlauf);
    EXPECT_EQ(S(QApplication::clipboard()->text()), kUeberlauf);
    Tippen("1");
    EXPECT_EQ(Anzeige(), kUeberlauf);
    Tippen("C");
    EXPECT_EQ(Anzeige(), "0");
}

TEST_F(RechnerFenster, EinklappenUndPlatzMerken) {
    const int hoch = rechner->height();
    const int breit = rechner->width();
    EXPECT_EQ(rechner->Pfeil()->arrowType(), Qt::UpArrow);
    // Each click on the arrow toggles between collapsed and expanded. Expanding restores the exact
    // earlier height.
    QTest::mouseClick(rechner->Pfeil(), Qt::LeftButton);
    EXPECT_TRUE(rechner->Eingeklappt());
    EXPECT_EQ(rechner->Pfeil()->arrowType(), Qt::DownArrow);
    EXPECT_LT(rechner->height(), hoch);
    QTest::mouseClick(rechner->Pfeil(), Qt::LeftButton);
    EXPECT_EQ(rechner->height(), hoch);

    // Moving the window ensures there is a position to store; only the presence of the x key is
    // checked.
    rechner->move(40, 30);
    QTest::keyClick(rechner->Knopf('='), Qt::Key_Escape);
    QCoreApplication::processEvents();
    EXPECT_TRUE(rechner.isNull()) << "Esc closes and releases the window";
    // The stored size is the expanded size, since the window was expanded again before Esc.
    EXPECT_EQ(ini.LeseGanz("Rechner", "Breite", 0), breit);
    EXPECT_EQ(ini.LeseGanz("Rechner", "Hoehe", 0), hoch);
    EXPECT_TRUE(ini.Wert("Rechner", "x"));
}

// ---- Help ---------------------------------------------------------------------------------------

class Hilfe : public FensterTest {
protected:
    void TearDown() override {
        // The help window is obtained through THilfeFenster::Offen. Deleting it here keeps the
        // next test from finding a leftover one; deleting null does nothing.
        delete THilfeFenster::Offen();
        FensterTest::TearDown();
    }
    /// F1 pressed where the focus is in `w`; the page the help window then shows.
    static std::string F1(QWidget* w) {
        // F1 goes to the focus widget if there is one, otherwise to the window itself. The result
        // is the page of whatever help window then exists, or "(keine Hilfe)".
        QWidget* ziel = w->focusWidget() ? w->focusWidget() : w;
        QTest::keyClick(ziel, Qt::Key_F1);
        THilfeFenster* h = THilfeFenster::Offen();
        return h ? S(h->Seite()) : std::string("(keine Hilfe)");
    }
};

TEST_F(Hilfe, F1ZeigtDieSeiteDesFenstersVorne) {
    // Installs the F1 handling; without it the presses below would open no help.
    HilfetasteEinrichten();

    // Built without an ini, since only the help page is of interest here.
    RechnerWerkzeugfenster rechner(nullptr, nullptr);
    rechner.show();
    EXPECT_EQ(F1(&rechner), "rechner.html");
    EXPECT_EQ(S(THilfeFenster::Offen()->Inhaltsbaum()->currentItem()->text(0)), "Rechner")
        << "the contents follow";

    NotizenWerkzeugfenster notizen(nullptr, dm, nullptr);
    notizen.show();
    // The focus is put on a child widget, so the page must still resolve to the notes window's
    // page.
    notizen.Liste()->setFocus();
    EXPECT_EQ(F1(notizen.Liste()), "notizen.html");

    // Fills the data store so the booking dialog has data to prepare a new booking from.
    kontorix::test::KleinerBestand(dm);
    BuchungsDialog buchung(dm);
    buchung.Vorbereiten(BuchungsModus::Buchung, NeueBuchung(), true);
    buchung.show();
    EXPECT_EQ(F1(&buchung), "buchungsdialog.html");

    // Inside a modal dialog F1 works as well, and the help can be used beside it.
    std::string seite;
    BeimNaechstenDialog<NotizDialog>([&seite](NotizDialog* d) {
        seite = F1(d->Stichwort());
        // The help window is parented to the modal dialog, so it is not blocked by the dialog's
        // modality and stays usable beside it.
        EXPECT_EQ(THilfeFenster::Offen()->parentWidget(), d);
        d->reject();
    });
    NotizDialog dialog(&notizen);
    Dialoge().Ausfuehren(dialog);
    EXPECT_EQ(seite, "notizen.html");
}

TEST_F(Hilfe, JedeSeiteDerTabelleGibtEs) {
    QStringList seiten;
    // Every page needs a title and a text. The file names are collected so the window-to-page
    // table can be checked against them.
    for (const Hilfeseitendaten& s : Hilfeseiten()) {
        EXPECT_FALSE(s.titel.isEmpty()) << S(s.datei);
        EXPECT_FALSE(s.text.isEmpty()) << S(s.datei);
        seiten << s.datei;
    }
    EXPECT_GE(seiten.size(), 30);
    for (const Hilfeseite& h : Hilfetabelle())
        EXPECT_TRUE(seiten.contains(QString::fromLatin1(h.seite))) << h.fenster;
    EXPECT_EQ(S(HilfeseiteZuThema(503)), "notizen.html");
    // 4711 yields index.html, the page HilfeIndexZeigen opens.
    EXPECT_EQ(S(HilfeseiteZuThema(4711)), "index.html");
}

TEST_F(Hilfe, InhaltIndexUndSuche) {
    // Opens help on the index page with the Index tab active.
    HilfeIndexZeigen();
    THilfeFenster* h = THilfeFenster::Offen();
    ASSERT_NE(h, nullptr);
    EXPECT_EQ(S(h->Seite()), "index.html");
    EXPECT_EQ(h->Reiterfeld()->currentIndex(), THilfeFenster::Index);

    // The index goes to the first keyword that begins with what is typed.
    QTest::keyClicks(h->Indexfeld(), QStringLiteral("Taschen"));
    ASSERT_NE(h->Indexliste()->currentItem(), nullptr);
    EXPECT_TRUE(h->Indexliste()->currentItem()->text().startsWith(QStringLiteral("Taschenrechner")));
    // Return in the index field opens the keyword's page.
    QTest::keyClick(h->Indexfeld(), Qt::Key_Return);
    EXPECT_EQ(S(h->Seite()), "rechner.html");

    // The search finds pages by words of their text; a page naming them in its title comes first.
    EXPECT_EQ(S(HilfeSuchen(QStringLiteral("Kontoauszug Bank")).value(0)), "import_bankdaten.html");
    EXPECT_TRUE(HilfeSuchen(QStringLiteral("Überlauf")).contains(QStringLiteral("rechner.html")));
    EXPECT_TRUE(HilfeSuchen(QStringLiteral("gibtesnicht")).isEmpty());
    // A lowercase query still finds the page titled "Notizen".
    QTest::keyClicks(h->Suchfeld(), QStringLiteral("stichwort erledigt"));
    QTest::keyClick(h->Suchfeld(), Qt::Key_Return);
    ASSERT_GE(h->Trefferliste()->count(), 1);
    EXPECT_EQ(S(h->Trefferliste()->item(0)->text()), "Notizen");

    // Links between pages work.
    h->Browser()->setSource(QUrl(QStringLiteral("qrc:/hilfe/tastatur.html")));
    EXPECT_TRUE(h->Browser()->toPlainText().contains(QStringLiteral("Strg+Umschalt+N")));
}

} // namespace
} // namespace kontorix::gui::test
