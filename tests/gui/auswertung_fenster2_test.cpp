// The booking overview, the four sheets and the three category matrices as the user works them:
// every main choice shows the totals `kontorix-cli report` prints for the same choice, a booking is
// edited from the account sheet by double click and taken back with Ctrl+Z, a matrix too wide for
// the page prints in bands, and saved filters are listed and deleted from the overview.

#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "data/dateiformat.h"
#include "data/inidatei.h"
#include "evaluations/blattberichte.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/evaluations/gridmodell.h"
#include "gui/evaluations/listenblatt.h"
#include "gui/evaluations/rubrikmatrix.h"
#include "gui_testhilfen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <QCheckBox>
#include <QComboBox>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QTableView>
#include <QTreeView>

namespace kontorix::gui::test {
namespace {

/// The parts of a CSV report (separated by an empty line), each a list of rows of cells.
std::vector<std::vector<QStringList>> Kommandozeile(const QStringList& argumente) {
    // Runs the command-line program, waits up to 120 seconds and expects exit code 0, printing its
    // error output if the code differs. Standard output is split on newlines. Each non-empty line
    // becomes a row of cells split on ';', and an empty line closes the current part. For example,
    // "a;b\nc\n\nd;e\n" gives the parts [[a,b],[c]] and [[d,e]].
    QProcess p;
    p.start(QStringLiteral(KONTORIX_CLI), argumente);
    EXPECT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
    std::vector<std::vector<QStringList>> teile(1);
    for (const QString& zeile : QString::fromUtf8(p.readAllStandardOutput()).split(QLatin1Char('\n'))) {
        if (zeile.isEmpty()) {
            // A new part is opened only if the current one already has rows, so a run of empty
            // lines separates just once and never yields an empty part.
            if (!teile.back().empty()) teile.emplace_back();
            continue;
        }
        teile.back().push_back(zeile.split(QLatin1Char(';')));
    }
    // Output ending in a newline leaves an empty part at the end, which is dropped here.
    if (teile.back().empty()) teile.pop_back();
    return teile;
}

/// A window amount ("1.234,50") as the command line writes it ("1234,50").
QString OhnePunkte(QString t) {
    // Every dot is removed, not just thousands separators, and the text is trimmed, so "1.234,50 "
    // becomes "1234,50". Only amount cells are passed through it.
    return t.remove(QLatin1Char('.')).trimmed();
}

// The fixture holds the temporary folder and data file, one list window and one matrix window.
// Each call to Liste or Matrix destroys the window made by the previous call.
class Blaetter : public FensterTest {
protected:
    void SetUp() override {
        FensterTest::SetUp();
        // Only the path is set here; the file appears when Laden fills it.
        datei = ordner.filePath(QStringLiteral("daten.zkx"));
    }
    void TearDown() override {
        // Both windows were built on dm, so they are destroyed before the base class's TearDown
        // runs.
        liste.reset();
        matrix.reset();
        FensterTest::TearDown();
    }
    /// The example household, or a generated file with VAT.
    void Laden(bool mwst) {
        // With VAT, the command line generates 1500 bookings with a fixed seed, so every run and
        // every later report reads the same file. Without VAT, the shared example household is
        // copied.
        if (mwst) {
            QProcess p;
            p.start(QStringLiteral(KONTORIX_CLI),
                    {QStringLiteral("generate"), datei, QStringLiteral("--bookings"), QStringLiteral("1500"),
                     QStringLiteral("--vat"), QStringLiteral("--seed"), QStringLiteral("5")});
            ASSERT_TRUE(p.waitForFinished(120000));
            ASSERT_EQ(p.exitCode(), 0);
        } else {
            // QFile::copy does not overwrite an existing file, so any earlier copy is removed
            // first.
            QFile::remove(datei);
            ASSERT_TRUE(QFile::copy(QStringLiteral(KONTORIX_SHARE_DIR "/beispiel.zkx"), datei));
        }
        // Questions raised while loading are answered silently, and the test stops if the file
        // could not be loaded.
        StilleRueckfragen still;
        ASSERT_NE(DateiLaden(dm, datei.toStdString(), false, still), kNichtGeladen);
        dm.EinstellungsSlotsAuffuellen(26);
    }
    ListenblattFenster& Liste(Blattfenster art) {
        // Assigning a new window destroys the previous one, so a reference returned by an earlier
        // call is no longer valid.
        liste = std::make_unique<ListenblattFenster>(dm, art);
        liste->Umgebung(&ini, nullptr);
        liste->resize(1200, 700);
        liste->show();
        // Pending events are processed so the shown window has laid out and filled its model
        // before the test reads it.
        QCoreApplication::processEvents();
        return *liste;
    }
    RubrikMatrixFenster& Matrix(Matrixfenster art) {
        // As with Liste: the previous matrix window is destroyed, and the new one is shown at
        // 1200×700 with pending events processed.
        matrix = std::make_unique<RubrikMatrixFenster>(dm, art);
        matrix->Umgebung(&ini, nullptr);
        matrix->resize(1200, 700);
        matrix->show();
        QCoreApplication::processEvents();
        return *matrix;
    }
    // Returns the number of the account found by its path, for example "GIRO".
    std::int32_t Nr(const char* abk) const { return KontoNachPfad(dm, abk); }

