// The print preview as the user meets it: paging, zoom, the page set-up that rebuilds the pages,
// printing a page range through the print dialog, saving as PDF, and the print-from-a-window steps.

#include "data/datenspeicher.h"
#include "data/inidatei.h"
#include "gui/printing/druckvorschau.h"
#include "gui/printing/seite_einrichten.h"
#include "gui/printing/seitenansicht.h"
#include "gui/shell/dateidialog.h"
#include "gui/shell/meldung.h"
#include "gui_testhilfen.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <QButtonGroup>
#include <QLabel>
#include <QPrinter>
#include <QProcess>
#include <QPushButton>
#include <QSpinBox>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QTest>

#include <gtest/gtest.h>

namespace kontorix::gui {
namespace {

using test::MeldungenBeantworten;
using test::Skript;

// Converts to std::string so that gtest comparisons print readable text and can be compared with
// string literals.
std::string S(const QString& s) {
    return s.toStdString();
}

// A radio button reacts to clicks on its mark and its text, not on the empty rest of its row.
void Waehlen(QAbstractButton* knopf) {
    QTest::mouseClick(knopf, Qt::LeftButton, {}, QPoint(6, knopf->height() / 2));
}

/// A small report: a title block, column heads on every page and `zeilen` numbered rows.
class Demobericht final : public IPrint {
public:
    // A slot below zero means the report has no stored print setting; Einstellung then falls back
    // to StandardDruckeinstellung(0).
    Demobericht(Datenspeicher& dm, int slot, int zeilen) : dm_(dm), slot_(slot), zeilen_(zeilen) {}
    // Builds the whole report in a fixed order: prepare, set the title, size the columns,
    // StartReport, write the rows, the closing line, then FinishReport.
    void BerichtErstellen(Seitendrucker& p) override {
        const druckereinstellungtyp e = Einstellung();
        BerichtVorbereiten(p, e, dm_.stammdaten);
        p.Title = "Testbericht";
        // Two sample strings are passed, but three widths are read from b, so Spaltenbreiten must
        // return one more width than samples.
        const std::vector<double> b = Spaltenbreiten(p, {" 33.22.9999 ", "-999.999.999,99"}, 1);
        spalten_ = {{"Datum", "links", b[0]}, {"Betrag", "rechts", b[1]}, {"Text", "links", b[2]}};
        // Set before StartReport so that the first SeitenKopf call draws the title block; the
        // second test depends on pages 2 and 3 lacking "Testbericht".
        titel_ = true;
        p.StartReport();
        // Rows are pipe-separated to match the three columns and numbered from 1, so "Buchung 1"
        // and "Buchung 120" both appear in the 120-row PDF.
        for (int i = 1; i <= zeilen_; ++i)
            p.WriteRow("01.02.2025|12,50|Buchung " + std::to_string(i));
        Abschlusszeile(p, spalten_.size());
        p.FinishReport();
    }
    // Clears titel_ after the first call, so the title block appears once while the column heads
    // follow on each later call.
    void SeitenKopf(Seitendrucker& p) override {
        if (titel_)
            Titelblock(p, Einstellung(), "Testbericht", "Gesamter Zeitraum", "", dm_.stammdaten.waehrung);
        titel_ = false;
        Spaltenkoepfe(p, Einstellung(), spalten_);
    }

private:
    // Reads the slot afresh on each call, so margins written into dm by the set-up dialog take
    // effect when the report is rebuilt.
    druckereinstellungtyp Einstellung() const {
        return slot_ >= 0 ? dm_.druckeinstellungen[static_cast<std::size_t>(slot_)].daten
                          : StandardDruckeinstellung(0);
    }
    Datenspeicher& dm_;
    int slot_;
    int zeilen_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
};

// Extracts the text of the PDF to standard output ("-"); if pdftotext has not finished within 20
// seconds, the result is an empty string.
QString PdfText(const QString& pfad) {
    QProcess p;
    p.start(QStringLiteral("pdftotext"), {QStringLiteral("-layout"), pfad, QStringLiteral("-")});
    if (!p.waitForFinished(20000)) return {};
    return QString::fromUtf8(p.readAllStandardOutput());
}

// pdftotext ends each page with a form feed, so a two-page PDF yields 2; an unreadable or missing
// file yields 0.
int PdfSeiten(const QString& pfad) {
    return static_cast<int>(PdfText(pfad).count(QLatin1Char('\f')));
}

class Vorschau : public ::testing::Test {
protected:
    // Skips every test when pdftotext is absent. The PDF printer writes druck.pdf into the
    // temporary folder, and each message box is answered with Ok while its text is recorded for
    // the error checks.
    void SetUp() override {
        ASSERT_TRUE(ordner.isValid());
        if (QStandardPaths::findExecutable(QStringLiteral("pdftotext")).isEmpty())
            GTEST_SKIP() << "pdftotext fehlt";
        dm.NeuerDatenbestand(false);
        dm.EinstellungsSlotsAuffuellen(kEinstellungsIndizes);
        dm.stammdaten.kopfzeile1 = "Familie Muster";
        drucker.setOutputFormat(QPrinter::PdfFormat);
        drucker.setPageSize(QPageSize(QPageSize::A4));
        drucker.setOutputFileName(Pfad("druck.pdf"));
        MeldungenBeantworten([this](const MeldungsAnfrage& a) {
            meldungen.push_back(S(a.text));
            return MeldungsErgebnis{QMessageBox::Ok, false};
        });
    }
    QString Pfad(const char* name) const { return ordner.filePath(QString::fromUtf8(name)); }

