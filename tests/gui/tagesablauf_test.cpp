// A household's everyday work in the main window: F5 posts an income, an expense
// with VAT and a transfer one after the other (the dialog comes back while "Ne&u wiederholen" is
// ticked), the transfer is kept as a template, F7 enters a scheduled booking and F6 posts from the
// template. The journal shows what was posted.

#include "bookings/buchungdialog.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/journalmodell.h"
#include "gui/bookings/vorlage_speichern.h"
#include "gui/bookings/vorlagenfenster.h"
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
    /// Account, category or counter account and amount, as the fields pass them on to the dialog's
    /// rules. (Typing them key by key is the booking dialog's own test; here the windows' work
    /// together counts, and it must not depend on which window the system has made active.)
    static void Buchung(BuchungsDialog* dlg, const char* konto1, const char* konto2, const char* betrag) {
        TBuchungDatenModell& m = dlg->Modell();
        m.Konto1Setzen(konto1);
        m.Konto1Verlassen();
        m.Konto2Setzen(konto2);
        m.Konto2Verlassen();
        EXPECT_TRUE(m.BetragSetzen(betrag));
    }
    static void Buchen(BuchungsDialog* dlg) { dlg->OkBtnClick(); }
};

TEST_F(Tagesablauf, BuchenPerTastaturVonF5BisZurVorlage) {
    DatenDatei(Pfad("haushalt.zkx"), true);
    Hauptfenster& w = Starten({Pfad("haushalt.zkx")});
    ASSERT_TRUE(w.DateiOffen());
    Datenspeicher& d = w.Daten();
    kontorix::test::EintragAnlegen(d, kArtBestandskonto, 0, "Girokonto", "GIRO");
    kontorix::test::EintragAnlegen(d, kArtSparkonto, 0, "Sparbuch", "SPAR");
    kontorix::test::EintragAnlegen(d, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
    kontorix::test::EintragAnlegen(d, kArtAusgabeRubrik, 0, "Tanken", "TANK");
    d.Aenderungsmeldung();
    Ausfuehren("BuchenListeAction");
    auto* journal = qobject_cast<BuchungslisteFenster*>(w.Fenster(Datenfenster::Journal));
    ASSERT_NE(journal, nullptr);

    // F5: three bookings in a row, the last one also kept as the template "Sparen".
    int gezeigt = 0;
    BeimNaechstenDialog<BuchungsDialog>([&](BuchungsDialog* dlg) {
        ++gezeigt;
        EXPECT_EQ(S(dlg->windowTitle()), "Neuer Datensatz");
        EXPECT_TRUE(dlg->WiederholenBox()->isChecked());
        Buchung(dlg, "GIRO", "GEH", "1000");
        Buchen(dlg);
        BeimNaechstenDialog<BuchungsDialog>([&](BuchungsDialog* dlg2) {
            ++gezeigt;
            Buchung(dlg2, "GIRO", "TANK", "119");
            Buchen(dlg2);
            BeimNaechstenDialog<BuchungsDialog>([&](BuchungsDialog* dlg3) {
                ++gezeigt;
                Buchung(dlg3, "GIRO", "SPAR", "500");
                BeimNaechstenDialog<VorlageSpeichernDialog>([](VorlageSpeichernDialog* n) {
                    QTest::keyClicks(n->NameEdit(), QStringLiteral("Sparen"));
                    QTest::mouseClick(n->OkBtn(), Qt::LeftButton);
                });
                dlg3->VorlageSaveBtnClick();
                dlg3->WiederholenBox()->setChecked(false);
                Buchen(dlg3);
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
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* dlg) {
        EXPECT_EQ(S(dlg->windowTitle()), "Neue Terminbuchung");
        Buchung(dlg, "GIRO", "GEH", "50");
        Buchen(dlg);
    });
    Ausfuehren("BuchenNeueTerminBuchgAction");
    EXPECT_EQ(d.terminbuchungen.Anzahl(), 1u);
    EXPECT_EQ(d.buchungen.Anzahl(), 3u);

    // F6: the template "Sparen" is picked and posted unchanged.
    BeimNaechstenDialog<VorlagenFenster>([](VorlagenFenster* v) { v->UebernahmeBtnClick(); });
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* dlg) {
        EXPECT_EQ(S(dlg->Konto2CBox()->text()), "SPAR");
        Buchen(dlg);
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
