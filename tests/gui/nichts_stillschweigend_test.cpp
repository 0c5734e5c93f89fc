// Nothing on screen changes, claims or hides something without a word: a print preview leaves the
// file unmodified, the filter list shows what a user reads, a new account was never reconciled, F1
// after a page switch by shortcut shows the page of the window in front, the balance window comes
// back in the next run, the booking text offers the text blocks, and the main window and the tool
// windows open whole on the screen.

#include "gui/app/hauptfenster.h"
#include "gui/app/seiten.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/rechnerfenster.h"
#include "gui/evaluations/kontostaende.h"
#include "gui/evaluations/registrierung.h"
#include "gui/shell/datenfenster.h"
#include "gui/shell/fensterlage.h"
#include "gui/shell/hilfe.h"
#include "gui/shell/hilfefenster.h"
#include "gui/shell/notizenfenster.h"
#include "gui_testhilfen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/kontenplan.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScreen>
#include <QStatusBar>

namespace kontorix::gui::test {
namespace {

class Stillschweigend : public HauptfensterTest {
protected:
    Hauptfenster& MitBeispiel(const char* einstellungen = "[Hauptfenster]\r\nBeginnAssistent=0\r\n") {
        Einstellungen(einstellungen);
        const QString datei = Pfad("beispiel.zkx");
        if (!QFileInfo::exists(datei)) {
            EXPECT_TRUE(QFile::copy(QStringLiteral(KONTORIX_SHARE_DIR "/beispiel.zkx"), datei));
        }
        Hauptfenster& w = Starten();
        EXPECT_TRUE(Datei().OeffnenPfad(datei, true, false));
        return w;
    }
};

// Looking at a printout changes nothing: no window's preview marks the file modified.
TEST_F(Stillschweigend, DruckvorschauMarkiertDieDateiNichtAlsGeaendert) {
    Hauptfenster& w = MitBeispiel();
    int vorschauen = 0;
    for (const Fensterbeschreibung* e : w.Register().Alle()) {
        if (!w.Seiten()->HatReiter(e->reiter)) continue;
        w.FensterAnzeigen(e->fenster);
        QWidget* f = w.Fenster(e->fenster);
        ASSERT_NE(f, nullptr) << e->befehl.name;
        for (QPushButton* knopf : f->findChildren<QPushButton*>()) {
            if (knopf->objectName() != QLatin1String("DruckBtn") || !knopf->isVisible() ||
                !knopf->isEnabled())
                continue;
            SCOPED_TRACE(e->befehl.name);
            Skript().Naechster<DruckvorschauDialog>([](DruckvorschauDialog& d) { d.reject(); });
            QTest::mouseClick(knopf, Qt::LeftButton);
            ++vorschauen;
            EXPECT_FALSE(w.Dok().Geaendert());
            EXPECT_FALSE(w.windowTitle().contains(QLatin1Char('*'))) << S(w.windowTitle());
        }
    }
    EXPECT_GE(vorschauen, 10) << "every list and evaluation window prints";
}

// The filter list reads as the filter dialog does: no internal names, no open bounds as numbers.
TEST_F(Stillschweigend, FilterlisteZeigtKeineInternenWerte) {
    Hauptfenster& w = MitBeispiel();
    w.FensterAnzeigen(Datenfenster::Filter);
    const auto* liste = w.Fenster(Datenfenster::Filter)->findChild<QAbstractItemView*>();
    ASSERT_NE(liste, nullptr);
    const QAbstractItemModel* m = liste->model();
    ASSERT_GT(m->rowCount(), 0) << "the example household has filters";
    for (int z = 0; z < m->rowCount(); ++z)
        for (int s = 0; s < m->columnCount(); ++s) {
            const QString text = m->index(z, s).data().toString();
            for (const char* intern : {"GesamterZeitraum", "999999999", "999.999.999"})
                EXPECT_FALSE(text.contains(QString::fromLatin1(intern))) << z << "/" << s << ": " << S(text);
        }
}

// A new account was never reconciled: it says so instead of claiming yesterday.
TEST_F(Stillschweigend, NeuesKontoIstNieAbgeglichen) {
    Hauptfenster& w = MitBeispiel();
    Datenspeicher& dm = w.Daten();
    EXPECT_EQ(NeuesKonto().abgleichdatum, 0);
    // "Neu" in the chart of accounts on each group of accounts.
    const std::vector<KontenplanZeile> zeilen = KontenplanZeilen(dm);
    int neu = 0;
    for (std::size_t i = 0; i < zeilen.size(); ++i)
        if (const auto k = KontoNeu(dm, zeilen, i);
            k && (k->art == kArtBestandskonto || k->art == kArtSparkonto)) {
            EXPECT_EQ(k->abgleichdatum, 0) << i;
            ++neu;
        }
    EXPECT_GT(neu, 0);
}

// F1 right after a page was switched by its shortcut shows the page of the window now in front.
TEST_F(Stillschweigend, F1NachSeitenwechselPerTastaturZeigtDieSeiteDesFensters) {
    HilfetasteEinrichten();
    Hauptfenster& w = MitBeispiel();
    w.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&w));
    struct Fall {
        const char* aktion;
        Datenfenster fenster;
    };
    for (const Fall& f : {Fall{"StammKontenPlanAction", Datenfenster::Kontenplan},
                          Fall{"BuchenListeAction", Datenfenster::Journal},
                          Fall{"StammKStelleAction", Datenfenster::Kostenstellen}}) {
        SCOPED_TRACE(f.aktion);
        QAction* a = w.Aktion(QString::fromLatin1(f.aktion));
        ASSERT_NE(a, nullptr);
        ASSERT_FALSE(a->shortcut().isEmpty());
        QTest::keySequence(w.focusWidget() ? w.focusWidget() : static_cast<QWidget*>(&w), a->shortcut());
        QWidget* vorn = w.Fenster(f.fenster);
        ASSERT_NE(vorn, nullptr);
        ASSERT_TRUE(vorn->isVisible());
        QWidget* fokus = w.focusWidget();
        ASSERT_NE(fokus, nullptr);
        EXPECT_TRUE(vorn->isAncestorOf(fokus)) << fokus->metaObject()->className();
        QTest::keyClick(fokus, Qt::Key_F1);
        ASSERT_NE(THilfeFenster::Offen(), nullptr);
        EXPECT_EQ(THilfeFenster::Offen()->Seite(), HilfeseiteFuer(vorn));
        EXPECT_NE(S(THilfeFenster::Offen()->Seite()), "index.html");
        delete THilfeFenster::Offen();
    }
}