    /// The window's footer and rows against the command line's report of the same choice.
    void WieKommandozeile(const QStringList& bericht) {
        // The command line is always given the same "today", and the data file is passed between
        // the subcommand (the first element of bericht) and its options. The report must have
        // exactly two parts: the rows (a header plus one line per model row) and the footer (a
        // header plus one line per footer entry). Only the first displayed column of each row is
        // compared. Footer amounts are compared without thousands dots.
        QStringList argumente{QStringLiteral("--today"), QStringLiteral("15.03.2024"),
                              QStringLiteral("report")};
        argumente << bericht.front() << datei << bericht.mid(1);
        const auto teile = Kommandozeile(argumente);
        ASSERT_EQ(teile.size(), 2u);
        const auto& zeilen = teile[0];
        const TGridModell* m = liste->Modell();
        // The +1 accounts for the header line of the CSV rows part.
        ASSERT_EQ(m->rowCount() + 1, static_cast<int>(zeilen.size())) << S(bericht.join(QLatin1Char(' ')));
        // The first displayed column of every row, the amounts of the first amount column.
        const int erste = m->Datenspalte(0);
        for (int r = 0; r < m->rowCount(); ++r)
            ASSERT_EQ(S(m->Text(r, erste)), S(zeilen[static_cast<std::size_t>(r) + 1][0])) << "row " << r;
        const auto fuss = liste->Fusstexte();
        const auto& cli = teile[1];
        // The footer part also begins with a header line, so there is one more CLI line than
        // footer entries.
        ASSERT_EQ(fuss.size() + 1, cli.size());
        for (std::size_t i = 0; i < fuss.size(); ++i) {
            // The window's amount has its dots stripped to match the second CLI cell of the same
            // footer line.
            EXPECT_EQ(S(OhnePunkte(fuss[i].second)), S(cli[i + 1][1])) << S(cli[i + 1][0]);
            // The CLI label only has to begin with the window's label, so it may carry more text
            // after it.
            EXPECT_TRUE(cli[i + 1][0].startsWith(fuss[i].first))
                << S(fuss[i].first) << " / " << S(cli[i + 1][0]);
        }
    }
    /// Every header and cell of the matrix against the command line.
    void MatrixWieKommandozeile(const QStringList& bericht) {
        // Same command line as for the lists, but a matrix report has a single part. Its first
        // line must equal the model's horizontal headers, and each following line must equal one
        // matrix row, cell by cell.
        QStringList argumente{QStringLiteral("--today"), QStringLiteral("15.03.2024"),
                              QStringLiteral("report")};
        argumente << bericht.front() << datei << bericht.mid(1);
        const auto teile = Kommandozeile(argumente);
        ASSERT_EQ(teile.size(), 1u);
        const auto& zeilen = teile[0];
        const TMatrixModell* m = matrix->Modell();
        ASSERT_EQ(m->rowCount() + 1, static_cast<int>(zeilen.size()));
        // The column count must match the header line exactly before any cell is compared.
        ASSERT_EQ(m->columnCount(), zeilen[0].size());
        for (int c = 0; c < m->columnCount(); ++c)
            EXPECT_EQ(S(m->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString()), S(zeilen[0][c]));
        for (int r = 0; r < m->rowCount(); ++r)
            for (int c = 0; c < m->columnCount(); ++c) {
                const QString zelle = matrix->Zelle(r, c);
                // Column 0 holds the row label and is only trimmed, so any dot in a label stays.
                // Every other column is an amount and loses its thousands dots.
                EXPECT_EQ(S(c == 0 ? zelle.trimmed() : OhnePunkte(zelle)),
                          S(zeilen[static_cast<std::size_t>(r) + 1][c]))
                    << "row " << r << " column " << c;
            }
    }

