// The booking journal as the user works it: the list with its amounts and footer, the trees that
// narrow it, sorting by header clicks, posting, editing, copying, cancelling and deleting through
// the booking dialog, the delete rules, the view settings and column widths that outlive the
// window, the printed journal, and the window inside the main window.

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "bookings/journal.h"
#include "bookings/zeitraeume.h"
#include "data/inidatei.h"
#include "druck_testhilfen.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/journalmodell.h"
#include "gui/bookings/vorlagenfenster.h"
#include "gui/printing/druckvorschau.h"
#include "gui/printing/druckwiedergabe.h"
#include "gui/printing/seitenansicht.h"
#include "gui_testhilfen.h"
#include "printing/anzeigeliste.h"

#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTest>
#include <QTreeView>
#include <variant>

namespace kontorix::gui::test {
namespace {

// Fixture for the journal window. SetUp creates five entries and keeps their numbers; each test
// posts bookings with Buchen, opens the window with Oeffnen and reads the list through the helpers
// below.
class Journal : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        gehalt = Eintrag(kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
        auto_ = Eintrag(kArtAusgabeRubrik, 0, "Auto", "AUTO");
        benzin = Eintrag(kArtAusgabeRubrik, auto_, "Benzin", "BENZ");
        giro = Eintrag(kArtBestandskonto, 0, "Girokonto", "GIRO");
        spar = Eintrag(kArtSparkonto, 0, "Sparbuch", "SPAR");
    }
    void TearDown() override {
        // The window is destroyed before the base fixture's teardown runs, so it never outlives
        // the data it was built on.
        fenster.reset();
        FensterTest::TearDown();
    }

    void Buchen(std::int32_t nr, TDatum datum, std::int32_t typ, std::int32_t k1, std::int32_t k2,
                const char* betrag, const char* text) {
        // Every booking goes into the fixture's shared data store dm, which the window reads when
        // opened.
        kontorix::test::BuchungEintragen(dm, nr, datum, typ, k1, k2, betrag, text);
    }
    // Salary 1000 in January, petrol 50 in February, a transfer of 200 in March.
    void DreiBuchungen() {
        Buchen(1, Datum(5, 1, 2024), kEinnahme, giro, gehalt, "1000", "Lohn");
        Buchen(2, Datum(3, 2, 2024), kAusgabe, giro, benzin, "50", "tanken");
        // Only this booking names the savings account, so it is the one the savings-account filter
        // leaves.
        Buchen(3, Datum(1, 3, 2024), kUmbuchung, giro, spar, "200", "sparen");
    }

    BuchungslisteFenster& Oeffnen() {
        // Assigning replaces and destroys any window opened earlier in the same test.
        fenster = std::make_unique<BuchungslisteFenster>(dm);
        // The window is handed the fixture's ini. Column widths, splitter and view are written
        // there and read back on the next Oeffnen.
        fenster->Umgebung(&ini, nullptr);
        fenster->resize(1000, 600);
        fenster->show();
        // A fixed size plus processing pending events lets the layout settle before header
        // positions are measured for clicks.
        QCoreApplication::processEvents();
        return *fenster;
    }

    [[nodiscard]] QString Zelle(int zeile, int spalte) const {
        // Reads the display role, so cells come back formatted as the user sees them (padded
        // numbers, signed amounts).
        return fenster->Modell()->data(fenster->Modell()->index(zeile, spalte), Qt::DisplayRole).toString();
    }
    /// The booking numbers in the list's order.
    [[nodiscard]] std::vector<std::int32_t> Nummern() const {
        std::vector<std::int32_t> n;
        // The model maps each shown row to its booking number, so this reflects both filtering and
        // sort order.
        for (int i = 0; i < fenster->Modell()->rowCount(); ++i)
            n.push_back(fenster->Modell()->NrVon(i));
        return n;
    }
    // The footer reads "<shown> von <total>".
    [[nodiscard]] std::string Fuss() const { return S(fenster->Fusszeile()->text()); }
    void KopfKlicken(int spalte) const {
        QHeaderView* h = fenster->BuchgListView()->horizontalHeader();
        // Clicks the middle of the section in viewport coordinates. sectionViewportPosition
        // already accounts for hidden columns and scrolling.
        QTest::mouseClick(
            h->viewport(), Qt::LeftButton, {},
            QPoint(h->sectionViewportPosition(spalte) + h->sectionSize(spalte) / 2, h->height() / 2));
    }
    void ZeileWaehlen(std::int32_t nr) const {
        ASSERT_TRUE(fenster->BuchungWaehlen(nr));
        // Focus on the list makes the following key clicks act on the selected row.
        fenster->BuchgListView()->setFocus();
    }