// The balance tool window left open comes back in the next run of the program.
TEST_F(Stillschweigend, KontostandfensterOffenBleibtUeberDasProgrammende) {
    Hauptfenster& w = MitBeispiel();
    Ausfuehren("AnsichtKontostandAction");
    KontostaendeFenster* stand = Kontostandfenster(w, w.Daten(), w.Einstellungsdatei());
    ASSERT_TRUE(stand->isVisible());
    ASSERT_TRUE(w.close());

    Hauptfenster& wieder = Starten();
    ASSERT_TRUE(Datei().OeffnenPfad(Pfad("beispiel.zkx"), true, false));
    EXPECT_TRUE(Kontostandfenster(wieder, wieder.Daten(), wieder.Einstellungsdatei())->isVisible());
    Kontostandfenster(wieder, wieder.Daten(), wieder.Einstellungsdatei())->close();
    ASSERT_TRUE(wieder.close());

    // Closed before the end, it stays closed.
    Hauptfenster& dritte = Starten();
    ASSERT_TRUE(Datei().OeffnenPfad(Pfad("beispiel.zkx"), true, false));
    EXPECT_FALSE(Kontostandfenster(dritte, dritte.Daten(), dritte.Einstellungsdatei())->isVisible());
}

// No panel of the status bar claims a state the program cannot know.
TEST_F(Stillschweigend, NumPanelNurWoDerZustandBekanntIst) {
    Hauptfenster& w = Starten();
    auto* num = w.statusBar()->findChild<QLabel*>(QStringLiteral("NumPanel"));
    ASSERT_NE(num, nullptr);
#ifdef Q_OS_WIN
    EXPECT_TRUE(num->isVisibleTo(&w));
#else
    EXPECT_FALSE(num->isVisibleTo(&w));
#endif
}

