// A household's everyday work in the main window, with the keyboard: F5 posts an income, an expense
// with VAT and a transfer one after the other (the dialog comes back while "Ne&u wiederholen" is
// ticked), the transfer is kept as a template, F7 enters a scheduled booking and F6 posts from the
// template. The journal shows what was posted.

#include "bookings/buchungdialog.h"
#include "gui/bookings/f_bliste.h"
#include "gui/bookings/f_buchungdaten.h"
#include "gui/bookings/f_vorlagen.h"
#include "gui/bookings/f_vorlageneu.h"
#include "gui/bookings/journalmodell.h"
#include "gui_testhilfen.h"
#include "testhilfen.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace kontorix::gui::test {
namespace {

class Tagesablauf : public HauptfensterTest {
protected:
    /// Where a key goes: to an open popup (a suggestion list) first.
    static QWidget* Fokus() {
        if (QWidget* p = QApplication::activePopupWidget()) return p->focusWidget() ? p->focusWidget() : p;
        if (QWidget* f = QApplication::focusWidget()) return f;
        QWidget* m = QApplication::activeModalWidget();
        return m && m->focusWidget() ? m->focusWidget() : m;
    }
    static void Tippen(const char* text) { QTest::keyClicks(Fokus(), QString::fromUtf8(text)); }
    static void Taste(Qt::Key k) { QTest::keyClick(Fokus(), k); }
    /// Account, Tab, category or counter account, Tab, amount: what a user types for a booking.
    static void Buchung(const char* konto1, const char* konto2, const char* betrag) {
        Tippen(konto1);
        Taste(Qt::Key_Tab);
        Tippen(konto2);
        Taste(Qt::Key_Tab);
        Tippen(betrag);
    }
};

TEST_F(Tagesablauf, BuchenPerTastaturVonF5BisZurVorlage) {
    DatenDatei(Pfad("haushalt.zkx"), true);
    TFormMain& w = Starten({Pfad("haushalt.zkx")});
    ASSERT_TRUE(w.DateiOffen());
    DatModul& d = w.Daten();
    kontorix::test::EintragAnlegen(d, kArtBestandskonto, 0, "Girokonto", "GIRO");
    kontorix::test::EintragAnlegen(d, kArtSparkonto, 0, "Sparbuch", "SPAR");
    kontorix::test::EintragAnlegen(d, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
    kontorix::test::EintragAnlegen(d, kArtAusgabeRubrik, 0, "Tanken", "TANK");
    d.Aenderungsmeldung();
    Ausfuehren("BuchenListeAction");
    auto* journal = qobject_cast<TBListeDlg*>(w.Fenster(Datenfenster::Journal));
    ASSERT_NE(journal, nullptr);

    // F5: three bookings in a row, the last one also kept as the template "Sparen".
    int gezeigt = 0;
    BeimNaechstenDialog<TBuchungDatenDlg>([&](TBuchungDatenDlg* dlg) {
        ++gezeigt;
        EXPECT_EQ(S(dlg->windowTitle()), "Neuer Datensatz");
        EXPECT_TRUE(dlg->WiederholenBox()->isChecked());
        Buchung("GIRO", "GEH", "1000");
        Taste(Qt::Key_Return);
        BeimNaechstenDialog<TBuchungDatenDlg>([&](TBuchungDatenDlg*) {
            ++gezeigt;
            Buchung("GIRO", "TANK", "119");
            Taste(Qt::Key_Return);
            BeimNaechstenDialog<TBuchungDatenDlg>([&](TBuchungDatenDlg* dlg3) {
                ++gezeigt;
                Buchung("GIRO", "SPAR", "500");
                BeimNaechstenDialog<TVorlageNeuDlg>([](TVorlageNeuDlg* n) {
                    QTest::keyClicks(n->NameEdit(), QStringLiteral("Sparen"));
                    QTest::mouseClick(n->OkBtn(), Qt::LeftButton);
                });
                QTest::mouseClick(dlg3->VorlageSaveBtn(), Qt::LeftButton);
                dlg3->WiederholenBox()->setChecked(false);
                dlg3->Konto1CBox()->setFocus();
                Taste(Qt::Key_Return);
            });
        });
    });
    Ausfuehren("BuchenNeueBuchgAction");
    EXPECT_EQ(gezeigt, 3);
    ASSERT_EQ(d.buchungen.Anzahl(), 3u);
    EXPECT_EQ(d.buchungen[0].daten.typ, kEinnahme);
    EXPECT_EQ(d.buchungen[1].daten.typ, kAusgabe);
    EXPECT_EQ(d.buchungen[1].daten.brutto, "119");
    EXPECT_EQ(d.buchungen[1].daten.netto, "100");
    EXPECT_EQ(d.buchungen[2].daten.typ, kUmbuchung);
    ASSERT_EQ(d.vorlagen.Anzahl(), 1u);
    EXPECT_EQ(d.vorlagen[0].daten.name, "Sparen");
    EXPECT_EQ(S(journal->Fusszeile()->text()), "3 von 3");
    // The expense reads negative with the default sign setting, the transfer as stored.
    QStringList brutto;
    for (int r = 0; r < journal->Modell()->rowCount(); ++r)
        brutto << journal->Modell()->index(r, 6).data().toString().trimmed();
    brutto.sort();
    EXPECT_EQ(brutto, (QStringList{"-119,00", "1.000,00", "500,00"}));
    EXPECT_TRUE(Fragetexte().contains(QString::fromUtf8(kFrageBuchen)));

    // F7: a scheduled booking goes to its own list, not into the journal.
    BeimNaechstenDialog<TBuchungDatenDlg>([](TBuchungDatenDlg* dlg) {
        EXPECT_EQ(S(dlg->windowTitle()), "Neue Terminbuchung");
        Buchung("GIRO", "GEH", "50");
        Taste(Qt::Key_Return);
    });
    Ausfuehren("BuchenNeueTerminBuchgAction");
    EXPECT_EQ(d.terminbuchungen.Anzahl(), 1u);
    EXPECT_EQ(d.buchungen.Anzahl(), 3u);

    // F6: the template "Sparen" is picked and posted unchanged.
    BeimNaechstenDialog<TVorlagenPlanDlg>([](TVorlagenPlanDlg* v) { v->UebernahmeBtnClick(); });
    BeimNaechstenDialog<TBuchungDatenDlg>([](TBuchungDatenDlg* dlg) {
        EXPECT_EQ(S(dlg->Konto2CBox()->text()), "SPAR");
        dlg->Konto1CBox()->setFocus();
        Taste(Qt::Key_Return);
    });
    Ausfuehren("BuchenNeuVonVorlageAction");
    ASSERT_EQ(d.buchungen.Anzahl(), 4u);
    EXPECT_EQ(d.buchungen[3].daten.typ, kUmbuchung);
    EXPECT_EQ(d.buchungen[3].daten.brutto, "500");
    EXPECT_EQ(S(journal->Fusszeile()->text()), "4 von 4");
    EXPECT_TRUE(Datei().Geaendert());
}

} // namespace
} // namespace kontorix::gui::test
