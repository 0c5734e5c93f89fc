#pragma once
// The Qt side of the layout engine: text measured with QFontMetricsF at the printer's resolution,
// display lists replayed on any painter, and the one printer all printing goes to.

#include "printing/anzeigeliste.h"
#include "printing/seitendrucker.h"

#include <QColor>
#include <QFont>
#include <QFontMetricsF>
#include <QHash>

class QPainter;
class QPrinter;

namespace kontorix::gui {

/// The font of a page at `dpi` dots per inch, sized in dots so that measuring and drawing agree on
/// every device.
QFont DruckQFont(const DruckSchriftart& schrift, int dpi);
/// 0x00BBGGRR as a colour; system colours print black.
QColor DruckQFarbe(Farbe farbe);

class QtTextMetrik final : public ITextMetrik {
public:
    void AufloesungSetzen(int dpiX, int dpiY) override;
    [[nodiscard]] SchriftMasse Masse(const DruckSchriftart& schrift) override;
    [[nodiscard]] int Breite(const DruckSchriftart& schrift, std::string_view text) override;

private:
    const QFontMetricsF& Metrik(const DruckSchriftart& schrift);
    int dpi_ = 300;
    QHash<QString, QFontMetricsF> cache_;
};

/// Draws a page with the painter's unit being one dot of the page, origin at the paper's corner.
void SeiteZeichnen(QPainter& painter, const Seitenbild& seite);

/// The printer every window prints on; "Drucker..." chooses it for all printing.
QPrinter& Programmdrucker();

/// Resolution and portrait paper size of a printer. Pages are printed on the whole sheet, so the
/// unprintable offsets are the printer driver's business.
Druckgeraet GeraetAus(const QPrinter& drucker);

} // namespace kontorix::gui