// The booking text offers the texts of the active text blocks besides the texts used before.
TEST_F(Stillschweigend, BuchungstextBietetTextbausteineAn) {
    Hauptfenster& w = MitBeispiel();
    Datenspeicher& dm = w.Daten();
    tbstyp aktiv = NeuerTextbaustein();
    aktiv.nr = *dm.NeueTextbausteinNr();
    aktiv.kuerzel = "#W";
    aktiv.text = "Wocheneinkauf Markt";
    dm.textbausteine.Anfuegen(TTBSObject{aktiv});
    tbstyp aus = aktiv;
    aus.nr = *dm.NeueTextbausteinNr();
    aus.kuerzel = "#X";
    aus.text = "Abgeschaltet";
    aus.aktiv = false;
    dm.textbausteine.Anfuegen(TTBSObject{aus});
    dm.Aenderungsmeldung("Test");

    QStringList angeboten;
    Skript().Naechster<BuchungsDialog>([&angeboten](BuchungsDialog& d) {
        const QAbstractItemModel* m = d.BtextCBox()->model();
        for (int i = 0; i < m->rowCount(); ++i)
            angeboten << m->index(i, 0).data().toString();
        d.reject();
    });
    Ausfuehren("BuchenNeueBuchgAction");
    EXPECT_TRUE(angeboten.contains(QStringLiteral("Wocheneinkauf Markt")))
        << S(angeboten.join(QLatin1Char('|')));
    EXPECT_FALSE(angeboten.contains(QStringLiteral("Abgeschaltet")));
    EXPECT_EQ(angeboten.count(QStringLiteral("Wocheneinkauf Markt")), 1);
}

// The main window opens whole on its screen, at a large share of it; tool windows open whole on the
// screen and beside the main window where there is room.
TEST_F(Stillschweigend, FensterOeffnenGanzAufDemBildschirm) {
    const QRect frei = QGuiApplication::primaryScreen()->availableGeometry();
    struct Fall {
        const char* einstellungen;
        bool gross; // a large share of the screen: nothing was saved
    };
    for (const Fall& f :
         {Fall{"", true}, Fall{"[Hauptfenster]\r\nx=5000\r\ny=4000\r\nBreite=4000\r\nHoehe=3000\r\n", false},
          Fall{"[Hauptfenster]\r\nx=-900\r\ny=20\r\nBreite=600\r\nHoehe=400\r\n", false}}) {
        SCOPED_TRACE(f.einstellungen);
        Einstellungen(f.einstellungen);
        Hauptfenster& w = Starten();
        // Whole on the screen, frame included.
        EXPECT_TRUE(frei.contains(w.frameGeometry()))
            << w.frameGeometry().x() << "," << w.frameGeometry().y() << " " << w.frameGeometry().width()
            << "x" << w.frameGeometry().height() << " on " << frei.width() << "x" << frei.height();
        if (f.gross) {
            EXPECT_GE(w.frameGeometry().width(), std::min(frei.width(), 950));
            EXPECT_GE(w.width() * 10, frei.width() * 8);
            EXPECT_GE(w.height() * 10, frei.height() * 8);
        }
    }

    // The placement rule itself, on screens of several sizes.
    struct Platz {
        QRect frei, bezug;
        QSize groesse;
        std::optional<QPoint> gespeichert;
        bool daneben; // room beside the main window
    };
    const Platz plaetze[] = {
        {{0, 0, 1920, 1080}, {100, 50, 1400, 900}, {240, 500}, std::nullopt, true},
        {{0, 0, 1366, 768}, {0, 0, 1366, 768}, {240, 500}, std::nullopt, false},
        {{0, 0, 1366, 768}, {0, 0, 1229, 720}, {300, 900}, std::nullopt, false},
        {{0, 0, 1366, 768}, {0, 0, 1229, 720}, {240, 300}, QPoint(3000, -50), false},
        {{1920, 0, 1280, 1024}, {1920, 0, 1000, 800}, {240, 500}, std::nullopt, true},
    };
    for (const Platz& p : plaetze) {
        const QSize g = p.groesse.boundedTo(p.frei.size());
        const QRect r(Werkzeugplatz(g, p.frei, p.bezug, p.gespeichert), g);
        EXPECT_TRUE(p.frei.contains(r)) << r.x() << "," << r.y();
        if (p.daneben) {
            EXPECT_FALSE(r.intersects(p.bezug));
        }
        // Without room beside it, the menu, tool bar and tabs at the top of the main window stay free.
        if (!p.daneben && !p.gespeichert && g.height() < p.frei.height() - 120) {
            EXPECT_GE(r.top(), p.bezug.top() + 100);
        }
    }
}

} // namespace
} // namespace kontorix::gui::test