    QTemporaryDir ordner;
    QString datei;
    IniDatei ini;
    std::unique_ptr<ListenblattFenster> liste;
    std::unique_ptr<RubrikMatrixFenster> matrix;
};

TEST_F(Blaetter, UebersichtUndBlaetterZeigenDieSummenDerKommandozeile) {
    Laden(false);
    const std::int32_t giro = Nr("GIRO");
    ListenblattFenster& u = Liste(Blattfenster::Uebersicht);
    EXPECT_EQ(S(u.windowTitle()), "Buchungsübersicht");
    // Freshly opened, the overview must already match the CLI's "--sort number" report.
    WieKommandozeile({QStringLiteral("overview"), QStringLiteral("--sort"), QStringLiteral("number")});
    // The choices made from here on pile up on the same window and stay in effect for the
    // comparisons that follow.
    u.GruppeWaehlen(static_cast<int>(Gruppe::Rubrik));
    u.SortierungWaehlen(static_cast<int>(Sortierung::Datum));
    u.RealBox()->setChecked(true);
    WieKommandozeile({QStringLiteral("overview"), QStringLiteral("--group"), QStringLiteral("category"),
                      QStringLiteral("--real"), QStringLiteral("--subcategories")});
    u.AuswahlWaehlen(giro);
    u.ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
    u.GruppeWaehlen(static_cast<int>(Gruppe::Konto));
    u.StorniertBox()->setChecked(true);
    // "--real" is passed again because the box is still checked from the previous step.
    WieKommandozeile({QStringLiteral("overview"), QStringLiteral("--accounts"), QStringLiteral("GIRO"),
                      QStringLiteral("--period"), QStringLiteral("2025"), QStringLiteral("--group"),
                      QStringLiteral("account"), QStringLiteral("--real"), QStringLiteral("--cancelled")});
    // The chosen account is written into the user-settings slot of the overview.
    EXPECT_EQ(dm.nutzereinstellungen[kSlotBuchungsuebersicht].daten.auswahl1, giro) << "the choice is kept";

    // Opening the account sheet destroys the overview window.
    ListenblattFenster& k = Liste(Blattfenster::Konto);
    EXPECT_EQ(k.GruppeBox()->count(), 4) << "no grouping by account in the account sheet";
    k.AuswahlWaehlen(giro);
    k.ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
    k.GruppeWaehlen(static_cast<int>(Gruppe::Datum));
    WieKommandozeile({QStringLiteral("account-sheet"), QStringLiteral("--account"), QStringLiteral("GIRO"),
                      QStringLiteral("--period"), QStringLiteral("2025"), QStringLiteral("--group"),
                      QStringLiteral("date"), QStringLiteral("--sort"), QStringLiteral("number")});
    // Anzeigespalte maps model column 6 to its place in the view.
    EXPECT_TRUE(k.Liste()->isColumnHidden(k.Modell()->Anzeigespalte(6))) << "the account column";
    // A free period, swapped when reversed; an unreadable date goes back to the last valid one.
    k.FreiBox()->setChecked(true);
    k.VonEdit()->setText(QStringLiteral("30.06.2025"));
    // setText does not emit editingFinished, so the signal is sent by hand, just as when the user
    // leaves the field.
    emit k.VonEdit()->editingFinished();
    k.BisEdit()->setText(QStringLiteral("01.02.2025"));
    emit k.BisEdit()->editingFinished();
    // "31.02.2025" is no calendar day, so the field goes back to "01.02.2025", the last valid
    // text.
    k.BisEdit()->setText(QStringLiteral("31.02.2025"));
    emit k.BisEdit()->editingFinished();
    EXPECT_EQ(S(k.BisEdit()->text()), "01.02.2025");
    // While the free period is on, the period tree is disabled.
    EXPECT_FALSE(k.Zeitraumbaum()->isEnabled());
    // The CLI is given the dates in the same reversed order the user typed them.
    WieKommandozeile({QStringLiteral("account-sheet"), QStringLiteral("--account"), QStringLiteral("GIRO"),
                      QStringLiteral("--from"), QStringLiteral("30.06.2025"), QStringLiteral("--to"),
                      QStringLiteral("01.02.2025"), QStringLiteral("--group"), QStringLiteral("date"),
                      QStringLiteral("--sort"), QStringLiteral("number")});

    ListenblattFenster& r = Liste(Blattfenster::Rubrik);
    // The category of the first booking is used, or of the second booking when the first is a
    // transfer. If that category has a parent (obernr is not 0), the sheet is opened on the
    // parent.
    const std::int32_t rubrik =
        dm.buchungen[0].daten.typ == kUmbuchung ? dm.buchungen[1].daten.konto2 : dm.buchungen[0].daten.konto2;
    const std::int32_t ober = dm.konten.NachNr(rubrik)->daten.obernr;
    const std::int32_t haupt = ober != 0 ? ober : rubrik;
    r.AuswahlWaehlen(haupt);
    r.GruppeWaehlen(static_cast<int>(Gruppe::Konto));
    WieKommandozeile({QStringLiteral("category-sheet"), QStringLiteral("--category"), QString::number(haupt),
                      QStringLiteral("--group"), QStringLiteral("account"), QStringLiteral("--sort"),
                      QStringLiteral("number")});

    ListenblattFenster& s = Liste(Blattfenster::Kostenstelle);
    // The cost centre is picked by its name, and the CLI gets the same name.
    s.AuswahlWaehlen(KostenstelleNachName(dm, "Fahrzeug"));
    WieKommandozeile({QStringLiteral("costcentre-sheet"), QStringLiteral("--costcentre"),
                      QStringLiteral("Fahrzeug"), QStringLiteral("--sort"), QStringLiteral("number")});
    // The same value 0 is chosen here and passed to the CLI as "--costcentre 0".
    s.AuswahlWaehlen(0);
    s.GruppeWaehlen(static_cast<int>(Gruppe::Rubrik));
    WieKommandozeile({QStringLiteral("costcentre-sheet"), QStringLiteral("--costcentre"), QStringLiteral("0"),
                      QStringLiteral("--group"), QStringLiteral("category"),
                      QStringLiteral("--subcategories"), QStringLiteral("--sort"), QStringLiteral("number")});
}

TEST_F(Blaetter, MitMehrwertsteuerNettoSteuerUndDirekteSteuerbuchungen) {
    Laden(true);
    ListenblattFenster& u = Liste(Blattfenster::Uebersicht);
    // On the generated VAT file the gross box starts checked. Unchecking it corresponds to the
    // CLI's "--net".
    EXPECT_TRUE(u.BruttoBox()->isChecked());
    EXPECT_FALSE(u.DirektBox()->isEnabled()) << "only for the tax categories";
    u.BruttoBox()->setChecked(false);
    WieKommandozeile({QStringLiteral("overview"), QStringLiteral("--net"), QStringLiteral("--sort"),
                      QStringLiteral("number")});
    // Choosing the VAT category enables the direct-tax box, and the third footer label then names
    // the tax balance.
    u.RubrikWaehlen(dm.stammdaten.mwstkonto);
    EXPECT_TRUE(u.DirektBox()->isEnabled());
    EXPECT_EQ(S(u.Fusstexte()[2].first), "Saldo (Steuer)");
    WieKommandozeile({QStringLiteral("overview"), QStringLiteral("--categories"),
                      QString::number(dm.stammdaten.mwstkonto), QStringLiteral("--net"),
                      QStringLiteral("--sort"), QStringLiteral("number")});

    ListenblattFenster& r = Liste(Blattfenster::Rubrik);
    r.AuswahlWaehlen(dm.stammdaten.vorsteuerkonto);
    // Checking the box on the input-tax category corresponds to the CLI's "--direct-tax".
    r.DirektBox()->setChecked(true);
    WieKommandozeile({QStringLiteral("category-sheet"), QStringLiteral("--category"),
                      QString::number(dm.stammdaten.vorsteuerkonto), QStringLiteral("--direct-tax"),
                      QStringLiteral("--sort"), QStringLiteral("number")});
    ListenblattFenster& s = Liste(Blattfenster::Kostenstelle);
    s.BruttoBox()->setChecked(false);
    // In net mode, the fifth footer label of the cost-centre sheet reads "Saldo (Netto)".
    EXPECT_EQ(S(s.Fusstexte()[4].first), "Saldo (Netto)");
    WieKommandozeile({QStringLiteral("costcentre-sheet"), QStringLiteral("--costcentre"), QStringLiteral("0"),
                      QStringLiteral("--net"), QStringLiteral("--sort"), QStringLiteral("number")});
}

TEST_F(Blaetter, MatrizenZeigenDieTabelleDerKommandozeile) {
    Laden(false);
    RubrikMatrixFenster& k = Matrix(Matrixfenster::Konto);
    EXPECT_EQ(S(k.windowTitle()), "Auswertung - Rubrik-Konto-Übersicht");
    MatrixWieKommandozeile({QStringLiteral("matrix-account")});
    k.ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
    // Unchecking this box corresponds to the CLI's "--no-subcategories".
    k.EinzelnBox()->setChecked(false);
    EXPECT_TRUE(
        k.Titel()->text().startsWith(QStringLiteral("Rubrik-Konto-Übersicht -  Jahr 2025 - Alle Konten")));
    MatrixWieKommandozeile({QStringLiteral("matrix-account"), QStringLiteral("--period"),
                            QStringLiteral("2025"), QStringLiteral("--no-subcategories")});

    RubrikMatrixFenster& z = Matrix(Matrixfenster::Zeit);
    z.ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
    z.SchnittBox()->setChecked(true);
    MatrixWieKommandozeile({QStringLiteral("matrix-time"), QStringLiteral("--period"), QStringLiteral("2025"),
                            QStringLiteral("--average")});
    // The average box is still checked from the previous step, so "--average" is passed again.
    z.JaehrlichBtn()->setChecked(true);
    z.ZeitraumWaehlen(QString::fromUtf8(kGesamterZeitraum));
    MatrixWieKommandozeile(
        {QStringLiteral("matrix-time"), QStringLiteral("--yearly"), QStringLiteral("--average")});

    RubrikMatrixFenster& s = Matrix(Matrixfenster::Kostenstelle);
    // The account stays chosen when the cost centre and short form are changed below, so
    // "--accounts GIRO" is repeated.
    s.KontoWaehlen(Nr("GIRO"));
    MatrixWieKommandozeile(
        {QStringLiteral("matrix-costcentre"), QStringLiteral("--accounts"), QStringLiteral("GIRO")});
    s.KStelleWaehlen(0);
    s.KurzBtn()->setChecked(true);
    MatrixWieKommandozeile({QStringLiteral("matrix-costcentre"), QStringLiteral("--accounts"),
                            QStringLiteral("GIRO"), QStringLiteral("--costcentre"), QStringLiteral("0"),
                            QStringLiteral("--short")});
}

TEST_F(Blaetter, BreiteMatrixDrucktInBaendernMitDerLabelspalteAufJedem) {
    Laden(false);
    RubrikMatrixFenster& z = Matrix(Matrixfenster::Zeit);
    z.ZeitraumWaehlen(QString::fromUtf8(kGesamterZeitraum));
    // The whole span needs more than 15 columns, which is too wide for one page, so the print must
    // break into bands.
    ASSERT_GT(z.Modell()->columnCount(), 15) << "a column per month of the span";
    const Vorschauinhalt v = DruckenUndLesen(z.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Rubrik-Zeit-Übersicht");
    // Counts preview texts that equal t exactly, not texts that merely contain it.
    const auto anzahl = [&v](const char* t) {
        return std::count(v.texte.begin(), v.texte.end(), std::string(t));
    };
    // Each band repeats the label column, so a row label appearing at least twice means there are
    // at least two bands.
    EXPECT_GE(anzahl("Anfangsstand"), 2) << "the label column on every band";
    EXPECT_EQ(anzahl("Anfangsstand"), anzahl("Endstand"));
    // Every column is printed: the first month, the total and the shares.
    for (int c : {1, z.Modell()->columnCount() - 2, z.Modell()->columnCount() - 1}) {
        const QString kopf = z.Modell()->headerData(c, Qt::Horizontal, Qt::DisplayRole).toString();
        EXPECT_TRUE(v.enthaelt(kopf.toUtf8().constData())) << S(kopf);
    }
}

TEST_F(Blaetter, KontenblattDruckMitBlockUndSpalten) {
    Laden(false);
    ListenblattFenster& k = Liste(Blattfenster::Konto);
    k.AuswahlWaehlen(Nr("GIRO"));
    k.ZeitraumWaehlen(QStringLiteral("Jahr 2025"));
    const Vorschauinhalt v = DruckenUndLesen(k.DruckBtn());
    EXPECT_EQ(S(v.titel), "Druckvorschau Kontenblatt");
    // The account's master data comes from the example household, and the year 2025 sets the
    // opening and closing dates in the balance labels.
    for (const char* t :
         {"Kontenblatt - Girokonto", "Konto", "Kontonr", "1234567890", "BLZ", "37050198", "Institut",
          "Sparkasse Musterstadt", "Stand alt (01.01.2025)", "Stand neu (31.12.2025)", "Saldo",
          "B-nr.   Belegnr.", "Datum", "Buchungstext", "Rubrik/Gegenkonto", "Einnahmen"})
        EXPECT_TRUE(v.enthaelt(t)) << t;
    EXPECT_FALSE(v.enthaelt(("Netto in " + dm.stammdaten.waehrung).c_str())) << "no VAT columns without VAT";
}

TEST_F(Blaetter, GespeicherteFilterInDerUebersicht) {
    Laden(false);
    // The new filter is appended last, so it becomes entry n of the list, after the search entry
    // at row 0.
    buchungstyp f = NeuerFilter();
    f.name = "Nur Januar";
    ASSERT_TRUE(EintragAnfuegen(dm, Buchungsliste::Filter, f));
    ListenblattFenster& u = Liste(Blattfenster::Uebersicht);
    u.SpeziellBtn()->setChecked(true);
    const int n = static_cast<int>(dm.filter.Anzahl());
    // The list shows the search entry plus one row per stored filter.
    ASSERT_EQ(u.FilterListe()->count(), n + 1);
    EXPECT_EQ(S(u.FilterListe()->item(0)->text()), "[Buchungen suchen]");
    EXPECT_EQ(S(u.FilterListe()->item(n)->text()), "Nur Januar");
    // Row 0 is the search entry, which cannot be deleted, so the delete button is off until a
    // filter row is chosen.
    EXPECT_FALSE(u.FilterLoeschenBtn()->isEnabled()) << "the search entry stays";
    EXPECT_FALSE(u.FilterNeuBtn()->isEnabled()) << "no filter dialog given";
    u.FilterListe()->setCurrentRow(n);
    EXPECT_TRUE(u.FilterLoeschenBtn()->isEnabled());
    // The first delete question is answered No, so the count stays at n. The second is answered
    // Yes and removes the filter.
    antworten = {mrNein, mrJa};
    QTest::mouseClick(u.FilterLoeschenBtn(), Qt::LeftButton);
    EXPECT_EQ(dm.filter.Anzahl(), static_cast<std::size_t>(n));
    QTest::mouseClick(u.FilterLoeschenBtn(), Qt::LeftButton);
    ASSERT_EQ(fragen.size(), 2u);
    EXPECT_EQ(fragen[0], "Soll Filter \"Nur Januar\" wirklich gelöscht werden?");
    EXPECT_EQ(dm.filter.Anzahl(), static_cast<std::size_t>(n - 1));
    // The list drops the row as well, leaving the search entry and n−1 filters.
    EXPECT_EQ(u.FilterListe()->count(), n);
}

// Runs the whole main window rather than a single sheet.
class BlattHauptfenster : public HauptfensterTest {};

TEST_F(BlattHauptfenster, KontenblattBearbeitetPerDoppelklickUndStrgZNimmtEsZurueck) {
    const QString pfad = Pfad("haushalt.zkx");
    ASSERT_TRUE(QFile::copy(QStringLiteral(KONTORIX_SHARE_DIR "/beispiel.zkx"), pfad));
    // The copy gets read and write permission for its owner, whatever rights the shared example
    // file carries.
    QFile(pfad).setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    Einstellungen("");
    Hauptfenster& f = Starten({pfad});
    ASSERT_TRUE(f.DateiOffen());
    // Opens the account sheet through its menu action, found by object name.
    Ausfuehren("AuswKontenblattAction");
    QCoreApplication::processEvents();
    // The cast yields nullptr if the open window is not an account sheet.
    auto* k = dynamic_cast<KontoblattFenster*>(f.Fenster(Datenfenster::Kontenblatt));
    ASSERT_NE(k, nullptr);
    ASSERT_TRUE(k->isVisible());
    k->AuswahlWaehlen(KontoNachPfad(f.Daten(), "GIRO"));
    k->GruppeWaehlen(static_cast<int>(Gruppe::Nummer));
    int zeile = 0;
    // Rows whose booking number is 0 hold no booking. The first row that has a number is the one
    // edited.
    while (zeile < k->Modell()->rowCount() && k->Modell()->BuchungsNr(zeile) == 0)
        ++zeile;
    const std::int32_t nr = k->Modell()->BuchungsNr(zeile);
    ASSERT_NE(nr, 0);
    const std::string vorher = f.Daten().buchungen.NachNr(nr)->daten.brutto.str();
    // The fourth footer entry is stored so the test can check that it changes and then comes back.
    const QString endstand = k->Fusstexte()[3].second;

    // The handler is registered before the double click that opens the dialog. It checks that the
    // dialog edits an existing booking rather than a new one, sets the amount, and confirms.
    BeimNaechstenDialog<BuchungsDialog>([](BuchungsDialog* d) {
        EXPECT_FALSE(d->Modell().Neu());
        d->Modell().BetragSetzen("12345,67");
        d->OkBtnClick();
    });
    QTableView* liste = k->Liste();
    // The row is scrolled into view so its cell rectangle lies inside the viewport. A single click
    // selects the row before the double click.
    liste->scrollTo(k->Modell()->index(zeile, 1));
    const QPoint ort = liste->visualRect(k->Modell()->index(zeile, 1)).center();
    QTest::mouseClick(liste->viewport(), Qt::LeftButton, {}, ort);
    QTest::mouseDClick(liste->viewport(), Qt::LeftButton, {}, ort);
    EXPECT_NE(f.Daten().buchungen.NachNr(nr)->daten.brutto.str(), vorher);
    EXPECT_EQ(BetragOderNull(f.Daten().buchungen.NachNr(nr)->daten.brutto), *BetragLesen("12345,67"));
    EXPECT_NE(k->Fusstexte()[3].second, endstand) << "the list follows the change";
    EXPECT_EQ(k->Modell()->BuchungsNr(k->Liste()->currentIndex().row()), nr)
        << "the edited row stays selected";

    // Undo must restore both the stored amount and the footer the sheet shows.
    Ausfuehren("BearbeitenRueckgaengigAction"); // Ctrl+Z
    EXPECT_EQ(f.Daten().buchungen.NachNr(nr)->daten.brutto.str(), vorher);
    EXPECT_EQ(k->Fusstexte()[3].second, endstand);
}

} // namespace
} // namespace kontorix::gui::test
