// Undo and redo in the main window: a booking made with F5 and one deleted in the journal are
// taken back with "Rückgängig" and brought back with "Wiederholen", each saved; the title's "*"
// follows what the file holds. Account edits, a main category deleted with its sub-categories and
// templates go back the same way, and the windows show it.

#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/vorlagen.h"
#include "data/dateiformat.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/journalmodell.h"
#include "gui/bookings/vorlagenfenster.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/kontenplanfenster.h"
#include "gui_testhilfen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/kontenplan.h"
#include "testhilfen.h"

#include <QAction>
#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QKeyEvent>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>
#include <QTreeView>

namespace kontorix::gui::test {
namespace {

class Rueckgaengig : public HauptfensterTest {
protected:
    /// The example household, copied so that saving does not touch the shipped file.
    Hauptfenster& MitBeispiel() {
        const QString pfad = Pfad("beispiel.zkx");
        EXPECT_TRUE(QFile::copy(QStringLiteral(KONTORIX_SHARE_DIR "/beispiel.zkx"), pfad));
        QFile(pfad).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
        Hauptfenster& w = Starten({pfad});
        EXPECT_TRUE(w.DateiOffen());
        return w;
    }
    /// The bookings of the file on disk.
    std::size_t Gespeichert() const {
        Datenspeicher dm;
        kontorix::test::Antworten a;
        EXPECT_EQ(DateiLaden(dm, Pfad("beispiel.zkx").toStdString(), false, a), kGeladen);
        return dm.buchungen.Anzahl();
    }
    /// Every row's first column, depth first, and how many there are.
    static QStringList Texte(const QAbstractItemModel* m, const QModelIndex& eltern = {}) {
        QStringList t;
        for (int r = 0; r < m->rowCount(eltern); ++r) {
            const QModelIndex i = m->index(r, 0, eltern);
            t << i.data().toString() << Texte(m, i);
        }
        return t;
    }
    bool Stern() const { return fenster->windowTitle().contains(QLatin1Char('*')); }
    QAction* Aktion(const char* name) const { return fenster->Aktion(QString::fromLatin1(name)); }
};

TEST_F(Rueckgaengig, BuchenLoeschenRueckgaengigWiederholenUndSpeichernPerTastatur) {
    Hauptfenster& w = MitBeispiel();
    w.activateWindow();
    Datenspeicher& d = w.Daten();
    const std::size_t n = d.buchungen.Anzahl();
    ASSERT_GT(n, 0u);
    EXPECT_FALSE(Stern());
    EXPECT_FALSE(Aktion("BearbeitenRueckgaengigAction")->isEnabled());

    // F5, then the booking dialog by keyboard alone.
    antworten = {mrJa};
    // (Typing into the dialog key by key is the booking dialog's own test.)
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* dlg) {
        dlg->WiederholenBox()->setChecked(false); // one booking, not a series
        TBuchungDatenModell& m = dlg->Modell();
        m.Konto1Setzen("GIRO");
        m.Konto1Verlassen();
        m.Konto2Setzen("LEBM");
        m.Konto2Verlassen();
        EXPECT_TRUE(m.BetragSetzen("23,45"));
        dlg->OkBtnClick();
    });
    Ausfuehren("BuchenNeueBuchgAction"); // F5
    ASSERT_EQ(d.buchungen.Anzahl(), n + 1);
    EXPECT_TRUE(Stern());
    EXPECT_EQ(S(Aktion("BearbeitenRueckgaengigAction")->text()), "&Rückgängig: Buchung anlegen");

    auto* journal = qobject_cast<BuchungslisteFenster*>(w.Fenster(Datenfenster::Journal));
    ASSERT_NE(journal, nullptr);
    const int zeilen = journal->Modell()->rowCount();

    Ausfuehren("DateiSaveAction"); // Ctrl+S
    EXPECT_EQ(Gespeichert(), n + 1);
    EXPECT_FALSE(Stern());

    Ausfuehren("BearbeitenRueckgaengigAction"); // Ctrl+Z
    EXPECT_EQ(d.buchungen.Anzahl(), n);
    EXPECT_EQ(journal->Modell()->rowCount(), zeilen - 1); // the row went without a rebuild
    EXPECT_TRUE(Stern());
    EXPECT_EQ(S(Aktion("BearbeitenWiederholenAction")->text()), "&Wiederholen: Buchung anlegen");
    Ausfuehren("DateiSaveAction"); // Ctrl+S
    EXPECT_EQ(Gespeichert(), n);
    EXPECT_FALSE(Stern());

    Ausfuehren("BearbeitenWiederholenAction"); // Ctrl+Y
    EXPECT_EQ(d.buchungen.Anzahl(), n + 1);
    EXPECT_EQ(journal->Modell()->rowCount(), zeilen);
    Ausfuehren("DateiSaveAction"); // Ctrl+S
    EXPECT_EQ(Gespeichert(), n + 1);
    EXPECT_FALSE(Stern());

