// Filters, the search window and the category reorganisation, driven as the user would.

#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/filterdaten.h"
#include "bookings/journal.h"
#include "data/dokument.h"
#include "data/inidatei.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/filterdialog.h"
#include "gui/bookings/filterfenster.h"
#include "gui/bookings/journalmodell.h"
#include "gui/bookings/rubriken_organisieren.h"
#include "gui/bookings/suchfenster.h"
#include "gui/masterdata/baummodell.h"
#include "gui_testhilfen.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QTableView>
#include <QToolButton>
#include <QTreeView>

#include <set>

namespace kontorix::gui::test {
namespace {

// Fixes today at 15.3.2024, records every question in `fragen` with answers taken from
// `antworten`, and builds a new document. It holds three accounts, five categories (Benzin under
// Auto) and 40 bookings.
class Finden : public ::testing::Test {
protected:
    void SetUp() override {
        HeuteFestlegen(Datum(15, 3, 2024));
        // Each question's text is appended to `fragen`; answers are drawn from the `antworten`
        // queue, which the tests fill before an action asks.
        FragenBeantworten([this](const CheckMessageAnfrage& a) { fragen.push_back(S(a.text)); }, antworten);
        dok.Neu(false);
        dm.EinstellungsSlotsAuffuellen(26);
        using kontorix::test::EintragAnlegen;
        // EintragAnlegen returns the new entry's number. A parent of 0 puts the entry at the top
        // level, as Benzin's parent autoNr shows by contrast.
        giro = EintragAnlegen(dm, kArtBestandskonto, 0, "Giro", "GIRO");
        bar = EintragAnlegen(dm, kArtBestandskonto, 0, "Bar", "BAR");
        spar = EintragAnlegen(dm, kArtSparkonto, 0, "Spar", "SPAR");
        essen = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Essen", "ESS");
        autoNr = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Auto", "AUTO");
        benzin = EintragAnlegen(dm, kArtAusgabeRubrik, autoNr, "Benzin", "BENZ");
        wohnen = EintragAnlegen(dm, kArtAusgabeRubrik, 0, "Wohnen", "WOHN");
        gehalt = EintragAnlegen(dm, kArtEinnahmeRubrik, 0, "Gehalt", "GEH");
        // 40 bookings over two years on three accounts, texts and amounts varied.
        const std::int32_t konten[] = {giro, bar, spar};
        const std::int32_t rubriken[] = {essen, benzin, gehalt, essen, benzin};
        const char* texte[] = {"Bäcker Meier", "Tanken", "Lohn März", "Markt", "Tankstelle Nord"};
        // Booking i has number i+1, account i%3, category i%5, year 2023+i%2 and amount
        // 5+(i*37)%200 plus ",50". For i=6 that is 5+222%200 = 27,50. Benzin (i%5 of 1 or 4) and
        // Essen (0 or 3) each get 16 bookings, and the Tank texts fall on exactly the Benzin ones.
        // Gehalt is booked as income.
        for (int i = 0; i < 40; ++i) {
            const std::int32_t r = rubriken[i % 5];
            const std::string betrag = std::to_string(5 + (i * 37) % 200) + ",50";
            kontorix::test::BuchungEintragen(dm, i + 1, Datum(1 + i % 28, 1 + i % 12, 2023 + i % 2),
                                             r == gehalt ? kEinnahme : kAusgabe, konten[i % 3], r,
                                             betrag.c_str(), texte[i % 5]);
        }
        dm.Aenderungsmeldung("Testdaten");
    }
    // Removes the fixed date so later tests see the real one.
    void TearDown() override { HeuteFestlegen(std::nullopt); }

    /// The booking numbers a list shows, sorted.
    static std::set<std::int32_t> Nummern(const TJournalModell* m) {
        // A set makes the comparison independent of the list's sort order.
        std::set<std::int32_t> r;
        for (int i = 0; i < m->rowCount(); ++i)
            r.insert(m->NrVon(i));
        return r;
    }