    IniDatei ini;
    // Held outside the tests' scope so a test can close and reopen the window while reading the
    // same ini.
    std::unique_ptr<BuchungslisteFenster> fenster;
    // Entry numbers from SetUp. They stay 0 until SetUp runs.
    std::int32_t gehalt = 0, auto_ = 0, benzin = 0, giro = 0, spar = 0;
};

TEST_F(Journal, ZeigtBetraegeFusszeileUndFarben) {
    DreiBuchungen();
    BuchungslisteFenster& w = Oeffnen();
    EXPECT_EQ(S(w.windowTitle()), "Buchungsliste /Buchung suchen");
    EXPECT_EQ(Fuss(), "3 von 3");
    ASSERT_EQ(Nummern(), (std::vector<std::int32_t>{1, 2, 3}));
    // Booking numbers are shown zero-padded to four digits.
    EXPECT_EQ(S(Zelle(0, kSpNr)), "0001");
    EXPECT_EQ(S(Zelle(0, kSpBrutto)), "1.000,00");
    EXPECT_EQ(S(Zelle(1, kSpBrutto).trimmed()), "-50,00") << "an expense reads negative";
    EXPECT_EQ(S(Zelle(1, kSpKonto2)), "Auto  \\  Benzin");
    EXPECT_EQ(S(Zelle(2, kSpArt)), "U");
    const QVariant farbe = w.Modell()->data(w.Modell()->index(1, kSpBrutto), Qt::ForegroundRole);
    EXPECT_EQ(farbe.value<QColor>(), QColor(Qt::red)) << "the negative colour of the settings";
    EXPECT_EQ(S(w.Modell()->headerData(kSpBrutto, Qt::Horizontal, Qt::DisplayRole).toString()), "Betrag");
    EXPECT_TRUE(w.BuchgListView()->isColumnHidden(kSpNetto)) << "no VAT columns without VAT handling";
    EXPECT_TRUE(w.BuchgListView()->isColumnHidden(kSpKostenstelle));
    // Collects every label text. Mnemonic ampersands are still in the text, hence "K&onten".
    QStringList legende;
    for (QLabel* l : w.findChildren<QLabel*>())
        legende << l->text();
    for (const char* t : {"Einnahme", "Ausgabe", "Umbuchung", "K&onten", "&Rubriken", "&Zeitraum"})
        EXPECT_TRUE(legende.contains(QString::fromUtf8(t))) << t;
    EXPECT_TRUE(w.BearbeitenBtn()->isEnabled());
}

TEST_F(Journal, LeereDateiSperrtBearbeitenLoeschenKopieren) {
    BuchungslisteFenster& w = Oeffnen();
    EXPECT_EQ(Fuss(), "0 von 0");
    EXPECT_FALSE(w.BearbeitenBtn()->isEnabled());
    EXPECT_FALSE(w.LoeschenBtn()->isEnabled());
    EXPECT_FALSE(w.CopyBtn()->isEnabled());
    EXPECT_TRUE(w.NeuBtn()->isEnabled());
    // Enter and Delete on the empty list do nothing (and ask nothing).
    QTest::keyClick(w.BuchgListView(), Qt::Key_Delete);
    // fragen records each question put to the user; empty means no confirmation was shown.
    EXPECT_TRUE(fragen.empty());
}

TEST_F(Journal, BaeumeFilternNachKontoRubrikUndZeitraum) {
    DreiBuchungen();
    BuchungslisteFenster& w = Oeffnen();
    struct Fall {
        std::int32_t konto, rubrik;
        const char* zeitraum;
        std::vector<std::int32_t> nummern;
    };
    // Each case sets all three trees, so no filter carries over from the case before. "1.Quartal"
    // spans January to March and keeps all three bookings; Auto keeps booking 2 through its
    // sub-category Benzin.
    const Fall faelle[] = {
        {kAlleKonten, kUmbuchungen, kGesamterZeitraum, {3}},
        {kAlleKonten, kAusgabeRubriken, kGesamterZeitraum, {2}},
        {kAlleKonten, auto_, kGesamterZeitraum, {2}},
        {kAlleSparkonten, kAlleRubriken, kGesamterZeitraum, {3}},
        {kAlleKonten, kAlleRubriken, "Februar 2024", {2}},
        {kAlleKonten, kAlleRubriken, "1.Quartal", {1, 2, 3}},
        {kAlleKonten, kAlleRubriken, kGesamterZeitraum, {1, 2, 3}},
    };
    for (const Fall& f : faelle) {
        w.KontoWaehlen(f.konto);
        w.RubrikWaehlen(f.rubrik);
        w.ZeitraumWaehlen(QString::fromUtf8(f.zeitraum));
        EXPECT_EQ(Nummern(), f.nummern) << f.konto << " " << f.rubrik << " " << f.zeitraum;
        // The total stays 3 whatever the filter; only the shown count changes.
        EXPECT_EQ(Fuss(), std::to_string(f.nummern.size()) + " von 3");
    }
    // By keyboard: the category tree's mnemonic, then the arrow keys.
    w.RubrikWaehlen(kAlleRubriken);
    // Alt+R triggers the "&Rubriken" label, which moves focus to the category tree.
    QTest::keyClick(&w, Qt::Key_R, Qt::AltModifier);
    ASSERT_EQ(QApplication::focusWidget(), w.Rubrikenbaum());
    QTest::keyClick(w.Rubrikenbaum(), Qt::Key_Down); // "Einnahmen+Ausgaben"
    QTest::keyClick(w.Rubrikenbaum(), Qt::Key_Down); // "Einnahmen"
    // Two steps down reach the income node, which keeps only the salary booking.
    EXPECT_EQ(Nummern(), std::vector<std::int32_t>{1});
}

TEST_F(Journal, KopfklickSortiertUndKehrtUm) {
    DreiBuchungen();
    // Booking 4 shares booking 2's date, so the tie-break between equal dates becomes visible.
    Buchen(4, Datum(3, 2, 2024), kEinnahme, giro, gehalt, "7", "Zinsen");
    BuchungslisteFenster& w = Oeffnen();
    KopfKlicken(kSpDatum);
    // The first click on a column sorts ascending; the tie on 03.02.2024 goes by number, so 2
    // comes before 4.
    EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{1, 2, 4, 3})) << "equal dates by number";
    KopfKlicken(kSpDatum);
    // The second click reverses the whole order, the tie-break included, so 4 now comes before 2.
    EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{3, 4, 2, 1}));
    EXPECT_TRUE(w.Absteigend());
    KopfKlicken(kSpBrutto);
    EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{2, 4, 3, 1})) << "by the shown amount: -50, 7, 200, 1000";
    KopfKlicken(kSpBrutto);
    // Descending by the shown amount: 1000, 200, 7, -50.
    EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{1, 3, 4, 2}));
    EXPECT_EQ(w.BuchgListView()->horizontalHeader()->sortIndicatorSection(), kSpBrutto);
    // The sort column and direction are written to the first user-settings record: zahl[1] holds
    // the column, zahl[2] is 1 after the descending click.
    EXPECT_EQ(dm.nutzereinstellungen[0].daten.zahl[1], kSpBrutto);
    EXPECT_EQ(dm.nutzereinstellungen[0].daten.zahl[2], 1);
}

