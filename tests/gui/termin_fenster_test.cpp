// The scheduled, recurring and due bookings windows as the user works them in the main window: a
// recurring booking made through the booking dialog and executed twice, undo, a scheduled booking
// from F7 executed from the due list, the statistics texts, the due list at start, the printouts
// and the command line's PDF kinds.

#include "bookings/buchungdialog.h"
#include "data/dateiformat.h"
#include "gui/app/seiten.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/schedule/faellige_buchungen.h"
#include "gui/schedule/terminbuchungen.h"
#include "gui/shell/design.h"
#include "gui_testhilfen.h"
#include "schedule/terminlisten.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTest>

namespace kontorix::gui::test {
namespace {

// Each test here runs with "today" pinned to 20.02.2025. Every expected date below is counted from
// that day. For example, the due list's default range of today -15 to +15 days is 05.02. to
// 07.03.2025, and the printout shows exactly that range. TearDown unpins the day again.
class TerminFenster : public HauptfensterTest {
protected:
    void SetUp() override {
        HauptfensterTest::SetUp();
        // The fixed day decides which occurrences count as past, due or not yet due. It also
        // decides where the due list's default window lies, so each date asserted in these tests
        // depends on it.
        HeuteFestlegen(Datum(20, 2, 2025)); // a Thursday
    }
    void TearDown() override {
        HauptfensterTest::TearDown();
        // Clearing the fixed day after the base teardown keeps 20.02.2025 from carrying over into
        // tests that expect the real date.
        HeuteFestlegen(std::nullopt);
    }
    /// The main window on a new file with a current account and a rent category.
    Datenspeicher& Oeffnen() {
        // Creates the file, starts the main window on it and adds an account and a rent category.
        // Their numbers stay in giro and miete, so tests that build records directly can point at
        // them.
        DatenDatei(Pfad("haushalt.zkx"));
        Hauptfenster& w = Starten({Pfad("haushalt.zkx")});
        EXPECT_TRUE(w.DateiOffen());
        Datenspeicher& d = w.Daten();
        giro = kontorix::test::EintragAnlegen(d, kArtBestandskonto, 0, "Girokonto", "GIRO");
        miete = kontorix::test::EintragAnlegen(d, kArtAusgabeRubrik, 0, "Miete", "MIETE");
        d.Aenderungsmeldung();
        return d;
    }
    // Runs the menu action first, so the window exists, and only then fetches it by its
    // Datenfenster slot. A wrong window class fails the cast, and the expectation names the action
    // that was run.
    template <class T> T& Fenster(const char* aktion, Datenfenster f) {
        Ausfuehren(aktion);
        auto* w = qobject_cast<T*>(fenster->Fenster(f));
        EXPECT_NE(w, nullptr) << aktion;
        return *w;
    }
    /// The booking dialog's next showing: fields as typed, "Ne&u wiederholen" off, OK.
    static void Erfassen(const std::function<void(TBuchungDatenModell&)>& felder) {
        BeimNaechstenDialog<BuchungsDialog>([felder](BuchungsDialog* d) {
            TBuchungDatenModell& m = d->Modell();
            felder(m);
            m.Konto1Setzen("GIRO");
            m.Konto1Verlassen();
            m.Konto2Setzen("MIETE");
            m.Konto2Verlassen();
            EXPECT_TRUE(m.BetragSetzen("700"));
            d->WiederholenBox()->setChecked(false);
            d->OkBtnClick();
        });
    }
    // Reads one column's shown texts row by row into plain strings. The expectations can then
    // compare whole columns, including their order and row count.
    static std::vector<std::string> Spalte(const TTerminFensterBasis& w, int spalte) {
        std::vector<std::string> t;
        for (int i = 0; i < w.Zeilenanzahl(); ++i)
            t.push_back(S(w.Zelltext(i, spalte)));
        return t;
    }