    Dokument dok;
    // A reference into `dok`, which is valid because `dok` is declared, and so constructed, first.
    Datenspeicher& dm = dok.Daten();
    IniDatei ini;
    std::int32_t giro = 0, bar = 0, spar = 0, essen = 0, autoNr = 0, benzin = 0, wohnen = 0, gehalt = 0;
    std::vector<std::string> fragen;
    std::deque<int> antworten;
    // QTemporaryDir removes the directory and its files when the fixture is destroyed.
    QTemporaryDir ordner;
};

/// Period 2023, the accounts Giro and Spar, the category Essen, text "Bäcker*", amounts 10 to 150.
void FilterEintragen(FilterDialog& d, const char* name, std::int32_t giro, std::int32_t spar,
                     std::int32_t essen) {
    d.NameEdit()->setText(QString::fromUtf8(name));
    // Period button 3 with year 2023 is stored as zeitraumart 3 starting on 1.1.2023. The year
    // entry is found by its item data, not its text.
    d.ZeitraumGruppe()->button(3)->click();
    d.JahrBox()->setCurrentIndex(d.JahrBox()->findData(2023));
    d.Ankreuzen(d.KontenListe(), {giro, spar});
    d.Ankreuzen(d.RubrikenListe(), {essen});
    d.TextEdit()->setText(QStringLiteral("Bäcker*"));
    d.BetragVonEdit()->setText(QStringLiteral("10"));
    d.BetragBisEdit()->setText(QStringLiteral("150"));
}

// An empty name is refused with a message and the dialog stays open. The stored filter then
// selects the same bookings in the search window, the CLI export and the CLI report, and each
// change to it is an undo step.
TEST_F(Finden, FilterImDialogWieDieKommandozeileUndRueckgaengig) {
    FilterFenster w(dm);
    w.Umgebung(&ini, nullptr);
    w.show();
    // An empty name is refused and the dialog stays; then the filter as the issue describes it.
    Skript().Naechster<FilterDialog>([&](FilterDialog& d) {
        EXPECT_FALSE(d.NeuBox()->isVisible());
        d.NameEdit()->clear();
        d.accept();
        EXPECT_TRUE(d.isVisible());
        FilterEintragen(d, "Bäcker 2023", giro, spar, essen);
        d.accept();
    });
    w.EinfgBtnClick();
    ASSERT_EQ(fragen, std::vector<std::string>{"Bezeichnung darf nicht leer sein!"});
    ASSERT_EQ(dm.filter.Anzahl(), 1u);
    const buchungstyp& f = dm.filter[0].daten;
    // The first filter gets 12001; a second gets 12002, as the search test shows.
    EXPECT_EQ(f.nr, 12001);
    EXPECT_EQ(f.zeitraumart, 3);
    EXPECT_EQ(f.datum, Datum(1, 1, 2023));
    EXPECT_EQ(f.brutto.str(), "10");
    EXPECT_EQ(f.betragbis.str(), "150");
    // Node 0 is the root, so node 1 is the filter just created.
    EXPECT_EQ(S(w.Modell()->Knoten(1).spalten[1]), "2023");
    EXPECT_EQ(S(w.Modell()->Knoten(1).spalten[4]), "Freie Wahl");
    EXPECT_EQ(w.Auswahl(), std::optional<std::size_t>(0));

    // The search window lists what the stored filter selects, and so does the command line.
    SuchFenster such(dm);
    such.show();
    such.FilterWaehlen(f.nr);
    const std::set<std::int32_t> gezeigt = Nummern(such.Modell());
    std::set<std::int32_t> erwartet;
    // The expected set is computed from the raw bookings with the same criteria, inclusive amount
    // bounds. With this data it is bookings 21 and 31 (i=20 on Spar at 145,50, i=30 on Giro at
    // 115,50). Booking 1 (i=0) fails at 5,50.
    for (const TBuchungObject& o : dm.buchungen) {
        const buchungstyp& b = o.daten;
        const Betrag betrag = BetragOderNull(b.brutto.str());
        if (KalendertagVon(b.datum).jahr == 2023 && (b.konto1 == giro || b.konto1 == spar) &&
            b.konto2 == essen && b.buchungstext.str().starts_with("Bäcker") && betrag >= *BetragLesen("10") &&
            betrag <= *BetragLesen("150"))
            erwartet.insert(b.nr);
    }
    // Guards against the two sets matching only because both are empty.
    ASSERT_FALSE(erwartet.empty());
    EXPECT_EQ(gezeigt, erwartet);

    // Saved to a file so the separate CLI process reads the same data. The export names the filter
    // in lowercase, so the name must be matched regardless of case.
    const QString datei = ordner.filePath(QStringLiteral("filter.zkx"));
    ASSERT_TRUE(DateiSpeichern(dm, datei.toStdString()).erfolg);
    QProcess p;
    p.start(QStringLiteral(KONTORIX_CLI),
            {QStringLiteral("export"), datei, QStringLiteral("--filter"), QStringLiteral("bäcker 2023"),
             QStringLiteral("--encoding"), QStringLiteral("utf-8")});
    ASSERT_TRUE(p.waitForFinished(60000));
    ASSERT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    const QStringList zeilen =
        QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    // The export prints one line per matching booking plus the header line.
    EXPECT_EQ(static_cast<std::size_t>(zeilen.size()), erwartet.size() + 1); // the header row
    QProcess u;
    u.start(QStringLiteral(KONTORIX_CLI),
            {QStringLiteral("report"), QStringLiteral("overview"), datei, QStringLiteral("--filter"),
             QStringLiteral("Bäcker 2023"), QStringLiteral("--group"), QStringLiteral("number")});
    ASSERT_TRUE(u.waitForFinished(60000));
    ASSERT_EQ(u.exitCode(), 0) << u.readAllStandardError().toStdString();
    std::set<std::int32_t> bericht;
    for (const QString& z : QString::fromUtf8(u.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        bool zahl = false;
        // "B-nr.   Belegnr.": the number, then the kind and the voucher.
        const int nr =
            z.section(QLatin1Char(';'), 0, 0).simplified().section(QLatin1Char(' '), 0, 0).toInt(&zahl);
        if (zahl) bericht.insert(nr);
    }
    EXPECT_EQ(bericht, erwartet);

    // Every filter change is one step of the document.
    Skript().Naechster<FilterDialog>([](FilterDialog& d) {
        d.NameEdit()->setText(QStringLiteral("Anders"));
        d.accept();
    });
    w.BearbeitenBtnClick();
    EXPECT_EQ(dm.filter[0].daten.name.str(), "Anders");
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_EQ(dm.filter[0].daten.name.str(), "Bäcker 2023");
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_TRUE(dm.filter.Leer());
    ASSERT_TRUE(dok.Wiederholen());
    // The window is refreshed before its model is read; the count of 2 is the root plus the
    // restored filter.
    w.Aktualisieren();
    EXPECT_EQ(w.Modell()->Anzahl(), 2u);
}

TEST_F(Finden, FilterlisteNamenLoeschenReihenfolgeUndGrenze) {
    // Two filters are added directly to the store, bypassing the dialog.
    for (const char* name : {"Eins", "Zwei"}) {
        buchungstyp f = NeuerFilter();
        f.name = name;
        EintragAnfuegen(dm, Buchungsliste::Filter, f);
    }
    FilterFenster w(dm);
    w.show();
    // With the root selected only "Neu"; a duplicate name is refused until it is changed.
    w.Auswaehlen(0);
    EXPECT_TRUE(w.NeuBtn()->isEnabled());
    EXPECT_FALSE(w.BearbeitenBtn()->isEnabled() || w.LoeschenBtn()->isEnabled());
    Skript().Naechster<FilterDialog>([](FilterDialog& d) {
        // "eins" clashes with "Eins", so names are compared without regard to case.
        d.NameEdit()->setText(QStringLiteral("eins"));
        d.accept();
        EXPECT_TRUE(d.isVisible());
        d.NameEdit()->setText(QStringLiteral("Drei"));
        d.accept();
    });
    w.EinfgBtnClick();
    EXPECT_EQ(fragen, std::vector<std::string>{"Bezeichnung bereits vorhanden!"});
    ASSERT_EQ(dm.filter.Anzahl(), 3u);
    // Cancelling a new one leaves nothing behind.
    Skript().Naechster<FilterDialog>([](FilterDialog& d) { d.reject(); });
    w.EinfgBtnClick();
    EXPECT_EQ(dm.filter.Anzahl(), 3u);

    // "Drei" up before "Zwei"; the arrows follow the neighbours.
    w.Auswaehlen(dm.filter[2].daten.nr);
    // "Drei" is last, so it cannot move down. Moving it up swaps it with "Zwei", and the selection
    // follows to index 1.
    EXPECT_FALSE(w.NachUntenBtn()->isEnabled());
    w.NachObenBtnClick();
    EXPECT_EQ(dm.filter[1].daten.name.str(), "Drei");
    EXPECT_EQ(w.Auswahl(), std::optional<std::size_t>(1));

    fragen.clear();
    antworten = {mrJa};
    // The question names the selected filter, "Drei", and Yes removes it.
    w.LoeschenBtnClick();
    EXPECT_EQ(fragen, std::vector<std::string>{"Soll Filter \"Drei\" wirklich gelöscht werden?"});
    EXPECT_EQ(dm.filter.Anzahl(), 2u);

    const Vorschauinhalt v = DruckenUndLesen(w.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Filter");
    EXPECT_TRUE(v.enthaelt("Eins") && v.enthaelt("Rubrikart") && v.enthaelt("Alle Konten"));

    // Fills the list up to kFilterGrenze directly in the store. After a refresh, New is disabled
    // and the footer explains why.
    while (dm.filter.Anzahl() < kFilterGrenze)
        dm.filter.Anfuegen(TBuchungObject{NeuerFilter()});
    w.Aktualisieren();
    EXPECT_FALSE(w.NeuBtn()->isEnabled());
    EXPECT_EQ(S(w.Fusszeile()->text()), "Keine weiteren Filter möglich");
}

TEST_F(Finden, SuchenUndAlsFilterSpeichern) {
    SuchFenster w(dm);
    w.Umgebung(&ini, nullptr);
    w.resize(1000, 600);
    w.show();
    EXPECT_EQ(w.GewaehlterFilter(), kSuchFilter);
    EXPECT_FALSE(w.FilterLoeschenBtn()->isEnabled());
    EXPECT_EQ(w.Modell()->rowCount(), 40);
    EXPECT_EQ(S(w.Fusszeile()->text()), "40 von 40");

    // Searching ad hoc: the name cannot be edited, the list follows the criteria.
    Skript().Naechster<FilterDialog>([](FilterDialog& d) {
        EXPECT_TRUE(d.NeuBox()->isVisible());
        EXPECT_FALSE(d.NameEdit()->isEnabled());
        d.TextEdit()->setText(QStringLiteral("Tank*"));
        d.accept();
    });
    w.FilterBearbeitenClick();
    // "Tank*" matches the 16 bookings with i%5 of 1 or 4. An ad hoc search stores no filter.
    EXPECT_EQ(w.Modell()->rowCount(), 16);
    EXPECT_EQ(S(w.Fusszeile()->text()), "16 von 40");
    EXPECT_TRUE(dm.filter.Leer());

    // Saved as a filter twice: two filters with their own numbers; the search keeps its criteria.
    for (const char* name : {"Tanken", "Tanken 2"}) {
        // Reselects the search entry on each pass so both filters are saved from the search
        // criteria. Ticking NeuBox enables an initially empty name field.
        w.FilterWaehlen(kSuchFilter);
        Skript().Naechster<FilterDialog>([name](FilterDialog& d) {
            d.NeuBox()->setChecked(true);
            EXPECT_TRUE(d.NameEdit()->isEnabled());
            EXPECT_TRUE(d.NameEdit()->text().isEmpty());
            d.NameEdit()->setText(QStringLiteral("[Buchungen Suchen]"));
            d.accept(); // the search entry's name is taken
            EXPECT_TRUE(d.isVisible());
            d.NameEdit()->setText(QString::fromUtf8(name));
            d.accept();
        });
        w.FilterBearbeitenClick();
    }
    EXPECT_EQ(fragen,
              (std::vector<std::string>{"Bezeichnung bereits vorhanden!", "Bezeichnung bereits vorhanden!"}));
    ASSERT_EQ(dm.filter.Anzahl(), 2u);
    EXPECT_EQ(dm.filter[0].daten.nr, 12001);
    EXPECT_EQ(dm.filter[1].daten.nr, 12002);
    EXPECT_EQ(dm.filter[1].daten.buchungstext.str(), "Tank*");
    // The filter saved last becomes the selection, and the list still shows the same 16 bookings.
    EXPECT_EQ(w.GewaehlterFilter(), 12002);
    EXPECT_EQ(w.Modell()->rowCount(), 16);
    EXPECT_EQ(w.Suche().buchungstext.str(), "Tank*");
    EXPECT_TRUE(w.FilterLoeschenBtn()->isEnabled());

    // A booking posted here that matches shows at once; one that does not match stays out.
    Skript().Naechster<BuchungsDialog>([](BuchungsDialog& d) { d.reject(); });
    w.EinfgBtnClick();
    buchungstyp b = NeueBuchung();
    b.datum = Datum(1, 3, 2024);
    b.typ = kAusgabe;
    b.konto1 = giro;
    b.konto2 = benzin;
    b.brutto = b.netto = "30";
    b.buchungstext = "Tanken Süd";
    BuchungAnfuegen(dm, b);
    w.Aktualisieren();
    EXPECT_EQ(w.Modell()->rowCount(), 17);

    const Vorschauinhalt v = DruckenUndLesen(w.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Buchungsliste - gefiltert");
    EXPECT_TRUE(v.enthaelt("Daten gefiltert: Tanken 2"));

    // Deleting the filter goes back to the search entry.
    antworten = {mrJa};
    // Deleting 12002 leaves only 12001 in the store.
    w.FilterLoeschenClick();
    EXPECT_EQ(dm.filter.Anzahl(), 1u);
    EXPECT_EQ(w.GewaehlterFilter(), kSuchFilter);
}

TEST_F(Finden, SuchfensterTastenAufDerListe) {
    SuchFenster w(dm);
    w.Umgebung(&ini, nullptr);
    w.resize(1000, 600);
    w.show();
    // Booking 7 is selected and the list takes the focus, so the keys below act on it.
    ASSERT_TRUE(w.BuchungWaehlen(7));
    w.BuchgListView()->setFocus();

    // Enter edits the selected booking; Insert opens a new one with the journal's repeat box.
    std::vector<std::int32_t> gezeigt;
    const auto merken = [&gezeigt](bool wiederholen) {
        return [&gezeigt, wiederholen](BuchungsDialog& d) {
            gezeigt.push_back(d.Modell().Satz().nr);
            EXPECT_EQ(d.WiederholenBox()->isVisible(), wiederholen);
            d.reject();
        };
    };
    Skript().Naechster<BuchungsDialog>(merken(false));
    QTest::keyClick(w.BuchgListView(), Qt::Key_Return);
    Skript().Naechster<BuchungsDialog>(merken(true));
    QTest::keyClick(w.BuchgListView(), Qt::Key_Insert);
    ASSERT_EQ(gezeigt.size(), 2u);
    EXPECT_EQ(gezeigt[0], 7);
    // The new booking's number has not been stored, because the dialog was cancelled.
    EXPECT_LT(dm.buchungen.Position(gezeigt[1]), 0) << "a new booking's number";

    // Delete asks; the row now at the same place takes the selection.
    antworten = {mrJa};
    QTest::keyClick(w.BuchgListView(), Qt::Key_Delete);
    ASSERT_EQ(fragen.size(), 1u);
    EXPECT_LT(dm.buchungen.Position(7), 0);
    EXPECT_EQ(S(w.Fusszeile()->text()), "39 von 39");
    EXPECT_EQ(w.Modell()->NrVon(w.BuchgListView()->currentIndex().row()), 8);
}

TEST_F(Finden, ZehnBuchungenUmbuchenUndRueckgaengig) {
    RubrikenOrganisierenDialog w(dm, essen, &ini);
    w.show();
    // Essen holds 16 bookings (i%5 of 0 or 3). The first 10 rows are marked after clearing any
    // preselection; the Rows flag selects whole rows.
    const int zeilen = w.Modell()->rowCount();
    ASSERT_EQ(zeilen, 16);
    std::vector<std::int32_t> markiert;
    for (int i = 0; i < 10; ++i)
        markiert.push_back(w.Modell()->NrVon(i));
    w.BuchgListView()->clearSelection();
    for (int i = 0; i < 10; ++i)
        w.BuchgListView()->selectionModel()->select(w.Modell()->index(i, 0),
                                                    QItemSelectionModel::Select | QItemSelectionModel::Rows);
    EXPECT_EQ(S(w.Markiert()->text()), "10 von 16 markiert");

    // The picker refuses the main category with sub-categories and takes Wohnen after the question.
    std::vector<CheckMessageAnfrage> gefragt;
    // Every question is recorded and answered Yes; exactly one is expected for the move.
    Skript().meldung = [&gefragt](const CheckMessageAnfrage& a) {
        gefragt.push_back(a);
        return mrJa;
    };
    Skript().Naechster<RubrikAuswahlDialog>([&](RubrikAuswahlDialog& d) {
        d.ZielWaehlen(autoNr);
        EXPECT_FALSE(d.OkBtn()->isEnabled());
        EXPECT_EQ(S(d.Hinweis()->text()),
                  "Auswahl nicht möglich. Unterrubriken vorhanden. Wählen Sie eine Unterrubrik.");
        d.ZielWaehlen(wohnen);
        EXPECT_TRUE(d.OkBtn()->isEnabled());
        d.accept();
    });
    // The move of all ten bookings must add exactly one document step, so a single undo restores
    // every one of them.
    const std::size_t schritte = dok.Stand();
    w.BuchungVerschiebenClick();
    ASSERT_EQ(gefragt.size(), 1u);
    EXPECT_EQ(S(gefragt[0].titel), "Buchungen verschieben");
    // The ten moved bookings leave the Essen list, so 16-10 = 6 rows remain.
    EXPECT_EQ(w.Modell()->rowCount(), 6);
    for (std::int32_t nr : markiert)
        EXPECT_EQ(dm.buchungen.NachNr(nr)->daten.konto2, wohnen);
    EXPECT_EQ(dok.Stand(), schritte + 1);

    ASSERT_TRUE(dok.Rueckgaengig());
    for (std::int32_t nr : markiert)
        EXPECT_EQ(dm.buchungen.NachNr(nr)->daten.konto2, essen);
}

TEST_F(Finden, RubrikUnterAndereHauptrubrikUndNachOben) {
    Skript().meldung = [](const CheckMessageAnfrage&) { return mrJa; };
    {
        RubrikenOrganisierenDialog w(dm, wohnen, &ini);
        w.show();
        Skript().Naechster<RubrikAuswahlDialog>([&](RubrikAuswahlDialog& d) {
            d.ZielWaehlen(essen); // has bookings: no sub-category under it
            EXPECT_FALSE(d.OkBtn()->isEnabled());
            EXPECT_EQ(S(d.Hinweis()->text()), "Auswahl nicht möglich. Rubrik hat bereits Buchungen.");
            d.ZielWaehlen(autoNr);
            EXPECT_EQ(S(d.Hinweis()->text()), "Neu: Ausgaben \\ Auto \\ Wohnen");
            d.accept();
        });
        w.RubrikVerschiebenClick();
        EXPECT_TRUE(w.KontenplanGeaendert());
        EXPECT_EQ(dm.konten.NachNr(wohnen)->daten.obernr, autoNr);
        EXPECT_EQ(S(w.PfadLabel()->text()), "Ausgaben \\ Auto \\ Wohnen");
    }
    // A main category lists the bookings of its sub-categories; Benzin goes up to the top.
    RubrikenOrganisierenDialog w(dm, autoNr, &ini);
    // Auto has no bookings of its own; the 16 rows are Benzin's, from its sub-category.
    EXPECT_EQ(w.Modell()->rowCount(), 16);
    RubrikenOrganisierenDialog b(dm, benzin, &ini);
    Skript().Naechster<RubrikAuswahlDialog>([](RubrikAuswahlDialog& d) {
        // Target 0 is the top level, which stores a parent number of 0; the undo puts Benzin back
        // under Auto.
        d.ZielWaehlen(0);
        d.accept();
    });
    b.RubrikVerschiebenClick();
    EXPECT_EQ(dm.konten.NachNr(benzin)->daten.obernr, 0);
    EXPECT_EQ(S(b.PfadLabel()->text()), "Ausgaben \\ Benzin");
    ASSERT_TRUE(dok.Rueckgaengig());
    EXPECT_EQ(dm.konten.NachNr(benzin)->daten.obernr, autoNr);
}

} // namespace
} // namespace kontorix::gui::test