TEST_F(Journal, NeueBuchungMitVorbelegungWiederholungUndText) {
    DreiBuchungen();
    BuchungslisteFenster& w = Oeffnen();
    // The trees' selection presets the dialog's accounts; the main category Auto becomes its first
    // sub-category BENZ.
    w.RubrikWaehlen(auto_);
    w.KontoWaehlen(kAlleSparkonten); // a group with one account presets it
    buchungstyp zweite;
    BeimNaechstenDialog<BuchungsDialog>([&](BuchungsDialog* d) {
        const Dialoganzeige s = d->Modell().Anzeige();
        EXPECT_EQ(s.konto1, "SPAR");
        EXPECT_EQ(s.konto2, "BENZ") << "a main category stands for its first sub-category";
        EXPECT_TRUE(d->Wiederholen()) << "repeating as last used";
        // The account is typed and then left, as a user would do. With GIRO against BENZ the saved
        // booking ends up as an expense.
        d->Modell().Konto1Setzen("GIRO");
        d->Modell().Konto1Verlassen();
        d->Modell().DatumSetzen("10.03.2024");
        d->Modell().BetragSetzen("75");
        d->Modell().BuchungstextSetzen("Reifen");
        d->TextBehaltenAnbieten(true, true);
        // The second round starts with the date and text of the first; it is cancelled.
        BeimNaechstenDialog<BuchungsDialog>([&](BuchungsDialog* d2) {
            zweite = d2->Modell().Satz();
            // In the second round the repeat box is switched off and the dialog cancelled, so only
            // one booking is added.
            d2->WiederholenAnbieten(true, false);
            d2->reject();
        });
        // OK posts the first booking. Since repeating is on, OK then opens the next dialog, which
        // the nested handler registered above catches.
        d->OkBtnClick();
    });
    QTest::mouseClick(w.NeuBtn(), Qt::LeftButton);
    ASSERT_EQ(dm.buchungen.Anzahl(), 4u);
    const buchungstyp& neu = dm.buchungen[3].daten;
    EXPECT_EQ(neu.nr, 4);
    EXPECT_EQ(neu.typ, kAusgabe);
    EXPECT_EQ(zweite.datum, Datum(10, 3, 2024));
    EXPECT_EQ(zweite.buchungstext, "Reifen");
    EXPECT_FALSE(dm.einstellungen.buchungwiederholung) << "the box's last state is kept";
    // The selection lists Sparkonten only: the new row shows once the trees allow it.
    EXPECT_EQ(Fuss(), "0 von 4");
    w.KontoWaehlen(kAlleKonten);
    w.RubrikWaehlen(kAlleRubriken);
    EXPECT_EQ(Fuss(), "4 von 4");
    ASSERT_TRUE(w.BuchungWaehlen(4));
    // Row 3 is the new booking; as an expense its 75 shows as -75,00.
    EXPECT_EQ(S(Zelle(3, kSpBrutto).trimmed()), "-75,00");
}

