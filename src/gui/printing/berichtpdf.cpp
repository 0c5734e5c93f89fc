/*
 * Writes a report to an A4 PDF file. The report first lays out all its pages in a Seitendrucker,
 * and each stored page is then painted into a QPrinter set to PDF output. A target that is a data
 * store is refused, and any failure to write throws DruckFehler.
 */
#include "gui/printing/berichtpdf.h"

#include "data/dateiformat.h"
#include "gui/printing/druckwiedergabe.h"
#include "gui/shell/texte.h"
#include "printing/iprint.h"
#include "printing/seitendrucker.h"

#include <QPainter>
#include <QPrinter>

namespace kontorix::gui {

void BerichtAlsPdf(IPrint& bericht, const QString& pfad) {
    // The check runs before the printer is given the file name or painting begins.
    if (DatenbestandVorhanden(StdPfad(pfad)))
        throw DruckFehler("Die Datei " + pfad.toStdString() +
                          " ist ein Kontorix-Datenbestand und wird nicht durch eine PDF-Datei ersetzt.");
    QPrinter pdf(QPrinter::HighResolution);
    pdf.setOutputFormat(QPrinter::PdfFormat);
    pdf.setOutputFileName(pfad);
    pdf.setPageSize(QPageSize(QPageSize::A4));
    pdf.setCreator(QStringLiteral("Kontorix"));

    // The same engine settings as the preview, so the file matches what the preview shows.
    QtTextMetrik metrik;
    Seitendrucker drucker(metrik, GeraetAus(pdf));
    drucker.MeasureUnit = TMeasureUnit::muMillimeters;
    drucker.TableGrid = true;
    drucker.PageBorders = pbBottom;
    // The report's page header is drawn each time the engine calls OnNewPage.
    drucker.OnNewPage = [&] { bericht.SeitenKopf(drucker); };
    bericht.BerichtErstellen(drucker);

    // Orientation and title are read only after BerichtErstellen, because the report sets them
    // while it lays out the pages. Full-page mode makes painting start at the paper edge instead
    // of the margin.
    pdf.setFullPage(true);
    pdf.setPageOrientation(drucker.Orientation == TOrientation::poLandscape ? QPageLayout::Landscape
                                                                            : QPageLayout::Portrait);
    pdf.setDocName(QString::fromStdString(drucker.Title));
    QPainter maler;
    if (!maler.begin(&pdf))
        throw DruckFehler("Die Datei " + pfad.toStdString() + " kann nicht geschrieben werden.");
    const auto& seiten = drucker.Seiten();
    for (std::size_t i = 0; i < seiten.size(); ++i) {
        // Every page except the first needs newPage. On failure the painter is ended before the
        // throw, so painting on the file stops.
        if (i > 0 && !pdf.newPage()) {
            maler.end();
            throw DruckFehler("Die Datei " + pfad.toStdString() + " kann nicht geschrieben werden.");
        }
        maler.save();
        // Pages store their own resolution. If a page was measured at 600 dpi and the printer
        // reports 1200, the drawing is scaled by 2.
        maler.scale(pdf.resolution() / static_cast<double>(seiten[i].dpiX),
                    pdf.resolution() / static_cast<double>(seiten[i].dpiY));
        SeiteZeichnen(maler, seiten[i]);
        maler.restore();
    }
    // The file is only complete once end succeeds.
    if (!maler.end())
        throw DruckFehler("Die Datei " + pfad.toStdString() + " kann nicht geschrieben werden.");
}

} // namespace kontorix::gui