    // The printer is set before the report, and for a real slot the dialog's working setting is
    // seeded from the stored slot, as a window would do.
    std::unique_ptr<DruckvorschauDialog> Oeffnen(IPrint& quelle, int slot) {
        auto dlg = std::make_unique<DruckvorschauDialog>();
        dlg->DruckerSetzen(&drucker);
        dlg->BerichtSetzen(&quelle, &dm, slot, &ini);
        if (slot >= 0) dlg->Einstellung() = dm.druckeinstellungen[static_cast<std::size_t>(slot)].daten;
        dlg->show();
        return dlg;
    }

    QTemporaryDir ordner;
    Datenspeicher dm;
    IniDatei ini;
    // Prints in high resolution, so the PDF is laid out at the printer's resolution rather than
    // the screen's.
    QPrinter drucker{QPrinter::HighResolution};
    std::vector<std::string> meldungen;
};

TEST_F(Vorschau, BlaetternZoomenEinrichtenUndAlsPdfSpeichern) {
    Demobericht bericht(dm, kSlotEinnahmenAusgaben, 120);
    auto dlg = Oeffnen(bericht, kSlotEinnahmenAusgaben);
    Seitendrucker& p = dlg->PagePrinter1()->Drucker();
    // The page count is taken before any set-up change; it is the baseline that wider margins must
    // exceed.
    const int seiten = p.PageCount();
    ASSERT_GE(seiten, 2);
    EXPECT_EQ(S(dlg->Seitenlabel()->text()), "Seite 1 von " + std::to_string(seiten));
    EXPECT_FALSE(dlg->ZurueckBtn()->isEnabled());
    EXPECT_TRUE(dlg->VorBtn()->isEnabled());
    EXPECT_EQ(dlg->Zoomgruppe()->checkedId(), DruckvorschauDialog::kZoomVorgabe);

    QTest::mouseClick(dlg->VorBtn(), Qt::LeftButton);
    EXPECT_EQ(p.PageNumber(), 2);
    QTest::keyRelease(dlg->PagePrinter1(), Qt::Key_PageUp);
    EXPECT_EQ(p.PageNumber(), 1);
    EXPECT_FALSE(dlg->ZurueckBtn()->isEnabled());
    QTest::keyRelease(dlg->PagePrinter1(), Qt::Key_PageUp);
    EXPECT_EQ(p.PageNumber(), 1) << "nothing before the first page";

    // Zoom: a fixed step, then "Breite einpassen" follows the window's width.
    Waehlen(dlg->Zoomgruppe()->button(3));
    EXPECT_EQ(dlg->PagePrinter1()->ZoomPercent(), 100);
    Waehlen(dlg->Zoomgruppe()->button(6));
    const int schmal = dlg->PagePrinter1()->ZoomPercent();
    // Widening by 300 pixels must raise the zoom, because fit-to-width follows the dialog's width.
    dlg->resize(dlg->width() + 300, dlg->height());
    EXPECT_GT(dlg->PagePrinter1()->ZoomPercent(), schmal);

    // Wider top and bottom margins: fewer rows per page, so more pages, at once.
    Skript().Naechster<SeiteEinrichtenDialog>([](SeiteEinrichtenDialog& d) {
        d.Rand(0)->setValue(60);
        d.Rand(1)->setValue(60);
        d.accept();
    });
    QTest::mouseClick(dlg->EinrichtenBtn(), Qt::LeftButton);
    EXPECT_GT(p.PageCount(), seiten);
    EXPECT_EQ(S(dlg->Seitenlabel()->text()), "Seite 1 von " + std::to_string(p.PageCount()));
    // Accepting the set-up writes the stored slot at once, not only the dialog's copy.
    EXPECT_EQ(dm.druckeinstellungen[kSlotEinnahmenAusgaben].daten.randoben, 60)
        << "written into the slot at once";
    EXPECT_EQ(dlg->Einstellung().randunten, 60);

    // Cancelling the set-up changes nothing.
    const int jetzt = p.PageCount();
    Skript().Naechster<SeiteEinrichtenDialog>([](SeiteEinrichtenDialog& d) {
        d.Rand(0)->setValue(5);
        d.reject();
    });
    QTest::mouseClick(dlg->EinrichtenBtn(), Qt::LeftButton);
    EXPECT_EQ(p.PageCount(), jetzt);
    EXPECT_EQ(dlg->Einstellung().randoben, 60);

    // Answers the save dialog with a file in the temporary folder and checks that only PDF files
    // were offered.
    Skript().datei = [this](const DateiDialogAnfrage& a) {
        EXPECT_EQ(S(a.filter), "PDF-Dateien (*.pdf)");
        return Pfad("bericht.pdf");
    };
    QTest::mouseClick(dlg->PdfBtn(), Qt::LeftButton);
    EXPECT_TRUE(meldungen.empty());
    const QString text = PdfText(Pfad("bericht.pdf"));
    EXPECT_EQ(PdfSeiten(Pfad("bericht.pdf")), jetzt);
    for (const char* erwartet :
         {"Testbericht", "Beträge in EUR", "Familie Muster", "Seite 1", "Buchung 1", "Buchung 120", "Betrag"})
        EXPECT_TRUE(text.contains(QString::fromUtf8(erwartet))) << erwartet;
    EXPECT_TRUE(dlg->isVisible()) << "saving as PDF keeps the preview open";
}

TEST_F(Vorschau, DruckdialogMitSeitenbereichDrucktNurDieseSeiten) {
    // With reserveflag2 set, printing goes through the print dialog, and einstellung2 is offered
    // to it as the number of copies (3).
    dm.druckeinstellungen.Bearbeiten(kSlotJournal).daten.reserveflag2 = true;
    dm.druckeinstellungen.Bearbeiten(kSlotJournal).daten.einstellung2 = 3;
    Demobericht bericht(dm, kSlotJournal, 200);
    auto dlg = Oeffnen(bericht, kSlotJournal);
    ASSERT_GE(dlg->PagePrinter1()->Drucker().PageCount(), 3);
    DruckDialogAnfrage gefragt;
    Skript().drucken = [&](QPrinter&, const DruckDialogAnfrage& a) {
        gefragt = a;
        // The answer asks for pages 2 to 3 with one copy; the copy count is then written back into
        // einstellung2.
        return std::optional<DruckDialogErgebnis>(DruckDialogErgebnis{2, 3, 1, true});
    };
    QTest::mouseClick(dlg->DruckenBtn(), Qt::LeftButton);
    EXPECT_EQ(gefragt.kopien, 3);
    EXPECT_EQ(gefragt.seitenzahl, dlg->PagePrinter1()->Drucker().PageCount());
    EXPECT_FALSE(dlg->isVisible()) << "the preview closes after printing";
    EXPECT_EQ(dlg->Einstellung().einstellung2, 1) << "the dialog's copies are kept";
    const QString text = PdfText(Pfad("druck.pdf"));
    // Only the chosen range reaches the printer: 2 pages, although the preview holds at least 3.
    EXPECT_EQ(PdfSeiten(Pfad("druck.pdf")), 2);
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 2")));
    EXPECT_TRUE(text.contains(QStringLiteral("Seite 3")));
    EXPECT_FALSE(text.contains(QStringLiteral("Testbericht"))) << "the title is on page 1 only";
    EXPECT_TRUE(meldungen.empty());
}

TEST_F(Vorschau, OhneDruckdialogAlleSeitenSortiertUndFehlerWerdenGemeldet) {
    // Without reserveflag2, no print dialog is shown; the two copies come straight from
    // einstellung2, and the three rows fit on one page.
    dm.druckeinstellungen.Bearbeiten(kSlotJournal).daten.einstellung2 = 2;
    Demobericht bericht(dm, kSlotJournal, 3);
    auto dlg = Oeffnen(bericht, kSlotJournal);
    ASSERT_EQ(dlg->PagePrinter1()->Drucker().PageCount(), 1);
    EXPECT_FALSE(dlg->ZurueckBtn()->isEnabled());
    EXPECT_FALSE(dlg->VorBtn()->isEnabled());
    // Paging down on the only page leaves the label at page 1 of 1.
    QTest::keyRelease(dlg->PagePrinter1(), Qt::Key_PageDown);
    EXPECT_EQ(S(dlg->Seitenlabel()->text()), "Seite 1 von 1");
    QTest::mouseClick(dlg->DruckenBtn(), Qt::LeftButton);
    EXPECT_EQ(PdfSeiten(Pfad("druck.pdf")), 2) << "two copies of one page";

    // A printer that cannot be opened.
    drucker.setOutputFileName(Pfad("gibt/es/nicht/druck.pdf"));
    auto zweiter = Oeffnen(bericht, kSlotJournal);
    QTest::mouseClick(zweiter->DruckenBtn(), Qt::LeftButton);
    EXPECT_EQ(meldungen, std::vector<std::string>{"Es ist ein Fehler beim Drucken aufgetreten."});
    EXPECT_FALSE(zweiter->isVisible());
}

TEST_F(Vorschau, DruckenAusEinemFensterSchreibtDenSlotZurueck) {
    Demobericht bericht(dm, kSlotKontenplan, 10);
    int geaendert = 0;
    // The preview is closed without any change, so the change callback must not run.
    Skript().Naechster<DruckvorschauDialog>([](DruckvorschauDialog& d) {
        EXPECT_EQ(S(d.windowTitle()), "Druckvorschau Kontenplan");
        EXPECT_FALSE(d.EinrichtenBtn()->isHidden());
        d.reject();
    });
    DruckenAusFenster(nullptr, bericht, QStringLiteral("Kontenplan"), dm, kSlotKontenplan, &ini,
                      [&] { ++geaendert; });
    EXPECT_EQ(geaendert, 0) << "looking at the preview changes nothing";
    // Closing the preview stores its zoom and its width in the ini file, even when nothing else
    // changed.
    EXPECT_EQ(ini.LeseGanz("Vorschau", "Zoom", -1), DruckvorschauDialog::kZoomVorgabe);
    EXPECT_GE(ini.LeseGanz("Vorschau", "Breite", 0), 510);

    // The set-up handler is queued inside the preview handler, just before the click that opens
    // the set-up dialog from within the preview.
    Skript().Naechster<DruckvorschauDialog>([](DruckvorschauDialog& d) {
        Skript().Naechster<SeiteEinrichtenDialog>([](SeiteEinrichtenDialog& e) {
            Waehlen(e.Zusatztext(1)->button(2));
            Waehlen(e.FussAusrichtung(1)->button(2));
            Waehlen(e.Zusatztext(0)->button(1));
            Waehlen(e.FussAusrichtung(0)->button(0));
            e.accept();
        });
        QTest::mouseClick(d.EinrichtenBtn(), Qt::LeftButton);
        d.reject();
    });
    DruckenAusFenster(nullptr, bericht, QStringLiteral("Kontenplan"), dm, kSlotKontenplan, &ini,
                      [&] { ++geaendert; });
    // An accepted set-up counts as a change and writes the slot, even though the preview itself
    // was rejected.
    EXPECT_EQ(geaendert, 1);
    EXPECT_EQ(dm.druckeinstellungen[kSlotKontenplan].daten.reservezahl2, 22);
    EXPECT_EQ(dm.druckeinstellungen[kSlotKontenplan].daten.reservezahl1, 10);

    // A report without a slot neither offers the set-up nor touches the settings.
    Demobericht ohne(dm, -1, 5);
    Skript().Naechster<DruckvorschauDialog>([](DruckvorschauDialog& d) {
        EXPECT_TRUE(d.EinrichtenBtn()->isHidden());
        d.reject();
    });
    DruckenAusFenster(nullptr, ohne, QStringLiteral("Test"), dm, -1, nullptr, [&] { ++geaendert; });
    EXPECT_EQ(geaendert, 1);
}

} // namespace
} // namespace kontorix::gui
