// The income/expense overview, the balance list with reconciliation and its tool window, the overall
// development, the what-if window and the due and recurring bookings on the household of the report
// tests: what the windows show equals what `kontorix-cli report` prints for the same choice (its
// golden files), reconciling is undoable, the charts follow the table, printing lays out pages, and
// the state stays with the file.

#include "../core/auswertung_daten.h"
#include "gui_testhilfen.h"

#include "data/dokument.h"
#include "data/inidatei.h"
#include "evaluations/salden.h"
#include "gui/evaluations/auswertungsansicht.h"
#include "gui/evaluations/diagramm.h"
#include "gui/evaluations/einnahmen_ausgaben.h"
#include "gui/evaluations/gesamtentwicklung.h"
#include "gui/evaluations/kontostaende.h"
#include "gui/evaluations/was_waere_wenn.h"
#include "gui/schedule/faellige_buchungen.h"
#include "gui/schedule/terminbuchungen.h"
#include "printing/berichtslayout.h"

#include <QBarSet>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QTableView>
#include <QToolButton>

#include <fstream>
#include <sstream>

namespace kontorix::gui::test {
namespace {

using kontorix::test::AuswertungsHaushalt;
using kontorix::test::Buchen;
using kontorix::test::Haushalt;

TDatum D(int t, int m, int j) {
    return *DatumAusTagen(t, m, j);
}

/// The rows of a golden file of `kontorix-cli report` (one table; the first one of several).
std::vector<QStringList> Golden(const char* name, int tabelle = 0) {
    std::ifstream f(std::string(KONTORIX_TEST_FIXTURES) + "/reports/" + name);
    std::vector<QStringList> zeilen;
    std::string z;
    int nr = 0;
    while (std::getline(f, z)) {
        if (z.empty()) {
            ++nr;
            continue;
        }
        if (nr == tabelle) zeilen.push_back(QString::fromStdString(z).split(QLatin1Char(';')));
    }
    return zeilen;
}

/// What a table shows, with the header row first, amounts without thousands separators (as the CSV).
std::vector<QStringList> Gezeigt(const QAbstractItemModel* m) {
    std::vector<QStringList> zeilen(1);
    for (int s = 0; s < m->columnCount(); ++s)
        zeilen[0] << m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < m->rowCount(); ++r) {
        QStringList z;
        for (int s = 0; s < m->columnCount(); ++s) {
            QString t = m->index(r, s).data().toString();
            if (s > 0 && t.contains(QLatin1Char(','))) t.remove(QLatin1Char('.'));
            z << t;
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

/// A schedule window's columns as the command line writes them: amounts without thousands separators
/// and without the blanks that follow a negative one, a zero rate "0,0" where the window leaves it blank.
std::vector<QStringList> TerminGezeigt(const TTerminFensterBasis& w, const std::vector<int>& spalten,
                                       int satzspalte = -1) {
    const QAbstractItemModel* m = w.BuchgListView()->model();
    std::vector<QStringList> zeilen(1);
    for (int s : spalten)
        zeilen[0] << m->headerData(s, Qt::Horizontal, Qt::DisplayRole).toString();
    for (int r = 0; r < w.Zeilenanzahl(); ++r) {
        QStringList z;
        for (int s : spalten) {
            QString t = w.Zelltext(r, s).trimmed();
            if (t.contains(QLatin1Char(',')) && !t.contains(QLatin1Char(' '))) t.remove(QLatin1Char('.'));
            if (s == satzspalte && t.isEmpty()) t = QStringLiteral("0,0");
            z << t;
        }
        zeilen.push_back(z);
    }
    return zeilen;
}

class Auswertungsfenster : public ::testing::Test {
protected:
    void SetUp() override {
        HeuteFestlegen(D(15, 3, 2026));
        {
            const Datenspeicher::Neuaufbau neu(dm);
            h = AuswertungsHaushalt(dm);
            dm.EinstellungsSlotsAuffuellen(26);
        }
        dok.Neuaufbau();
        FragenBeantworten([this](const CheckMessageAnfrage& a) { fragen.push_back(S(a.text)); }, antworten);
        AbgleichBeantworten(abgleiche, abgleichAntworten);
    }
    void TearDown() override { HeuteFestlegen(std::nullopt); }
    template <class T> std::unique_ptr<T> Fenster() {
        auto w = std::make_unique<T>(dm);
        w->Umgebung(&ini);
        w->resize(1000, 600);
        w->show();
        return w;
    }

    Dokument dok;
    Datenspeicher& dm = dok.Daten();
    Haushalt h;
    IniDatei ini;
    std::vector<std::string> fragen;
    std::deque<int> antworten;
    std::vector<QStringList> abgleiche;
    std::deque<bool> abgleichAntworten;
};

TEST_F(Auswertungsfenster, EinnahmenAusgabenWieDerBericht) {
    auto w = Fenster<EinnahmenAusgabenFenster>();
    w->KontoWaehlen(kAlleKonten);
    w->ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
    EXPECT_EQ(Gezeigt(w->Modell()), Golden("gvr_2025.csv"));
    EXPECT_EQ(S(w->Ueberschrift()->text()), "Beträge in EUR");
    // one account lists only that account, in January the year before counts as its start
    w->KontoWaehlen(h.giro);
    w->ZeitraumWaehlen(QStringLiteral("Januar 2026"));
    EXPECT_EQ(Gezeigt(w->Modell()), Golden("gvr_2026-01_giro.csv"));

    const Vorschauinhalt v = DruckenUndLesen(w->DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Einnahmen-Ausgaben-Übersicht");
    EXPECT_TRUE(v.enthaelt("Gesamt real") && v.enthaelt("Girokonto"));
    EXPECT_EQ(DruckSeiten(w->DruckBtn()), 1);
}

TEST_F(Auswertungsfenster, KontostaendeAbgleichenUndRueckgaengig) {
    auto w = Fenster<KontoabgleichFenster>();
    w->Stichtag()->setText(QStringLiteral("31.12.2025"));
    QTest::keyClick(w->Stichtag(), Qt::Key_Return);
    EXPECT_EQ(Gezeigt(w->Modell()), Golden("balances.csv"));
    // the buttons of one account need an account row
    ASSERT_TRUE(w->ZeileWaehlen(5000));
    EXPECT_FALSE(w->AbgleichBtn()->isEnabled());
    EXPECT_TRUE(w->AlleBtn()->isEnabled());

    // cancelled: nothing changes; confirmed: the key date is the account's, shown in its row
    ASSERT_TRUE(w->ZeileWaehlen(h.giro));
    abgleichAntworten = {false, true};
    w->AbgleichBtnClick();
    EXPECT_EQ(dm.konten.NachNr(h.giro)->daten.abgleichdatum, 0);
    QTest::keyClick(w->Tabelle(), Qt::Key_Return);
    EXPECT_EQ(dm.konten.NachNr(h.giro)->daten.abgleichdatum, D(31, 12, 2025));
    ASSERT_EQ(abgleiche.size(), 2u);
    EXPECT_TRUE(abgleiche[1].contains(QStringLiteral("881,00 EUR")));
    EXPECT_TRUE(abgleiche[1].contains(QStringLiteral("Girokonto")));
    EXPECT_FALSE(abgleiche[1].contains(QStringLiteral("Achtung!")));
    w->Aktualisieren();
    EXPECT_EQ(S(w->Modell()->Text(0, 3)), "31.12.2025");

    // a day back: the warning, and confirming moves the date back
    QTest::mouseClick(w->ZurueckBtn(), Qt::LeftButton);
    EXPECT_EQ(S(w->Stichtag()->text()), "30.12.2025");
    ASSERT_TRUE(w->ZeileWaehlen(h.giro));
    abgleichAntworten = {true};
    w->AbgleichBtnClick();
    EXPECT_TRUE(abgleiche.back().contains(QStringLiteral("Achtung!")));
    EXPECT_TRUE(abgleiche.back().contains(QStringLiteral("(31.12.2025)")));
    EXPECT_EQ(dm.konten.NachNr(h.giro)->daten.abgleichdatum, D(30, 12, 2025));

    // every savings account, then undo one step at a time
    w->Kontenanzeige()->setCurrentIndex(2);
    EXPECT_FALSE(w->Zwischensummen()->isEnabled());
    abgleichAntworten = {true};
    w->AlleAbgleichenBtnClick();
    EXPECT_TRUE(abgleiche.back().contains(QStringLiteral("für alle Sparkonten")));
    EXPECT_EQ(dm.konten.NachNr(h.spar)->daten.abgleichdatum, D(30, 12, 2025));
    EXPECT_EQ(dm.konten.NachNr(h.bar)->daten.abgleichdatum, 0);
    EXPECT_EQ(dok.RueckgaengigName(), "Alle Konten abgleichen");
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_EQ(dm.konten.NachNr(h.spar)->daten.abgleichdatum, 0);
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_EQ(dm.konten.NachNr(h.giro)->daten.abgleichdatum, D(31, 12, 2025));

    QTest::mouseClick(w->HeuteBtn(), Qt::LeftButton);
    EXPECT_EQ(S(w->Stichtag()->text()), "15.03.2026");
    w->Stichtag()->setText(QStringLiteral("31.02.2026"));
    QTest::keyClick(w->Stichtag(), Qt::Key_Return);
    ASSERT_EQ(w->Modell()->rowCount(), 1);
    EXPECT_EQ(S(w->Modell()->Text(0, 0)), "Ungültiges Datum");
    EXPECT_FALSE(w->AlleBtn()->isEnabled());
    EXPECT_TRUE(fragen.empty());
}

TEST_F(Auswertungsfenster, KontostandWerkzeugfenster) {
    KontostaendeFenster w(dm, &ini, nullptr);
    w.show();
    // today: every account, a sub-total per kind, the total below
    ASSERT_EQ(w.Modell()->rowCount(), 5);
    EXPECT_EQ(S(w.Modell()->Text(2, 0)), "Bestandskonten");
    EXPECT_TRUE(w.Gesamtlabel()->isVisible());
    const QString gesamt = w.Gesamtlabel()->text();
    EXPECT_TRUE(gesamt.startsWith(QStringLiteral("Gesamt in EUR: "))) << S(gesamt);
    QTest::mouseClick(w.SparBtn(), Qt::LeftButton);
    EXPECT_FALSE(w.SparBtn()->isChecked());
    EXPECT_EQ(w.Modell()->rowCount(), 3);
    w.GesamtBox()->setChecked(false);
    EXPECT_FALSE(w.Gesamtlabel()->isVisible());
    w.Datumsfeld()->setText(QStringLiteral("1.1.2000"));
    QTest::keyClick(w.Datumsfeld(), Qt::Key_Return);
    EXPECT_EQ(S(w.Modell()->Text(0, 1)), "100,00"); // the opening balance
    w.Datumsfeld()->setText(QStringLiteral("32.1.2000"));
    QTest::keyClick(w.Datumsfeld(), Qt::Key_Return);
    EXPECT_EQ(S(w.Modell()->Text(0, 0)), "Ungültiges Datum");
    // a posting elsewhere brings today's date back
    w.NachBuchung();
    EXPECT_EQ(S(w.Datumsfeld()->text()), "15.03.2026");
    w.EinstellungenSchreiben();
    EXPECT_FALSE(ini.LeseWahr("KontoStand", "Konto2", true));
    EXPECT_FALSE(ini.LeseWahr("KontoStand", "Gesamt", true));
}

TEST_F(Auswertungsfenster, GesamtentwicklungTabelleUndDiagramm) {
    auto w = Fenster<GesamtentwicklungFenster>();
    w->ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
    w->TabelleSaldoBtn()->setChecked(true);
    EXPECT_EQ(Gezeigt(w->Modell()), Golden("development.csv"));
    EXPECT_EQ(S(w->Ueberschrift()->text()), "Saldo (Gewinn und Verlust) in EUR");

    w->DiagrammZeigen(true);
    EXPECT_TRUE(w->Diagramm()->isVisible());
    EXPECT_FALSE(w->TabelleSaldoBtn()->isVisible());
    ASSERT_NE(w->Diagramm()->Standbalken(), nullptr);
    ASSERT_NE(w->Diagramm()->Saldobalken(), nullptr);
    ASSERT_EQ(w->Diagramm()->Standbalken()->count(), 12);
    // the bars are the running balance and the month's saldo of the "Gesamt" row
    EXPECT_DOUBLE_EQ(w->Diagramm()->Standbalken()->at(0), 170.0 + 1881.0);
    EXPECT_DOUBLE_EQ(w->Diagramm()->Saldobalken()->at(11), -59.5);
    EXPECT_EQ(S(w->Ueberschrift()->text()), "Kontostände und Saldo in EUR");
    w->DiagrammSaldoBtn()->setChecked(true);
    EXPECT_EQ(w->Diagramm()->Standbalken(), nullptr);
    w->DreiDBox()->setChecked(true);
    EXPECT_TRUE(w->Diagramm()->DreiD());
    const Vorschauinhalt v = DruckenUndLesen(w->DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Gesamtentwicklung");
    EXPECT_TRUE(v.enthaelt("Gesamtentwicklung - Saldo"));
    EXPECT_GE(DruckSeiten(w->DruckBtn()), 1);

    // a negative total balance is drawn in the negative colour
    Buchen(dm, D(10, 3, 2026), kAusgabe, h.giro, h.miete, "5000");
    w->ZeitraumWaehlen(QStringLiteral("Jahr 2026"));
    w->DiagrammStandBtn()->setChecked(true);
    QBarSet* stand = w->Diagramm()->Standbalken();
    ASSERT_NE(stand, nullptr);
    EXPECT_FALSE(stand->isBarSelected(0));
    EXPECT_TRUE(stand->isBarSelected(2));
    EXPECT_EQ(stand->selectedColor(), QColor(Qt::red));
}

TEST_F(Auswertungsfenster, WasWaereWennWieDerBerichtUndFreieBetraege) {
    auto w = Fenster<WasWaereWennFenster>();
    EXPECT_EQ(w->VarianteBox()->currentIndex(), 2); // "Durchschnitt aller Buchungen" at first
    w->VergangenBox()->setValue(3);
    w->MonateBox()->setValue(3);
    EXPECT_EQ(Gezeigt(w->Betragsmodell()), Golden("whatif.csv", 0));
    EXPECT_EQ(Gezeigt(w->Modell()), Golden("whatif.csv", 1));
    EXPECT_EQ(S(w->Beginn()->text()), "März 2026");
    EXPECT_EQ(S(w->Ende()->text()), "Mai 2026");
    EXPECT_FALSE(w->BerechnenBtn()->isEnabled());

    // typing 30 gives 24
    auto* feld = w->MonateBox()->findChild<QLineEdit*>();
    ASSERT_NE(feld, nullptr);
    feld->selectAll();
    QTest::keyClicks(feld, QStringLiteral("30"));
    EXPECT_EQ(w->MonateBox()->value(), 24);
    w->MonateBox()->setValue(1);

    // free amounts: typed into the grid, kept with the account, one step each, projected on "Berechnen"
    w->VarianteBox()->setCurrentIndex(0);
    EXPECT_TRUE(w->BerechnenBtn()->isEnabled());
    TAuswertungsModell* m = w->Betragsmodell();
    EXPECT_FALSE(m->setData(m->index(0, 1), QStringLiteral("-5"), Qt::EditRole));
    ASSERT_TRUE(m->setData(m->index(0, 1), QStringLiteral("100,5"), Qt::EditRole));
    EXPECT_EQ(dm.konten.NachNr(h.giro)->analyse.analysewert1, 100.5);
    EXPECT_EQ(dok.RueckgaengigName(), "Was-wäre-wenn-Betrag ändern");
    const QString vorher = w->Modell()->Text(0, 1);
    QTest::mouseClick(w->BerechnenBtn(), Qt::LeftButton);
    EXPECT_NE(w->Modell()->Text(0, 1), vorher);
    EXPECT_EQ(S(w->Modell()->Text(0, 1)), "2181,50"); // end of February plus one month

    w->DiagrammZeigen(true);
    ASSERT_NE(w->Diagramm()->Standbalken(), nullptr);
    EXPECT_EQ(w->Diagramm()->Standbalken()->count(), 1);
    const Vorschauinhalt v = DruckenUndLesen(w->DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Was-wäre-wenn-Anaylse");
    EXPECT_TRUE(v.enthaelt("Erwartete Kontostände") && v.enthaelt("Freie monatliche Beträge"));

    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_EQ(dm.konten.NachNr(h.giro)->analyse.analysewert1, 0.0);
}

TEST_F(Auswertungsfenster, ZustandBleibtMitDerDatei) {
    {
        auto gvr = Fenster<EinnahmenAusgabenFenster>();
        gvr->KontoWaehlen(kAlleSparkonten);
        gvr->ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
        auto entw = Fenster<GesamtentwicklungFenster>();
        entw->ZeitBox()->setCurrentIndex(1);
        entw->DiagrammZeigen(true);
        entw->DiagrammSaldoBtn()->setChecked(true);
        entw->DreiDBox()->setChecked(true);
        auto www = Fenster<WasWaereWennFenster>();
        www->VarianteBox()->setCurrentIndex(1);
        www->VergangenBox()->setValue(6);
        auto abgl = Fenster<KontoabgleichFenster>();
        abgl->Kontenanzeige()->setCurrentIndex(1);
        abgl->Gesamtsummen()->setChecked(false);
    }
    // looking around is no step to undo, but the file is to be saved
    EXPECT_FALSE(dok.KannRueckgaengig());
    EXPECT_TRUE(dok.Geaendert());

    QTemporaryDir ordner;
    const std::string pfad = ordner.filePath(QStringLiteral("h.zkx")).toStdString();
    ASSERT_TRUE(dok.Speichern(pfad).erfolg);
    Dokument neu;
    kontorix::test::Antworten ja;
    ASSERT_EQ(neu.Laden(pfad, false, ja), kGeladen);
    Datenspeicher& d2 = neu.Daten();
    EinnahmenAusgabenFenster gvr(d2);
    gvr.show();
    EXPECT_EQ(gvr.Auswahl(), kAlleSparkonten);
    EXPECT_EQ(gvr.Zeitraum().bezeichnung, "Jahr 2025");
    GesamtentwicklungFenster entw(d2);
    entw.show();
    EXPECT_EQ(entw.ZeitBox()->currentIndex(), 1);
    EXPECT_TRUE(entw.DiagrammSaldoBtn()->isChecked());
    EXPECT_TRUE(entw.DreiDBox()->isChecked());
    WasWaereWennFenster www(d2);
    www.show();
    EXPECT_EQ(www.VarianteBox()->currentIndex(), 1);
    EXPECT_EQ(www.VergangenBox()->value(), 6);
    KontoabgleichFenster abgl(d2);
    abgl.show();
    EXPECT_EQ(abgl.Kontenanzeige()->currentIndex(), 1);
    EXPECT_FALSE(abgl.Gesamtsummen()->isChecked());
    // the key date was today: the next opening starts on the day it is opened
    EXPECT_EQ(S(abgl.Stichtag()->text()), "15.03.2026");
}

} // namespace
} // namespace kontorix::gui::test

namespace kontorix::gui::test {
namespace {

TEST_F(Auswertungsfenster, FaelligeUndRegelmaessigeWieDerBericht) {
    FaelligeBuchungenFenster f(dm);
    f.VonEdit()->setText(QStringLiteral("01.03.2026"));
    f.BisEdit()->setText(QStringLiteral("30.04.2026"));
    emit f.BisEdit()->editingFinished();
    EXPECT_EQ(TerminGezeigt(f, {1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13}, 9), Golden("due.csv"));

    // The window lists them by name, the command line in the file's order.
    RegelmaessigeBuchungenFenster r(dm);
    auto gezeigt = TerminGezeigt(r, {1, 3, 12});
    auto golden = Golden("recurring.csv");
    std::sort(gezeigt.begin() + 1, gezeigt.end());
    std::sort(golden.begin() + 1, golden.end());
    EXPECT_EQ(gezeigt, golden);
}

} // namespace
} // namespace kontorix::gui::test