TEST_F(Journal, BearbeitenStornierenKopierenPerTastatur) {
    DreiBuchungen();
    // Index 1 is booking 2, the petrol expense. Its key and receipt number let the copy case below
    // check what a copy keeps and drops.
    dm.buchungen.Bearbeiten(1).daten.kennung = "A123130224";
    dm.buchungen.Bearbeiten(1).daten.belegnr = "ER-0001";
    BuchungslisteFenster& w = Oeffnen();

    // Enter edits; the booking is cancelled and keeps its number and place.
    ZeileWaehlen(2);
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* d) {
        EXPECT_FALSE(d->Modell().Neu());
        d->Modell().StorniertSetzen(true);
        d->Modell().BuchungstextSetzen("tanken storniert");
        d->OkBtnClick();
    });
    // Return on the selected row opens the dialog in edit mode for that booking.
    QTest::keyClick(w.BuchgListView(), Qt::Key_Return);
    ASSERT_EQ(dm.buchungen.Anzahl(), 3u);
    EXPECT_TRUE(dm.buchungen[1].daten.storniert);
    EXPECT_EQ(S(Zelle(1, kSpStorniert)), "x");
    EXPECT_EQ(S(Zelle(1, kSpText)), "tanken storniert");
    // After saving, the selection stays on booking 2.
    EXPECT_EQ(w.Modell()->NrVon(w.BuchgListView()->currentIndex().row()), 2);

    // A copy is a new booking without the key that tied the original to a recurring booking.
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* d) {
        EXPECT_TRUE(d->Modell().Neu());
        d->Modell().BelegnrSetzen("ER-0002");
        d->OkBtnClick();
    });
    // The copy is taken from the row still selected, the cancelled booking 2.
    QTest::mouseClick(w.CopyBtn(), Qt::LeftButton);
    ASSERT_EQ(dm.buchungen.Anzahl(), 4u);
    const buchungstyp& kopie = dm.buchungen[3].daten;
    // The copy gets the next free number, and text and amount are carried over.
    EXPECT_EQ(kopie.nr, 4);
    EXPECT_TRUE(kopie.kennung.empty());
    EXPECT_EQ(kopie.buchungstext, "tanken storniert");
    EXPECT_EQ(kopie.brutto, "50");
    EXPECT_EQ(w.Modell()->NrVon(w.BuchgListView()->currentIndex().row()), 4) << "the copy is selected";
}