    // A row clicked in the journal, Delete, Yes.
    QTableView* liste = journal->BuchgListView();
    const QRect zelle = liste->visualRect(journal->Modell()->index(0, 5));
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, zelle.center());
    const std::int32_t nr = journal->Modell()->NrVon(0);
    antworten = {mrJa};
    QTest::keyClick(liste, Qt::Key_Delete);
    EXPECT_FALSE(d.buchungen.Enthaelt(nr));
    Ausfuehren("DateiSaveAction"); // Ctrl+S
    EXPECT_EQ(Gespeichert(), n);

    // The keys are the actions' own, and a text field of the main window does not keep Ctrl+Z for
    // its own undo: the document's undo wins there.
    EXPECT_EQ(Aktion("BearbeitenRueckgaengigAction")->shortcut(), QKeySequence(QStringLiteral("Ctrl+Z")));
    EXPECT_TRUE(
        Aktion("BearbeitenWiederholenAction")->shortcuts().contains(QKeySequence(QStringLiteral("Ctrl+Y"))));
    EXPECT_TRUE(Aktion("BearbeitenWiederholenAction")
                    ->shortcuts()
                    .contains(QKeySequence(QStringLiteral("Ctrl+Shift+Z"))));
    auto* feld = new QLineEdit(journal);
    QKeyEvent ueberschreiben(QEvent::ShortcutOverride, Qt::Key_Z, Qt::ControlModifier);
    ueberschreiben.ignore();
    QApplication::sendEvent(feld, &ueberschreiben);
    EXPECT_FALSE(ueberschreiben.isAccepted());
    delete feld;
    Ausfuehren("BearbeitenRueckgaengigAction"); // Ctrl+Z
    EXPECT_TRUE(d.buchungen.Enthaelt(nr));
    EXPECT_EQ(journal->Modell()->NrVon(liste->currentIndex().row()), nr); // the row is back and chosen
    EXPECT_TRUE(Stern());
    Ausfuehren("DateiSaveAction"); // Ctrl+S
    EXPECT_EQ(Gespeichert(), n + 1);
    EXPECT_FALSE(Stern());
}

TEST_F(Rueckgaengig, KontoRubrikUndVorlageGehenZurueckUndDieFensterZeigenEs) {
    Hauptfenster& w = MitBeispiel();
    Datenspeicher& d = w.Daten();
    Ausfuehren("StammKontenPlanAction");
    auto* plan = qobject_cast<KontenplanFenster*>(w.Fenster(Datenfenster::Kontenplan));
    ASSERT_NE(plan, nullptr);
    auto planText = [&] { return Texte(plan->Modell()).join(QLatin1Char('|')); };
    const QString planVorher = planText();

    // An account renamed through the chart's rules, then taken back and redone.
    const std::int32_t giro = KontoNachAbk(d, "GIRO", kArtBestandskonto, false, kArtSparkonto);
    const auto pos = static_cast<std::size_t>(KontoIndex(d, giro));
    KontoEingabe e = KontoEingabeVon(d, d.konten[pos].daten);
    e.name = "Hauptkonto";
    kontorix::test::Antworten kern;
    ASSERT_FALSE(KontoSpeichern(d, kern, pos, d.konten[pos].daten, e));
    EXPECT_EQ(S(Aktion("BearbeitenRueckgaengigAction")->text()), "&Rückgängig: Konto ändern");
    Ausfuehren("BearbeitenRueckgaengigAction");
    EXPECT_EQ(d.konten[pos].daten.name, "Girokonto");
    EXPECT_EQ(planText(), planVorher);
    Ausfuehren("BearbeitenWiederholenAction");
    EXPECT_EQ(d.konten[pos].daten.name, "Hauptkonto");
    Ausfuehren("BearbeitenRueckgaengigAction");

    // A main category with a sub-category, deleted together and restored together.
    const std::int32_t ober = kontorix::test::EintragAnlegen(d, kArtAusgabeRubrik, 0, "Sammeln", "SAMM");
    kontorix::test::EintragAnlegen(d, kArtAusgabeRubrik, ober, "Fotografie", "FOTO");
    d.Aenderungsmeldung("Rubriken anlegen");
    const std::size_t konten = d.konten.Anzahl();
    kern.antworten = {mrJa};
    ASSERT_TRUE(KontoLoeschen(d, kern, ober));
    EXPECT_EQ(d.konten.Anzahl(), konten - 2);
    EXPECT_FALSE(planText().contains(QStringLiteral("Fotografie")));
    Ausfuehren("BearbeitenRueckgaengigAction");
    EXPECT_EQ(d.konten.Anzahl(), konten);
    EXPECT_TRUE(planText().contains(QStringLiteral("Fotografie")));

    // A template deleted in the templates window comes back.
    Ausfuehren("StammVorlageAction");
    auto* vorlagen = qobject_cast<VorlagenFenster*>(w.Fenster(Datenfenster::Vorlagen));
    ASSERT_NE(vorlagen, nullptr);
    const std::size_t anzahl = d.vorlagen.Anzahl();
    ASSERT_GT(anzahl, 0u);
    const std::string name = d.vorlagen[0].daten.name.str();
    const auto zeilen = Texte(vorlagen->TreeList1()->model()).size();
    kern.antworten = {mrJa};
    ASSERT_TRUE(VorlageLoeschen(d, 0, kern));
    EXPECT_EQ(Texte(vorlagen->TreeList1()->model()).size(), zeilen - 1);
    Ausfuehren("BearbeitenRueckgaengigAction");
    EXPECT_EQ(d.vorlagen.Anzahl(), anzahl);
    EXPECT_EQ(d.vorlagen[0].daten.name, name);
    EXPECT_EQ(Texte(vorlagen->TreeList1()->model()).size(), zeilen);

    // Opening a file starts a new history.
    Ausfuehren("BearbeitenWiederholenAction");
    EXPECT_TRUE(Aktion("BearbeitenRueckgaengigAction")->isEnabled());
    antworten = {mrNein};
    ASSERT_TRUE(Datei().OeffnenPfad(Pfad("beispiel.zkx")));
    EXPECT_FALSE(Aktion("BearbeitenRueckgaengigAction")->isEnabled());
    EXPECT_FALSE(Aktion("BearbeitenWiederholenAction")->isEnabled());
    EXPECT_FALSE(Stern());
}

} // namespace
} // namespace kontorix::gui::test
