#pragma once
// The preview's page printer: the layout engine with Qt's metrics, a scrolling view that paints the
// current page as a sheet of paper at the chosen zoom, and the print run onto a QPrinter.

#include "gui/printing/druckwiedergabe.h"
#include "printing/seitendrucker.h"

#include <QAbstractScrollArea>
#include <QString>

#include <memory>

class QPrinter;

namespace kontorix::gui {

enum class ZoomArt { Prozent, Seite, Breite, Hoehe };

class SeitendruckerAnsicht : public QAbstractScrollArea {
    Q_OBJECT
public:
    explicit SeitendruckerAnsicht(QWidget* parent = nullptr);

    /// The layout engine; its geometry follows `GeraetSetzen`.
    [[nodiscard]] Seitendrucker& Drucker() noexcept { return drucker_; }
    /// Lays pages out for this printer from now on.
    void GeraetSetzen(const QPrinter& drucker);

    void ZoomSetzen(ZoomArt art, int prozent = 100);
    [[nodiscard]] int ZoomPercent() const noexcept { return zoom_; }
    [[nodiscard]] ZoomArt Zoomart() const noexcept { return zoomArt_; }
    void ShowMarginsSetzen(bool an);
    [[nodiscard]] bool ShowMargins() const noexcept { return raender_; }
    int ShadowOffset = 4;
    QColor ShadowColor = Qt::darkGray;
    bool GradientBackground = true;
    /// The colours behind the sheet, top to bottom (invalid: the style's dark shades).
    void HintergrundSetzen(const QColor& oben, const QColor& unten);

    void GotoPage(int seite);
    /// Shows the current page of the engine again (after a report was laid out).
    void Neuzeichnen();

    // The print run.
    QString Title() const { return QString::fromStdString(drucker_.Title); }
    bool ShowProgress = true;
    bool ShowCancel = true;
    bool AbortOnCancel = false;
    QString ProgressMessage;
    /// Prints pages `erste` to `letzte`; false when cancelled. Throws DruckFehler when the printer
    /// cannot be opened.
    bool PrintPages(QPrinter& drucker, int erste, int letzte, int kopien, bool sortiert);

protected:
    void paintEvent(QPaintEvent* e) override;
    void resizeEvent(QResizeEvent* e) override;

private:
    [[nodiscard]] QSizeF SeiteBei100() const;
    [[nodiscard]] QRect Blatt() const;
    void Anpassen();

    QtTextMetrik metrik_;
    Seitendrucker drucker_;
    int zoom_ = 100;
    ZoomArt zoomArt_ = ZoomArt::Prozent;
    bool raender_ = false;
    QColor oben_, unten_;
};

} // namespace kontorix::gui