TEST_F(Journal, LoeschenMitUndOhneFrage) {
    DreiBuchungen();
    BuchungslisteFenster& w = Oeffnen();
    ZeileWaehlen(2);
    // antworten scripts the replies to questions in order; mrNein declines the deletion.
    antworten = {mrNein};
    QTest::keyClick(w.BuchgListView(), Qt::Key_Delete);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_NE(fragen[0].find("wirklich"), std::string::npos) << fragen[0];
    EXPECT_EQ(dm.buchungen.Anzahl(), 3u);

    antworten = {mrJa};
    // The button takes the same path as the Delete key, this time answered yes.
    QTest::mouseClick(w.LoeschenBtn(), Qt::LeftButton);
    EXPECT_EQ(Nummern(), (std::vector<std::int32_t>{1, 3}));
    EXPECT_EQ(Fuss(), "2 von 2");
    // Booking 2 was in row 1. After deleting it, row 1 holds booking 3, which becomes current.
    EXPECT_EQ(w.Modell()->NrVon(w.BuchgListView()->currentIndex().row()), 3)
        << "the row now at the same place";

    // With the warning switched off nothing is asked; the last row's neighbour takes over.
    dm.einstellungen.meldungwarnung = false;
    fragen.clear();
    // Booking 3 is now the last row, so after deleting it the selection falls back to the row
    // above, booking 1.
    QTest::keyClick(w.BuchgListView(), Qt::Key_Delete);
    EXPECT_TRUE(fragen.empty());
    EXPECT_EQ(Nummern(), std::vector<std::int32_t>{1});
    EXPECT_EQ(w.Modell()->NrVon(w.BuchgListView()->currentIndex().row()), 1);
}

TEST_F(Journal, LoeschenVerbotenSperrtKnopfUndMenue) {
    DreiBuchungen();
    // With deleting forbidden, the delete button is disabled and its menu entry hidden, not merely
    // greyed.
    dm.stammdaten.loeschenerlaubt = false;
    BuchungslisteFenster& w = Oeffnen();
    ZeileWaehlen(1);
    EXPECT_FALSE(w.LoeschenBtn()->isEnabled());
    EXPECT_TRUE(w.BearbeitenBtn()->isEnabled());
    QStringList sichtbar;
    for (QAction* a : w.Popup()->actions())
        if (a->isVisible()) sichtbar << a->text();
    EXPECT_EQ(sichtbar, (QStringList{QStringLiteral("&Bearbeiten"), QStringLiteral("&Kopieren"),
                                     QStringLiteral("Neu")}));
    // The Delete key is ignored as well; no booking is removed.
    QTest::keyClick(w.BuchgListView(), Qt::Key_Delete);
    EXPECT_EQ(dm.buchungen.Anzahl(), 3u);

    // A write-protected file allows no posting, copying or deleting either.
    dm.stammdaten.loeschenerlaubt = true;
    dm.schreibgeschuetzt = true;
    // The window rereads the flags only on Aktualisieren; without it the buttons would keep their
    // earlier state.
    w.Aktualisieren();
    EXPECT_FALSE(w.LoeschenBtn()->isEnabled());
    EXPECT_FALSE(w.NeuBtn()->isEnabled());
    EXPECT_FALSE(w.CopyBtn()->isEnabled());
}

