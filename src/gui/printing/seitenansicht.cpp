/*
 * The preview widget paints the engine's current page as a white sheet with a shadow, on a
 * gradient or plain background, at a zoom that is either a fixed percentage or fitted to the
 * viewport. SeiteBei100 gives the sheet's size in screen pixels at 100%. Anpassen derives the zoom
 * and the scroll ranges from that size, and Blatt places the sheet from the zoom and the scroll
 * bars. paintEvent draws through Blatt, so Anpassen has to run again whenever the size, the zoom
 * or the laid-out pages change. PrintPages sends the page order from DruckReihenfolge to a
 * QPrinter, with an optional progress dialog that can cancel the run.
 */
#include "gui/printing/seitenansicht.h"

#include <QApplication>
#include <QDialog>
#include <QLabel>
#include <QLinearGradient>
#include <QPaintEvent>
#include <QPainter>
#include <QPrinter>
#include <QProgressBar>
#include <QPushButton>
#include <QScrollBar>
#include <QStyle>
#include <QVBoxLayout>

#include <algorithm>
#include <cmath>

namespace kontorix::gui {

namespace {

// "Druck läuft...": caption, status, bar, page text and the cancel button.
class TDruckFortschritt final : public QDialog {
public:
    // The bar runs from 0 to `maximum`, the number of pages in the print order, copies included;
    // the cancel flag is only read by the print loop, which polls it.
    TDruckFortschritt(QWidget* parent, const QString& titel, const QString& meldung, int maximum,
                      bool abbrechbar)
        : QDialog(parent) {
        // An empty title falls back to the fixed caption, so the window never has a blank title
        // bar.
        setWindowTitle(titel.isEmpty() ? QStringLiteral("Druck läuft...") : titel);
        auto* l = new QVBoxLayout(this);
        l->addWidget(new QLabel(QStringLiteral("Druck läuft..."), this));
        l->addWidget(
            new QLabel(meldung.isEmpty() ? QStringLiteral("Daten werden gedruckt...") : meldung, this));
        balken_ = new QProgressBar(this);
        balken_->setRange(0, maximum);
        l->addWidget(balken_);
        seite_ = new QLabel(this);
        l->addWidget(seite_);
        if (abbrechbar) {
            auto* abbrechen = new QPushButton(QStringLiteral("&Abbrechen"), this);
            // The button only raises the flag; the page that is printing finishes, and the loop
            // stops before the next one.
            connect(abbrechen, &QPushButton::clicked, this, [this] { abgebrochen_ = true; });
            l->addWidget(abbrechen, 0, Qt::AlignHCenter);
        }
        setMinimumWidth(320);
    }
    void Stand(int wert, const QString& text) {
        balken_->setValue(wert);
        seite_->setText(text);
    }
    [[nodiscard]] bool Abgebrochen() const noexcept { return abgebrochen_; }
    // Escape or closing the window does not hide the dialog as QDialog::reject would; it counts as
    // cancelling, and the dialog stays up until PrintPages releases it.
    void reject() override { abgebrochen_ = true; }

private:
    QProgressBar* balken_ = nullptr;
    QLabel* seite_ = nullptr;
    bool abgebrochen_ = false;
};

} // namespace

SeitendruckerAnsicht::SeitendruckerAnsicht(QWidget* parent)
    : QAbstractScrollArea(parent), drucker_(metrik_, Druckgeraet::OhneDrucker(TMeasureUnit::muMillimeters)) {
    drucker_.MeasureUnit = TMeasureUnit::muMillimeters;
    drucker_.TableGrid = true;
    drucker_.PageBorders = pbBottom;
    setFocusPolicy(Qt::StrongFocus);
    viewport()->setBackgroundRole(QPalette::Dark);
}

// The engine lays out pages for the converted device from now on; the view is not redrawn here,
// which Neuzeichnen does after the next layout.
void SeitendruckerAnsicht::GeraetSetzen(const QPrinter& drucker) {
    drucker_.GeraetSetzen(GeraetAus(drucker));
}

// Paper dots divided by the device dpi give inches, and inches times the screen's logical dpi give
// pixels. Example: 4960 dots at 600 dpi are 8.27 in, which is about 794 px at 96 logical dpi. When
// a dpi is not positive, the result is an empty size, and callers check for that.
QSizeF SeitendruckerAnsicht::SeiteBei100() const {
    const Druckgeraet& g = drucker_.Geraet();
    if (g.dpiX <= 0 || g.dpiY <= 0) return {};
    double b = g.papierBreite / static_cast<double>(g.dpiX) * logicalDpiX();
    double h = g.papierHoehe / static_cast<double>(g.dpiY) * logicalDpiY();
    // Once pages are laid out, the first page's own size and dpi count and no swap is made; only
    // without pages does landscape swap the device's width and height.
    if (!drucker_.Seiten().empty()) {
        const Seitenbild& s = drucker_.Seiten().front();
        b = s.papierBreite / static_cast<double>(s.dpiX) * logicalDpiX();
        h = s.papierHoehe / static_cast<double>(s.dpiY) * logicalDpiY();
    } else if (drucker_.Orientation == TOrientation::poLandscape) {
        std::swap(b, h);
    }
    return {b, h};
}

// Only Prozent takes `prozent`, limited to 5..1000; the fit modes work out their zoom in Anpassen.
void SeitendruckerAnsicht::ZoomSetzen(ZoomArt art, int prozent) {
    zoomArt_ = art;
    if (art == ZoomArt::Prozent) zoom_ = std::clamp(prozent, 5, 1000);
    Anpassen();
}

void SeitendruckerAnsicht::ShowMarginsSetzen(bool an) {
    raender_ = an;
    viewport()->update();
}

// The fit modes divide the free space by the size at 100%. Example: width 900, frame 1, scroll bar
// 16 and a shadow margin of 10 leave 872 px; a 794 px page gives 109.8, so the zoom is 109. Seite
// takes the smaller of the width and height fits, so the whole sheet shows. The zoom never drops
// below 5 here, and there is no upper limit.
void SeitendruckerAnsicht::Anpassen() {
    const QSizeF seite = SeiteBei100();
    if (zoomArt_ != ZoomArt::Prozent && seite.width() > 0 && seite.height() > 0) {
        // One pixel of gap plus the shadow, on each side of the sheet.
        const int rand = 2 * (ShadowOffset + 1);
        const int leiste = style()->pixelMetric(QStyle::PM_ScrollBarExtent);
        const double breite = (width() - 2 * frameWidth() - leiste - rand) * 100.0 / seite.width();
        const double hoehe = (height() - 2 * frameWidth() - leiste - rand) * 100.0 / seite.height();
        double z = zoomArt_ == ZoomArt::Breite  ? breite
                   : zoomArt_ == ZoomArt::Hoehe ? hoehe
                                                : std::min(breite, hoehe);
        zoom_ = std::max(5, static_cast<int>(z));
    }
    const QRect blatt = Blatt();
    const int rand = 2 * (ShadowOffset + 1);
    // Each range is how far the sheet and its margin overflow the viewport, and 0 when the sheet
    // fits, which leaves nothing to scroll.
    horizontalScrollBar()->setRange(0, std::max(0, blatt.width() + rand - viewport()->width()));
    verticalScrollBar()->setRange(0, std::max(0, blatt.height() + rand - viewport()->height()));
    horizontalScrollBar()->setPageStep(viewport()->width());
    verticalScrollBar()->setPageStep(viewport()->height());
    viewport()->update();
}

// A sheet that fits is centred; a wider one starts at the margin and moves with the scroll bar.
// Example: a 600 px viewport and a 400 px sheet give x = 100; an 800 px sheet gives max(5, -100) =
// 5 minus the scroll value.
QRect SeitendruckerAnsicht::Blatt() const {
    const QSizeF seite = SeiteBei100();
    const int b = static_cast<int>(std::lround(seite.width() * zoom_ / 100.0));
    const int h = static_cast<int>(std::lround(seite.height() * zoom_ / 100.0));
    const int rand = ShadowOffset + 1;
    const int x = std::max(rand, (viewport()->width() - b) / 2) - horizontalScrollBar()->value();
    const int y = std::max(rand, (viewport()->height() - h) / 2) - verticalScrollBar()->value();
    return {x, y, b, h};
}

void SeitendruckerAnsicht::GotoPage(int seite) {
    drucker_.GotoPage(seite);
    viewport()->update();
}

// A new layout can change the page size, so the zoom and scroll ranges are recomputed, not only
// repainted.
void SeitendruckerAnsicht::Neuzeichnen() {
    Anpassen();
}

void SeitendruckerAnsicht::resizeEvent(QResizeEvent* e) {
    QAbstractScrollArea::resizeEvent(e);
    Anpassen();
}

void SeitendruckerAnsicht::HintergrundSetzen(const QColor& oben, const QColor& unten) {
    oben_ = oben;
    unten_ = unten;
    viewport()->update();
}

void SeitendruckerAnsicht::paintEvent(QPaintEvent*) {
    QPainter p(viewport());
    // An invalid colour, the default, falls back to the palette's Mid and Dark shades.
    const QColor oben = oben_.isValid() ? oben_ : palette().color(QPalette::Mid);
    const QColor unten = unten_.isValid() ? unten_ : palette().color(QPalette::Dark);
    if (GradientBackground) {
        QLinearGradient verlauf(0, 0, 0, viewport()->height());
        verlauf.setColorAt(0, oben);
        verlauf.setColorAt(1, unten);
        p.fillRect(viewport()->rect(), verlauf);
    } else {
        p.fillRect(viewport()->rect(), unten);
    }
    const QRect blatt = Blatt();
    if (ShadowOffset != 0) p.fillRect(blatt.translated(ShadowOffset, ShadowOffset), ShadowColor);
    p.fillRect(blatt, Qt::white);
    p.setPen(Qt::black);
    // Pulled in by one pixel, so the border lies inside the sheet and is not clipped on the right
    // and bottom.
    p.drawRect(blatt.adjusted(0, 0, -1, -1));

    const int nr = drucker_.PageNumber();
    // PageNumber is 1-based; with no pages, or a number out of range, only the empty sheet shows.
    if (nr < 1 || nr > drucker_.PageCount()) return;
    const Seitenbild& seite = drucker_.Seiten()[static_cast<std::size_t>(nr - 1)];
    if (seite.papierBreite <= 0 || seite.papierHoehe <= 0) return;
    p.save();
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.setClipRect(blatt);
    p.translate(blatt.topLeft());
    // After this scaling one unit is one dot of the page, so SeiteZeichnen draws in the same units
    // as on paper.
    p.scale(blatt.width() / static_cast<double>(seite.papierBreite),
            blatt.height() / static_cast<double>(seite.papierHoehe));
    SeiteZeichnen(p, seite);
    if (raender_) {
        QPen punkte(QColor(192, 192, 192));
        punkte.setStyle(Qt::DotLine);
        // A cosmetic pen stays one pixel wide whatever the scale, so the margin line does not grow
        // or vanish with the zoom.
        punkte.setCosmetic(true);
        p.setPen(punkte);
        p.setBrush(Qt::NoBrush);
        // The margins are converted to page dots; the dotted rectangle is the area inside all four
        // margins.
        const int l = drucker_.PunkteX(drucker_.MarginLeft()), r = drucker_.PunkteX(drucker_.MarginRight());
        const int o = drucker_.PunkteY(drucker_.MarginTop()), u = drucker_.PunkteY(drucker_.MarginBottom());
        p.drawRect(QRect(l, o, seite.papierBreite - l - r, seite.papierHoehe - o - u));
    }
    p.restore();
}

// The order in `folge` repeats pages for the copies, so the printer itself is set to one copy, and
// its old copy count is restored on every exit, including both throws. An empty order prints
// nothing and counts as complete.
bool SeitendruckerAnsicht::PrintPages(QPrinter& drucker, int erste, int letzte, int kopien, bool sortiert) {
    const std::vector<int> folge = DruckReihenfolge(erste, letzte, drucker_.PageCount(), kopien, sortiert);
    if (folge.empty()) return true;
    // The last page number within the document, shown in the progress text.
    const int ende = std::min(letzte, drucker_.PageCount());

    const int alteKopien = drucker.copyCount();
    drucker.setCopyCount(1);
    // With full-page mode the painter's origin is the paper corner, not the printable area.
    drucker.setFullPage(true);
    drucker.setPageOrientation(drucker_.Orientation == TOrientation::poLandscape ? QPageLayout::Landscape
                                                                                 : QPageLayout::Portrait);
    if (!drucker_.Title.empty()) drucker.setDocName(Title());

    QPainter maler;
    if (!maler.begin(&drucker)) {
        drucker.setCopyCount(alteKopien);
        throw DruckFehler("Der Drucker lässt sich nicht öffnen.");
    }
    std::unique_ptr<TDruckFortschritt> fortschritt;
    if (ShowProgress) {
        fortschritt = std::make_unique<TDruckFortschritt>(window(), Title(), ProgressMessage,
                                                          static_cast<int>(folge.size()), ShowCancel);
        fortschritt->show();
    }
    bool vollstaendig = true;
    for (std::size_t i = 0; i < folge.size(); ++i) {
        // Events are processed only when cancelling is offered, so that a click on Abbrechen is
        // delivered while the loop runs.
        if (fortschritt && ShowCancel) QCoreApplication::processEvents();
        if (fortschritt && fortschritt->Abgebrochen()) {
            vollstaendig = false;
            break;
        }
        // The bar value is the number of pages already sent before this one.
        if (fortschritt)
            fortschritt->Stand(static_cast<int>(i),
                               QString::fromStdString(Fortschrittstext(folge[i], ende, std::max(1, kopien))));
        const Seitenbild& seite = drucker_.Seiten()[static_cast<std::size_t>(folge[i] - 1)];
        maler.save();
        // Scales from the page's dpi to the printer's. Example: a page at 600 dpi on a 300 dpi
        // printer gives the factor 0.5.
        maler.scale(drucker.resolution() / static_cast<double>(seite.dpiX),
                    drucker.resolution() / static_cast<double>(seite.dpiY));
        SeiteZeichnen(maler, seite);
        maler.restore();
        // A new page only goes between pages, so no empty sheet follows the last one.
        if (i + 1 < folge.size() && !drucker.newPage()) {
            maler.end();
            drucker.setCopyCount(alteKopien);
            throw DruckFehler("Keine neue Druckseite.");
        }
    }
    // With AbortOnCancel the job is aborted; otherwise ending the painter finishes the job with
    // the pages painted so far.
    if (!vollstaendig && AbortOnCancel) drucker.abort();
    maler.end();
    drucker.setCopyCount(alteKopien);
    return vollstaendig;
}

} // namespace kontorix::gui