    // Entry numbers from Oeffnen; they stay 0 until it has run.
    std::int32_t giro = 0, miete = 0;
};

TEST_F(TerminFenster, MonatlichAmEinunddreissigstenZweimalAusfuehrenUndEinmalZuruecknehmen) {
    Datenspeicher& d = Oeffnen();
    auto& rgm = Fenster<RegelmaessigeBuchungenFenster>("BuchenrgmBuchungAction", Datenfenster::Regelmaessig);
    Erfassen([](TBuchungDatenModell& m) {
        EXPECT_EQ(m.Anzeige().titel, "Neue regelmäßige Buchung");
        m.NameSetzen("Miete");
        // The due date is the 31st with interval 0, which the list names "monatlich" in column 12.
        // Months without a 31st fall back to their last day, such as 28.02. and 30.04.
        m.FaelligSetzen("31.01.2025");
        m.IntervallSetzen(0);
    });
    // The insert button opens the booking dialog that Erfassen has already prepared. After OK the
    // list holds exactly one recurring booking.
    QTest::mouseClick(rgm.EinfgBtn(), Qt::LeftButton);
    ASSERT_EQ(d.rgmbuchungen.Anzahl(), 1u);
    // January lies before this month: the next due date is the end of February.
    EXPECT_EQ(Spalte(rgm, 3), std::vector<std::string>{"28.02.2025"});
    EXPECT_EQ(Spalte(rgm, 1), std::vector<std::string>{"Miete"});
    EXPECT_EQ(Spalte(rgm, 12), std::vector<std::string>{"monatlich"});

    // The copy gets its own name and key (cancelled here: it only has to be offered so).
    BeimNaechstenDialog<BuchungsDialog>([&](BuchungsDialog* dlg) {
        // The copy is offered with "-2" added to the name and with a key different from the
        // original's. The dialog is rejected, so the count stays at one.
        EXPECT_EQ(dlg->Modell().Satz().name, "Miete-2");
        EXPECT_NE(dlg->Modell().Satz().kennung, d.rgmbuchungen[0].daten.kennung);
        dlg->reject();
    });
    QTest::mouseClick(rgm.CopyBtn(), Qt::LeftButton);
    EXPECT_EQ(d.rgmbuchungen.Anzahl(), 1u);

    // The due list from today -15 to +15 days, then to the end of April.
    auto& faellig = Fenster<FaelligeBuchungenFenster>("BuchenFaelligBuchungAction", Datenfenster::Faellig);
    // Only 28.02. lies inside the default range 05.02. to 07.03.2025. After the end date moves to
    // 30.04. and DatumEditChange runs, three monthly occurrences are shown.
    EXPECT_EQ(Spalte(faellig, 4), std::vector<std::string>{"28.02.2025"});
    faellig.BisEdit()->setText(QStringLiteral("30.04.2025"));
    faellig.DatumEditChange();
    EXPECT_EQ(Spalte(faellig, 4), (std::vector<std::string>{"28.02.2025", "31.03.2025", "30.04.2025"}));
    EXPECT_EQ(Spalte(faellig, 1), (std::vector<std::string>{"Miete", "Miete", "Miete"}));

    // Executed twice from its own window: two consecutive occurrences, each after the question.
    Fenster<RegelmaessigeBuchungenFenster>("BuchenrgmBuchungAction", Datenfenster::Regelmaessig);
    ASSERT_TRUE(rgm.ZeileWaehlen(0));
    // The question log is cleared so only these two clicks are counted. One "Ja" answer is queued
    // for each click, and each click books the next occurrence.
    fragen.clear();
    antworten = {mrJa, mrJa};
    QTest::mouseClick(rgm.BuchenBtn(), Qt::LeftButton);
    QTest::mouseClick(rgm.BuchenBtn(), Qt::LeftButton);
    ASSERT_EQ(d.buchungen.Anzahl(), 2u);
    EXPECT_EQ(d.buchungen[0].daten.datum, Datum(28, 2, 2025));
    EXPECT_EQ(d.buchungen[1].daten.datum, Datum(31, 3, 2025));
    // The booking's key ends with the occurrence date as DDMMYY, so 31.03.2025 gives "310325".
    EXPECT_TRUE(d.buchungen[1].daten.kennung.view().ends_with("310325"));
    EXPECT_EQ(Fragetexte(),
              (QStringList{QString::fromUtf8(kFrageBuchung), QString::fromUtf8(kFrageBuchung)}));
    // After 28.02. and 31.03. have been booked, the next due date moves on to 30.04.
    EXPECT_EQ(Spalte(rgm, 3), std::vector<std::string>{"30.04.2025"});

    // One undo takes back the second booking, and the windows follow.
    EXPECT_EQ(S(fenster->Aktion(QStringLiteral("BearbeitenRueckgaengigAction"))->text()),
              "&Rückgängig: Regelmäßige Buchung ausführen");
    // The undo text names the last command. Undoing removes only the 31.03. booking, and the next
    // due date goes back to 31.03.
    Ausfuehren("BearbeitenRueckgaengigAction");
    EXPECT_EQ(d.buchungen.Anzahl(), 1u);
    EXPECT_EQ(Spalte(rgm, 3), std::vector<std::string>{"31.03.2025"});
    // Reopening the tab brings back the same window object, so the earlier reference faellig still
    // reads its rows. The 30.04. end date set earlier still applies.
    Fenster<FaelligeBuchungenFenster>("BuchenFaelligBuchungAction", Datenfenster::Faellig);
    EXPECT_EQ(Spalte(faellig, 4), (std::vector<std::string>{"31.03.2025", "30.04.2025"}));

    // The printout lists it under its title.
    Fenster<RegelmaessigeBuchungenFenster>("BuchenrgmBuchungAction", Datenfenster::Regelmaessig);
    // Prints through the window's button and returns the preview's title and text to check.
    const Vorschauinhalt v = DruckenUndLesen(rgm.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Regelmäßige Buchungen");
    EXPECT_TRUE(v.enthaelt("Regelmäßige Buchungen"));
    EXPECT_TRUE(v.enthaelt("Miete"));
    EXPECT_TRUE(v.enthaelt("31.03.2025"));
}

TEST_F(TerminFenster, TerminbuchungVonF7ErscheintUndWirdAusDerFaelligenListeGebucht) {
    Datenspeicher& d = Oeffnen();
    Erfassen([](TBuchungDatenModell& m) {
        EXPECT_EQ(m.Anzeige().titel, "Neue Terminbuchung");
        m.DatumSetzen("25.02.2025");
    });
    // F7 makes a scheduled booking dated 25.02., after today. That is why its status is
    // NichtFaellig, yet it still falls inside the due list's default range.
    Ausfuehren("BuchenNeueTerminBuchgAction");
    ASSERT_EQ(d.terminbuchungen.Anzahl(), 1u);
    auto& termin = Fenster<TerminbuchungenFenster>("BuchenTerminBuchungAction", Datenfenster::Termin);
    EXPECT_EQ(Spalte(termin, 3), std::vector<std::string>{"25.02.2025"});
    ASSERT_TRUE(termin.Auswahl());
    EXPECT_EQ(termin.Auswahl()->status, Faelligstatus::NichtFaellig);
    EXPECT_TRUE(DruckenUndLesen(termin.DruckBtn()).enthaelt("Terminbuchungen"));

    auto& faellig = Fenster<FaelligeBuchungenFenster>("BuchenFaelligBuchungAction", Datenfenster::Faellig);
    // In the due list a scheduled booking is named "TB" in column 1.
    EXPECT_EQ(Spalte(faellig, 1), std::vector<std::string>{"TB"});
    ASSERT_TRUE(faellig.ZeileWaehlen(0));
    fragen.clear();
    antworten = {mrJa};
    // Booking from the due list uses the scheduled booking's own date and asks only the booking
    // question. The list is then empty, so its booking button turns off.
    QTest::mouseClick(faellig.BuchenBtn(), Qt::LeftButton);
    // Booked on its own date, and removed without the delete question.
    ASSERT_EQ(d.buchungen.Anzahl(), 1u);
    EXPECT_EQ(d.buchungen[0].daten.datum, Datum(25, 2, 2025));
    EXPECT_TRUE(d.terminbuchungen.Leer());
    EXPECT_EQ(Fragetexte(), QStringList{QString::fromUtf8(kFrageBuchung)});
    EXPECT_TRUE(faellig.Leer());
    EXPECT_FALSE(faellig.BuchenBtn()->isEnabled());

    // One undo restores both sides: the booking goes and the scheduled record and its due row
    // return.
    Ausfuehren("BearbeitenRueckgaengigAction");
    EXPECT_TRUE(d.buchungen.Leer());
    EXPECT_EQ(d.terminbuchungen.Anzahl(), 1u);
    EXPECT_EQ(faellig.Zeilenanzahl(), 1);
}

TEST_F(TerminFenster, TastenAufDerListe) {
    Datenspeicher& d = Oeffnen();
    auto& termin = Fenster<TerminbuchungenFenster>("BuchenTerminBuchungAction", Datenfenster::Termin);
    // Insert makes a new record as the window's first "new" button does.
    Erfassen([](TBuchungDatenModell& m) {
        EXPECT_EQ(m.Anzeige().titel, "Neue Terminbuchung");
        m.DatumSetzen("25.02.2025");
    });
    QTest::keyClick(termin.BuchgListView(), Qt::Key_Insert);
    ASSERT_EQ(d.terminbuchungen.Anzahl(), 1u);
    ASSERT_TRUE(termin.ZeileWaehlen(0));

    // Delete asks before the record goes.
    fragen.clear();
    // A single queued "Ja" answers the delete question. The question log then holds exactly one
    // text and the record is gone.
    antworten = {mrJa};
    QTest::keyClick(termin.BuchgListView(), Qt::Key_Delete);
    EXPECT_EQ(Fragetexte().size(), 1);
    EXPECT_TRUE(d.terminbuchungen.Leer());
}

TEST_F(TerminFenster, StatistikNenntVergangenheitUndUeberziehung) {
    Datenspeicher& d = Oeffnen();
    // Rent of 700 on the 10th from January (February's is overdue), and 100 scheduled for 1 March.
    buchungstyp r = *d.RgmBuchungInitialisieren();
    r.nr = *d.NeueRgmNr();
    r.name = "Miete";
    r.datum = Datum(10, 1, 2025);
    r.monate.fill(true);
    r.typ = kAusgabe;
    r.konto1 = giro;
    r.konto2 = miete;
    r.brutto = r.netto = "700";
    EintragAnfuegen(d, Buchungsliste::Rgmbuchungen, r);
    // The copy keeps type, accounts and months from the rent. Only the date (01.03.) and the
    // amount of 100 differ.
    buchungstyp t = r;
    t.datum = Datum(1, 3, 2025);
    t.brutto = t.netto = "100";
    TerminAnfuegen(d, t);

    auto& faellig = Fenster<FaelligeBuchungenFenster>("BuchenFaelligBuchungAction", Datenfenster::Faellig);
    EXPECT_EQ(Spalte(faellig, 4), (std::vector<std::string>{"10.02.2025", "01.03.2025"}));
    ASSERT_TRUE(faellig.StatistikChBox()->isChecked());
    EXPECT_TRUE(faellig.Statistik()->isVisible());
    // Row 0 is dated 10.02., before today, so no balance is worked out and the value stays empty.
    ASSERT_TRUE(faellig.ZeileWaehlen(0));
    EXPECT_EQ(S(faellig.KontoLabel()->text()),
              "Kontostand für Girokonto nicht berechenbar. Datum in Vergangenheit.");
    EXPECT_EQ(S(faellig.KontoWert()->text()), "");
    // For 01.03. the balance is -800,00: the 700 rent due on 10.02. plus the 100 of 01.03. The
    // value is drawn in the file's negative colour.
    ASSERT_TRUE(faellig.ZeileWaehlen(1));
    EXPECT_EQ(S(faellig.KontoLabel()->text()), "Kontostand Girokonto evtl. überzogen um ");
    EXPECT_EQ(S(faellig.KontoWert()->text()), "-800,00 EUR");
    EXPECT_EQ(faellig.KontoWert()->palette().color(QPalette::WindowText),
              QFarbe(FarbeAusEinstellung(d.einstellungen.farbenegativ)));
    EXPECT_EQ(S(faellig.AusgabenWert()->text()), "-800,00 EUR");

    // Switched off, the panel goes and the file keeps the choice.
    QTest::mouseClick(faellig.StatistikChBox(), Qt::LeftButton);
    EXPECT_FALSE(faellig.Statistik()->isVisible());
    EXPECT_FALSE(d.nutzereinstellungen[kSlotFaellig].daten.option1);

    const Vorschauinhalt v = DruckenUndLesen(faellig.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Fällige Buchungen");
    EXPECT_TRUE(v.enthaelt("05.02.2025 bis 07.03.2025"));
}

TEST_F(TerminFenster, FaelligeBuchungenBeimOeffnenNurWennEtwasFaelligIst) {
    // With faelligeBuchung=1 the start tab depends on the file. A file with nothing due opens on
    // the list, and one with a scheduled booking dated today opens on the due tab. Each pass
    // writes a fresh start.zkx.
    Einstellungen("[Einstellungen]\nfaelligeBuchung=1\n");
    for (bool etwasFaellig : {false, true}) {
        Datenspeicher dm;
        dm.NeuerDatenbestand(false);
        if (etwasFaellig) {
            buchungstyp t = NeueTerminbuchung();
            t.datum = Datum(20, 2, 2025);
            t.brutto = t.netto = "5";
            TerminAnfuegen(dm, t);
        }
        ASSERT_TRUE(DateiSpeichern(dm, Pfad("start.zkx").toStdString()).erfolg);
        Hauptfenster& w = Starten({Pfad("start.zkx")});
        ASSERT_TRUE(w.DateiOffen());
        EXPECT_EQ(w.Seiten()->AktiverReiter(), etwasFaellig ? Reiter::Faellig : Reiter::Liste)
            << etwasFaellig;
    }
}

// The three PDF kinds (due, scheduled, recurring) parse without an error. Only due accepts
// --from/--to, so with recurring they are refused. 31.02.2026 is not a valid date and yields the
// missing-date message.
TEST(TerminPdf, BefehlszeileKenntDieDreiArtenUndDenZeitraum) {
    Befehlszeile b =
        BefehlszeileLesen({QStringLiteral("d.zkx"), QStringLiteral("--pdf"), QStringLiteral("due"),
                           QStringLiteral("f.pdf"), QStringLiteral("--from"), QStringLiteral("01.03.2026"),
                           QStringLiteral("--to"), QStringLiteral("30.04.2026")});
    ASSERT_TRUE(b.fehler.isEmpty()) << S(b.fehler);
    EXPECT_EQ(S(b.pdf->von), "01.03.2026");
    EXPECT_EQ(S(b.pdf->bis), "30.04.2026");
    for (const char* art : {"scheduled", "recurring"})
        EXPECT_TRUE(BefehlszeileLesen({QStringLiteral("d.zkx"), QStringLiteral("--pdf"),
                                       QString::fromLatin1(art), QStringLiteral("f.pdf")})
                        .fehler.isEmpty())
            << art;
    b = BefehlszeileLesen({QStringLiteral("d.zkx"), QStringLiteral("--pdf"), QStringLiteral("recurring"),
                           QStringLiteral("f.pdf"), QStringLiteral("--from"), QStringLiteral("01.03.2026")});
    EXPECT_EQ(S(b.fehler),
              "--from und --to gelten nur zusammen mit --pdf due, den Übersichten und Blättern.");
    b = BefehlszeileLesen({QStringLiteral("d.zkx"), QStringLiteral("--pdf"), QStringLiteral("due"),
                           QStringLiteral("f.pdf"), QStringLiteral("--to"), QStringLiteral("31.02.2026")});
    EXPECT_EQ(S(b.fehler), "Nach --to fehlt ein Datum (TT.MM.JJJJ).");
}

} // namespace
} // namespace kontorix::gui::test