TEST_F(Journal, AnsichtUndSpaltenbreitenUeberlebenDasSchliessen) {
    DreiBuchungen();
    {
        BuchungslisteFenster& w = Oeffnen();
        w.KontoWaehlen(giro);
        w.RubrikWaehlen(kAusgabeRubriken);
        w.ZeitraumWaehlen(QStringLiteral("Februar 2024"));
        KopfKlicken(kSpText);
        // Two clicks on the text column leave it sorted descending.
        KopfKlicken(kSpText);
        w.BuchgListView()->horizontalHeader()->resizeSection(kSpText, 222);
        w.close();
        // Closing and destroying the window is what stores widths to the ini and the tree
        // selection to the user settings checked below.
        fenster.reset();
    }
    EXPECT_EQ(ini.LeseGanz("Liste", "Spalte 5", 0), 222);
    // The hidden net column gets no width entry in the ini.
    EXPECT_FALSE(ini.Wert("Liste", "Spalte 7")) << "VAT columns are not stored without VAT handling";
    const nutzereinstellungentyp& a = dm.nutzereinstellungen[0].daten;
    EXPECT_EQ(a.auswahl1, giro);
    EXPECT_EQ(a.auswahl2, kAusgabeRubriken);
    EXPECT_EQ(a.auswahltext, "Februar 2024");

    // The second window reads everything back from the same ini and data store.
    BuchungslisteFenster& w = Oeffnen();
    EXPECT_EQ(w.BuchgListView()->columnWidth(kSpText), 222);
    EXPECT_EQ(w.Sortierspalte(), kSpText);
    EXPECT_TRUE(w.Absteigend());
    EXPECT_EQ(S(w.Kontenbaum()->currentIndex().data().toString()), "Girokonto");
    EXPECT_EQ(S(w.Rubrikenbaum()->currentIndex().data().toString()), "Ausgaben");
    EXPECT_EQ(S(w.Zeitraumbaum()->currentIndex().data().toString()), "Februar 2024");
    // Girokonto, expense categories and February 2024 together leave only booking 2.
    EXPECT_EQ(Nummern(), std::vector<std::int32_t>{2});
}

