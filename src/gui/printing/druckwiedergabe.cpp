/*
 * Connects the printer-independent layout to Qt. Fonts are sized in device dots from their point
 * size. QtTextMetrik measures with QFontMetricsF objects cached per font and cleared when the
 * vertical resolution changes. SeiteZeichnen replays a page's text runs and lines on a painter,
 * and GeraetAus describes a printer to the layout. Measuring and drawing both build their fonts
 * with DruckQFont, so widths found during layout match what is drawn.
 */
#include "gui/printing/druckwiedergabe.h"

#include <QCoreApplication>
#include <QPainter>
#include <QPrinter>

#include <cmath>

namespace kontorix::gui {

QFont DruckQFont(const DruckSchriftart& schrift, int dpi) {
    QFont f(QString::fromStdString(schrift.name));
    // Points become dots as size * dpi / 72, e.g. 10 pt at 300 dpi is 41.67, rounded to 42. At
    // least 1 dot.
    f.setPixelSize(std::max(1, static_cast<int>(std::lround(schrift.groesse * dpi / 72.0))));
    f.setBold(schrift.fett);
    f.setItalic(schrift.kursiv);
    f.setUnderline(schrift.unterstrichen);
    f.setStrikeOut(schrift.durchgestrichen);
    f.setHintingPreference(QFont::PreferNoHinting);
    f.setKerning(false); // a prefix must never be wider than the whole it was cut from
    return f;
}

QColor DruckQFarbe(Farbe farbe) {
    // Negative values are system colours and print black. Otherwise the low byte is red, e.g.
    // 0x000000FF is pure red.
    if (farbe < 0) return Qt::black;
    const auto v = static_cast<unsigned>(farbe);
    return QColor(static_cast<int>(v & 0xFFu), static_cast<int>((v >> 8) & 0xFFu),
                  static_cast<int>((v >> 16) & 0xFFu));
}

void QtTextMetrik::AufloesungSetzen(int dpiX, int dpiY) {
    (void)dpiX;
    // Only the vertical resolution sizes fonts; the cache is cleared because its metrics were made
    // for the old dpi.
    if (dpiY != dpi_) cache_.clear();
    dpi_ = dpiY;
}

const QFontMetricsF& QtTextMetrik::Metrik(const DruckSchriftart& schrift) {
    // The key covers name, size and the four style flags. Colour is left out because it does not
    // change metrics.
    const QString schluessel =
        QString::fromStdString(schrift.name) + QLatin1Char('/') + QString::number(schrift.groesse) +
        QLatin1Char('/') + QString::number(schrift.fett) + QString::number(schrift.kursiv) +
        QString::number(schrift.unterstrichen) + QString::number(schrift.durchgestrichen);
    auto it = cache_.find(schluessel);
    if (it == cache_.end()) it = cache_.insert(schluessel, QFontMetricsF(DruckQFont(schrift, dpi_)));
    return *it;
}

SchriftMasse QtTextMetrik::Masse(const DruckSchriftart& schrift) {
    const QFontMetricsF& m = Metrik(schrift);
    // Height and ascent are rounded up so lines never overlap, e.g. ascent 38.4 and descent 9.2
    // give height 48 and ascent 39.
    return {static_cast<int>(std::ceil(m.ascent() + m.descent())), static_cast<int>(std::ceil(m.ascent())),
            static_cast<int>(std::lround(m.leading()))};
}

int QtTextMetrik::Breite(const DruckSchriftart& schrift, std::string_view text) {
    const QString s = QString::fromUtf8(text.data(), static_cast<qsizetype>(text.size()));
    return static_cast<int>(std::ceil(Metrik(schrift).horizontalAdvance(s)));
}

void SeiteZeichnen(QPainter& painter, const Seitenbild& seite) {
    painter.save();
    painter.translate(seite.versatzX, seite.versatzY);
    for (const Anzeigeelement& e : seite.elemente) {
        if (const auto* t = std::get_if<Textlauf>(&e)) {
            const QFont f = DruckQFont(t->schrift, seite.dpiY);
            painter.setFont(f);
            painter.setPen(DruckQFarbe(t->schrift.farbe));
            // Text runs hold the top of the line; adding the ascent gives the baseline that
            // drawText expects.
            painter.drawText(QPointF(t->x, t->y + QFontMetricsF(f).ascent()),
                             QString::fromStdString(t->text));
        } else if (const auto* l = std::get_if<Linie>(&e)) {
            QPen stift(DruckQFarbe(l->farbe));
            stift.setWidth(l->breite);
            stift.setCapStyle(Qt::FlatCap);
            painter.setPen(stift);
            painter.drawLine(l->x1, l->y1, l->x2, l->y2);
        }
    }
    // save and restore leave the caller's painter as it was, including the translation.
    painter.restore();
}

QPrinter& Programmdrucker() {
    static QPrinter* drucker = [] {
        auto* p = new QPrinter(QPrinter::HighResolution);
        // Deletes the printer when the application shuts down; the routine reaches it through this
        // same function.
        qAddPostRoutine([] { delete &Programmdrucker(); });
        return p;
    }();
    return *drucker;
}

Druckgeraet GeraetAus(const QPrinter& drucker) {
    QPageLayout layout = drucker.pageLayout();
    // Forced to portrait, so the layout always gets portrait width and height whatever orientation
    // the printer is set to.
    layout.setOrientation(QPageLayout::Portrait);
    const int dpi = drucker.resolution();
    const QRect voll = layout.fullRectPixels(dpi);
    return Druckgeraet{dpi, dpi, voll.width(), voll.height(), 0, 0};
}

} // namespace kontorix::gui