TEST_F(Journal, DruckZeigtDreiZeilenJeBuchung) {
    DreiBuchungen();
    // VAT handling switched on adds the tax columns to the print.
    dm.stammdaten.mwstaktiv = true;
    dm.buchungen.Bearbeiten(1).daten.brutto = "119";
    dm.buchungen.Bearbeiten(1).daten.netto = "100";
    // Booking 2 becomes 119 gross and 100 net at 19 %. As an expense it prints -119,00, -100,00
    // and tax -19,00 (119 - 100).
    dm.buchungen.Bearbeiten(1).daten.mwstsatz = 19;
    BuchungslisteFenster& w = Oeffnen();
    // The expense filter limits the print to booking 2; the check on "0001" below relies on it.
    w.RubrikWaehlen(kAusgabeRubriken);
    const Vorschauinhalt v = DruckenUndLesen(w.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Buchungsliste");
    for (const char* t : {"Buchungsliste - Journal", "Beträge in EUR", "Buchungsnr.", "Rubrik/Konto2",
                          "Steuerkonto", "St.-satz", "0002", "-119,00", "-100,00", "-19,00", "19,0%",
                          "Auto  \\  Benzin", "tanken", "03.02.2024", "storn."})
        EXPECT_TRUE(v.enthaelt(t)) << t;
    EXPECT_FALSE(v.enthaelt("0001")) << "only the listed bookings";
}

TEST_F(Journal, DruckUeberdecktMitEchtenSchriftenKeinenText) {
    DreiBuchungen();
    dm.stammdaten.mwstaktiv = true;
    // The remark is wider than its printed column, so it must wrap to stay readable.
    dm.buchungen.Bearbeiten(1).daten.bemerkung =
        "Eine Bemerkung, die länger ist als ihre Spalte auf dem Papier breit ist";
    BuchungslisteFenster& w = Oeffnen();
    std::vector<Seitenbild> seiten;
    // Catches the print preview, takes the rendered pages and closes it without printing.
    Skript().Naechster<DruckvorschauDialog>([&](DruckvorschauDialog& d) {
        seiten = d.PagePrinter1()->Drucker().Seiten();
        d.reject();
    });
    QTest::mouseClick(w.DruckBtn(), Qt::LeftButton);
    ASSERT_FALSE(seiten.empty());
    QtTextMetrik metrik;
    std::string alles;
    for (const Seitenbild& s : seiten) {
        // Each page is checked with Qt's text metrics for text runs drawn over one another; none
        // are expected.
        const auto funde = kontorix::test::Ueberdrucke(s, metrik);
        EXPECT_TRUE(funde.empty()) << funde.size() << " Überdrucke, zuerst " << funde.front();
        for (const auto& e : s.elemente)
            if (const auto* t = std::get_if<Textlauf>(&e)) alles += t->text + " ";
    }
    EXPECT_NE(alles.find("Spalte"), std::string::npos) << "a long remark wraps instead of being cut";
}

TEST_F(Journal, SpaltenNachInhaltTeilerUndOffeneKnotenBleiben) {
    DreiBuchungen();
    // A long text for booking 1 checks that the text column is sized to its content.
    dm.buchungen.Bearbeiten(0).daten.buchungstext = "Lohn für Januar mit Nachzahlung und Urlaubsgeld";
    BuchungslisteFenster& w = Oeffnen();
    QTableView* liste = w.BuchgListView();
    QHeaderView* kopf = liste->horizontalHeader();
    EXPECT_FALSE(kopf->stretchLastSection()) << "spare width is not given to the last column";
    for (int i = 0; i < kopf->count(); ++i) {
        if (liste->isColumnHidden(i)) continue;
        // Every visible column is at least as wide as its caption's size hint.
        EXPECT_GE(liste->columnWidth(i), kopf->sectionSizeHint(i)) << "caption of column " << i << " cut";
    }
    EXPECT_GE(liste->columnWidth(kSpText), liste->fontMetrics().horizontalAdvance(QStringLiteral(
                                               "Lohn für Januar mit Nachzahlung und Urlaubsgeld")));
    EXPECT_GE(liste->columnWidth(kSpKonto2),
              liste->fontMetrics().horizontalAdvance(QStringLiteral("Auto  \\  Benzin")));
    // At the least the list shows a handful of rows, however small the window.
    EXPECT_GE(liste->minimumHeight(), 6 * liste->verticalHeader()->defaultSectionSize());

    // An opened year stays open when the window refreshes.
    const QAbstractItemModel* zeiten = w.Zeitraumbaum()->model();
    // The first child of the first top-level item in the period tree, taken to be a year.
    const QModelIndex jahr = zeiten->index(0, 0, zeiten->index(0, 0));
    ASSERT_TRUE(jahr.isValid());
    ASSERT_FALSE(w.Zeitraumbaum()->isExpanded(jahr));
    w.Zeitraumbaum()->expand(jahr);
    // The index may not survive Aktualisieren, so the year is looked up again by its text
    // afterwards.
    const QString jahrText = jahr.data().toString();
    w.Aktualisieren();
    bool offen = false;
    const QModelIndex wurzel = w.Zeitraumbaum()->model()->index(0, 0);
    for (int i = 0; i < w.Zeitraumbaum()->model()->rowCount(wurzel); ++i) {
        const QModelIndex k = w.Zeitraumbaum()->model()->index(i, 0, wurzel);
        if (k.data().toString() == jahrText) offen = w.Zeitraumbaum()->isExpanded(k);
    }
    EXPECT_TRUE(offen) << S(jahrText);

    // The split between trees and list is the user's and outlives the window.
    QSplitter* teiler = w.Teiler();
    // The current split is read back after setSizes, because the splitter may adjust the requested
    // 200.
    const int gesamt = teiler->sizes().value(0) + teiler->sizes().value(1);
    teiler->setSizes({200, gesamt - 200});
    const int oben = teiler->sizes().value(0);
    w.close();
    fenster.reset();
    // The split is stored as text under "Teiler" in section "Liste".
    EXPECT_FALSE(ini.LeseText("Liste", "Teiler", "").empty());
    BuchungslisteFenster& wieder = Oeffnen();
    EXPECT_EQ(wieder.Teiler()->sizes().value(0), oben);
}

TEST_F(Journal, AnfuegenAusAnderenFensternZeigtDieZeile) {
    DreiBuchungen();
    BuchungslisteFenster& w = Oeffnen();
    buchungstyp b = NeueBuchung();
    // A date outside the existing bookings' span makes the period tree gain a new month.
    b.datum = Datum(2, 4, 2025); // beyond the span: the period tree grows
    b.typ = kEinnahme;
    b.konto1 = giro;
    b.konto2 = gehalt;
    // Gross and net both become "12".
    b.brutto = b.netto = "12";
    // Returns the new booking's number, 4 here. The window refreshes its footer and selects the
    // new row.
    const auto nr = w.JournalAnfuegen(b);
    ASSERT_TRUE(nr);
    EXPECT_EQ(*nr, 4);
    EXPECT_EQ(Fuss(), "4 von 4");
    EXPECT_EQ(w.Modell()->NrVon(w.BuchgListView()->currentIndex().row()), 4);
    w.ZeitraumWaehlen(QStringLiteral("April 2025"));
    // The new month April 2025 can be selected and shows only the appended booking.
    EXPECT_EQ(Nummern(), std::vector<std::int32_t>{4});
}

// The journal as a tab of the main window: created on opening a file, posting by F5's handler
// while another tab is shown, refreshed when its tab is chosen again.
class JournalImHauptfenster : public HauptfensterTest {};

TEST_F(JournalImHauptfenster, WirdErzeugtUndHoltNachWennVerdeckt) {
    Hauptfenster& w = Starten();
    // Creating a new file is what creates the journal tab.
    Ausfuehren("DateiNewAction");
    ASSERT_TRUE(w.DateiOffen());
    Datenspeicher& d = w.Daten();
    const std::int32_t giro = kontorix::test::EintragAnlegen(d, kArtBestandskonto, 0, "Girokonto", "GIRO");
    const std::int32_t lohn = kontorix::test::EintragAnlegen(d, kArtEinnahmeRubrik, 0, "Lohn", "LOHN");
    Ausfuehren("BuchenListeAction");
    auto* j = qobject_cast<BuchungslisteFenster*>(w.Fenster(Datenfenster::Journal));
    ASSERT_NE(j, nullptr);
    ASSERT_TRUE(j->isVisible());
    // The modified flag is cleared so the checks below can tell whether browsing marks the file as
    // changed.
    Datei().GeaendertSetzen(false);
    j->KontoWaehlen(giro);
    // Calls the header-click handler directly for column 6.
    j->BuchgListViewColumnClick(6);
    EXPECT_EQ(d.nutzereinstellungen[0].daten.auswahl1, giro);
    EXPECT_FALSE(Datei().Geaendert()) << "looking around is no change to save";

    Ausfuehren("StammKontenPlanAction");
    // Showing the chart-of-accounts tab hides the journal.
    ASSERT_FALSE(j->isVisible());
    BeimNaechstenDialog<BuchungsDialog>([&](BuchungsDialog* dlg) {
        dlg->Modell().Konto1Setzen("GIRO");
        dlg->Modell().Konto1Verlassen();
        dlg->Modell().Konto2Setzen("LOHN");
        dlg->Modell().Konto2Verlassen();
        dlg->Modell().BetragSetzen("10");
        dlg->WiederholenAnbieten(true, false);
        dlg->OkBtnClick();
    });
    // The posting handler is called while the journal is hidden; the booking goes into the data
    // store and marks the file modified.
    j->EinfgBtnClick();
    ASSERT_EQ(d.buchungen.Anzahl(), 1u);
    EXPECT_EQ(d.buchungen[0].daten.konto1, giro);
    EXPECT_EQ(d.buchungen[0].daten.konto2, lohn);
    EXPECT_TRUE(Datei().Geaendert());
    // Choosing the journal tab again refreshes it, so the footer now counts the new booking.
    Ausfuehren("BuchenListeAction");
    EXPECT_EQ(S(j->Fusszeile()->text()), "1 von 1");

    Ausfuehren("StammVorlageAction");
    auto* v = qobject_cast<VorlagenFenster*>(w.Fenster(Datenfenster::Vorlagen));
    ASSERT_NE(v, nullptr);
    EXPECT_TRUE(v->isVisible());
    // As a tab the templates window only manages templates, so the button that takes one over
    // stays hidden.
    EXPECT_TRUE(v->UebernahmeBtn()->isHidden()) << "the tab manages, it does not pick";
}

} // namespace
} // namespace kontorix::gui::test
