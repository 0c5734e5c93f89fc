/*
 * Draws the tool bar pictures and the program icon with QPainter into pixmaps instead of loading
 * image files. Each picture function paints on a 32 x 32 grid, using a few shared colours and
 * helpers for sheets, ruled lines, corner badges and chart axes. Gemalt scales the painter to each
 * requested pixel size, runs the function once per size and collects the pixmaps into one QIcon.
 * Symbol maps each Bild value either to a standard icon of the application style or to a drawn
 * picture at 16, 24 and 32 pixels. ProgrammSymbol draws the program icon at seven sizes up to 256.
 */
#include "gui/app/symbole.h"

#include <QApplication>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QPixmap>
#include <QStyle>

#include <initializer_list>

namespace kontorix::gui {

namespace {

// Every picture is drawn on a 32 x 32 grid and scaled to the size asked for.
const QColor kRand(0x44, 0x55, 0x66);
const QColor kPapier(0xfb, 0xfb, 0xf8);
const QColor kBlau(0x2f, 0x6f, 0xb3);
const QColor kGruen(0x3a, 0x9a, 0x4a);
const QColor kRot(0xc8, 0x3c, 0x32);
const QColor kGelb(0xe8, 0xa8, 0x2a);
const QColor kHell(0xdd, 0xe6, 0xf0);

using Zeichner = void (*)(QPainter&);

// Round caps and joins keep short strokes and corners soft once the grid is scaled down. The width
// is in grid units and scales with the painter, so the default 1.5 becomes 0.75 pixels at 16 and 3
// pixels at 64.
QPen Stift(const QColor& farbe, qreal breite = 1.5) {
    return QPen(farbe, breite, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
}

// Draws a sheet whose top right corner is cut off by `ecke` grid units, then fills that corner
// with a lighter triangle as a folded flap. For QRectF(6, 3, 20, 26), right() is 26, so the top
// edge stops at x 20 and the cut runs from (20, 3) to (26, 9).
void Blatt(QPainter& p, const QRectF& r) {
    QPainterPath pfad;
    const qreal ecke = 6;
    pfad.moveTo(r.left(), r.top());
    pfad.lineTo(r.right() - ecke, r.top());
    pfad.lineTo(r.right(), r.top() + ecke);
    pfad.lineTo(r.right(), r.bottom());
    pfad.lineTo(r.left(), r.bottom());
    pfad.closeSubpath();
    p.setPen(Stift(kRand));
    p.setBrush(kPapier);
    p.drawPath(pfad);
    // The flap triangle shares the cut's two end points, so it sits exactly in the notch and keeps
    // the outline pen set above.
    p.setBrush(kHell);
    p.drawPolygon(QPolygonF({QPointF(r.right() - ecke, r.top()), QPointF(r.right() - ecke, r.top() + ecke),
                             QPointF(r.right(), r.top() + ecke)}));
}

// Draws `anzahl` horizontal lines of length `breite`, `abstand` apart, starting at (x, y). Liste's
// call with y 10 and 5 lines puts them at 10, 14, 18, 22 and 26.
void Zeilen(QPainter& p, qreal x, qreal y, qreal breite, int anzahl, qreal abstand = 4) {
    p.setPen(Stift(kRand.lighter(150), 1.5));
    for (int i = 0; i < anzahl; ++i) p.drawLine(QPointF(x, y + i * abstand), QPointF(x + breite, y + i * abstand));
}

// Puts a filled circle with a short bold text in the lower right corner, over whatever was drawn
// before, so callers draw it last. The circle centred at 23.5 with radius 7.5 spans 16 to 31, the
// same square as the text box, so the text is centred in it. The white outline sets the badge off
// from the picture beneath.
void Abzeichen(QPainter& p, const QString& text, const QColor& farbe) {
    p.setPen(Stift(Qt::white, 1.5));
    p.setBrush(farbe);
    p.drawEllipse(QPointF(23.5, 23.5), 7.5, 7.5);
    QFont schrift = p.font();
    // Pixel size is in grid units because the painter is scaled, so 10 becomes 5 real pixels at 16
    // and 10 at 32.
    schrift.setPixelSize(10);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(Qt::white);
    p.drawText(QRectF(16, 16, 15, 15), Qt::AlignCenter, text);
}

// Draws a vertical and a horizontal axis meeting at (4, 28), the common base of the chart
// pictures.
void Achsen(QPainter& p) {
    p.setPen(Stift(kRand, 1.5));
    p.drawLine(QPointF(4, 4), QPointF(4, 28));
    p.drawLine(QPointF(4, 28), QPointF(28, 28));
}

// Draws a grid of three by three cells with a shaded header row and header column. The fills start
// 0.75 inside the outline, half the 1.5 pen width, so they end at the inner edge of the border
// instead of covering it.
void Matrix(QPainter& p) {
    const QRectF r(3, 4, 22, 20);
    p.setPen(Stift(kRand));
    p.setBrush(kPapier);
    p.drawRect(r);
    p.fillRect(QRectF(3.75, 4.75, 20.5, 5), kHell);
    p.fillRect(QRectF(3.75, 4.75, 6, 18.5), kHell);
    p.setPen(Stift(kRand.lighter(150), 1));
    for (qreal x : {10.0, 17.0}) p.drawLine(QPointF(x, 4), QPointF(x, 24));
    for (qreal y : {10.0, 17.0}) p.drawLine(QPointF(3, y), QPointF(25, y));
}

void Liste(QPainter& p) {
    Blatt(p, QRectF(6, 3, 20, 26));
    Zeilen(p, 10, 10, 12, 5);
}

void Faellig(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(QColor(0xfd, 0xf1, 0xd8));
    p.drawEllipse(QPointF(16, 17), 12, 12);
    p.setPen(Stift(kRand, 2));
    p.drawLine(QPointF(16, 17), QPointF(16, 9));
    p.drawLine(QPointF(16, 17), QPointF(22, 20));
    p.setPen(Stift(kGelb, 3));
    p.drawLine(QPointF(7, 3.5), QPointF(11, 3.5));
    p.drawLine(QPointF(21, 3.5), QPointF(25, 3.5));
}

// The handle is drawn first, so the lens ring drawn after it, with its fill, lies over the
// handle's inner end.
void Suchen(QPainter& p) {
    p.setPen(Stift(kRand, 4));
    p.drawLine(QPointF(19.5, 19.5), QPointF(27, 27));
    p.setPen(Stift(kBlau, 3));
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(13, 13), 8.5, 8.5);
}

void Termin(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(kPapier);
    p.drawRect(QRectF(4, 6, 24, 22));
    // As in Matrix, the red top band is inset by half the pen width so the border stays visible.
    p.fillRect(QRectF(4.75, 6.75, 22.5, 5.5), kRot);
    p.setPen(Qt::NoPen);
    p.setBrush(kRand.lighter(140));
    // Draws three rows of four cells. Columns start at 7, 12.2, 17.4 and 22.6, and rows at 15,
    // 19.3 and 23.6, so the last cell ends at 25.6 x 26.2, inside the frame that ends at 28.
    for (int zeile = 0; zeile < 3; ++zeile)
        for (int spalte = 0; spalte < 4; ++spalte) p.drawRect(QRectF(7 + spalte * 5.2, 15 + zeile * 4.3, 3, 2.6));
    p.setPen(Stift(kRand, 2));
    p.drawLine(QPointF(10, 3.5), QPointF(10, 8));
    p.drawLine(QPointF(22, 3.5), QPointF(22, 8));
}

void Regelmaessig(QPainter& p) {
    p.setPen(Stift(kGruen, 3));
    p.setBrush(Qt::NoBrush);
    // Qt arc angles are in sixteenths of a degree, counted counterclockwise from three o'clock.
    // The arc starts at 60 degrees and runs 270, leaving a 90 degree gap.
    p.drawArc(QRectF(5, 5, 22, 22), 60 * 16, 270 * 16);
    p.setPen(Qt::NoPen);
    p.setBrush(kGruen);
    p.drawPolygon(QPolygonF({QPointF(19, 2.5), QPointF(27, 7), QPointF(19.5, 12)}));
}

// A hooked arrow turning back to the left; mirrored for redo.
void Zurueckpfeil(QPainter& p, bool gespiegelt) {
    // Mirroring maps x to 32 - x, so the arrowhead tip at (3, 12) lands at (29, 12). The transform
    // stays on the painter, which Gemalt ends right after the call.
    if (gespiegelt) {
        p.translate(32, 0);
        p.scale(-1, 1);
    }
    p.setPen(Stift(kBlau, 3));
    p.setBrush(Qt::NoBrush);
    // The shaft starts at x 10, under the head's base at x 12, so no gap shows between them. It
    // bends round through a cubic curve and comes back below at y 27.
    QPainterPath bogen(QPointF(10, 12));
    bogen.lineTo(QPointF(19, 12));
    bogen.cubicTo(QPointF(29, 12), QPointF(29, 27), QPointF(19, 27));
    bogen.lineTo(QPointF(12, 27));
    p.drawPath(bogen);
    p.setPen(Qt::NoPen);
    p.setBrush(kBlau);
    p.drawPolygon(QPolygonF({QPointF(3, 12), QPointF(12, 4.5), QPointF(12, 19.5)}));
}
void Rueckgaengig(QPainter& p) { Zurueckpfeil(p, false); }
void Wiederholen(QPainter& p) { Zurueckpfeil(p, true); }

// The sheet ends at x 23 and y 27, so the badge square from 16 to 31 overlaps only its lower right
// corner. Kontenblatt, Rubrikenblatt and Kostenstellenblatt use the same layout with other letters
// and colours.
void NeueBuchung(QPainter& p) {
    Blatt(p, QRectF(4, 3, 19, 24));
    Zeilen(p, 8, 10, 10, 3);
    Abzeichen(p, QStringLiteral("+"), kGruen);
}

// Draws two bars on a shared baseline at y 18. The green one rises from it (6 to 18) and the red
// one hangs below (18 to 27). The baseline is drawn last so it runs over both bar ends.
void Einnahmen(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(kGruen);
    p.drawRect(QRectF(6, 6, 8, 12));
    p.setBrush(kRot);
    p.drawRect(QRectF(18, 18, 8, 9));
    p.setPen(Stift(kRand, 2));
    p.drawLine(QPointF(3, 18), QPointF(29, 18));
}

// Draws three bars standing on the axis at y 28, with heights 10, 16 and 22.
void Kontostand(QPainter& p) {
    Achsen(p);
    p.setPen(Stift(kRand, 1));
    p.setBrush(kBlau);
    p.drawRect(QRectF(8, 18, 5, 10));
    p.drawRect(QRectF(15, 12, 5, 16));
    p.drawRect(QRectF(22, 6, 5, 22));
}

void Entwicklung(QPainter& p) {
    Achsen(p);
    p.setPen(Stift(kBlau, 2.5));
    p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(12, 18), QPointF(17, 20), QPointF(27, 7)}));
}

void WasWaereWenn(QPainter& p) {
    Achsen(p);
    p.setPen(Stift(kBlau, 2.5));
    p.drawPolyline(QPolygonF({QPointF(6, 24), QPointF(11, 19), QPointF(15, 20)}));
    QPen gestrichelt = Stift(kBlau, 2);
    // Dash lengths count in pen widths, so with width 2 each dash and each gap is 3 grid units.
    gestrichelt.setDashPattern({1.5, 1.5});
    p.setPen(gestrichelt);
    // The dashed part starts where the solid line ends, at (15, 20), so the two read as one line.
    p.drawLine(QPointF(15, 20), QPointF(22, 13));
    Abzeichen(p, QStringLiteral("?"), kGelb);
}

void Uebersicht(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(kPapier);
    p.drawRect(QRectF(3, 5, 26, 22));
    p.fillRect(QRectF(3.75, 5.75, 24.5, 5), kBlau);
    p.setPen(Stift(kRand.lighter(150), 1));
    for (qreal y : {15.0, 19.5, 24.0}) p.drawLine(QPointF(6, y), QPointF(26, y));
    p.drawLine(QPointF(14, 11), QPointF(14, 27));
}

void Kontenblatt(QPainter& p) {
    Blatt(p, QRectF(4, 3, 19, 24));
    Zeilen(p, 8, 10, 10, 3);
    Abzeichen(p, QStringLiteral("K"), kBlau);
}

void Rubrikenblatt(QPainter& p) {
    Blatt(p, QRectF(4, 3, 19, 24));
    Zeilen(p, 8, 10, 10, 3);
    Abzeichen(p, QStringLiteral("R"), kGruen);
}

void Kostenstellenblatt(QPainter& p) {
    Blatt(p, QRectF(4, 3, 19, 24));
    Zeilen(p, 8, 10, 10, 3);
    Abzeichen(p, QStringLiteral("S"), kGelb);
}

void RubrikKonto(QPainter& p) {
    Matrix(p);
    Abzeichen(p, QStringLiteral("K"), kBlau);
}

void RubrikZeit(QPainter& p) {
    Matrix(p);
    Abzeichen(p, QStringLiteral("Z"), kGruen);
}

void RubrikKostenstelle(QPainter& p) {
    Matrix(p);
    Abzeichen(p, QStringLiteral("S"), kGelb);
}

// Draws a tree. The trunk at x 8 starts at the top box's lower edge, y 10, and its branches at y
// 15 and 25 meet the two lower boxes at their vertical centres.
void Kontenplan(QPainter& p) {
    p.setPen(Stift(kRand, 1.5));
    p.drawLine(QPointF(8, 10), QPointF(8, 25));
    p.drawLine(QPointF(8, 15), QPointF(14, 15));
    p.drawLine(QPointF(8, 25), QPointF(14, 25));
    p.setPen(Stift(kRand, 1));
    p.setBrush(kBlau);
    p.drawRect(QRectF(3, 4, 11, 6));
    p.setBrush(kGruen);
    p.drawRect(QRectF(14, 12, 14, 6));
    p.setBrush(kRot);
    p.drawRect(QRectF(14, 22, 14, 6));
}

// The back sheet is drawn first, so the front one, shifted 6 left and 6 down, covers most of it.
// The ruled lines go on the front sheet only.
void Vorlagen(QPainter& p) {
    Blatt(p, QRectF(10, 2, 18, 22));
    Blatt(p, QRectF(4, 8, 18, 22));
    Zeilen(p, 8, 15, 10, 3);
}

void Filter(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(kBlau);
    p.drawPolygon(QPolygonF({QPointF(4, 6), QPointF(28, 6), QPointF(18.5, 17), QPointF(18.5, 25),
                             QPointF(13.5, 28), QPointF(13.5, 17)}));
}

// All slices share the square (4, 4, 24, 24). Pie angles are sixteenths of a degree
// counterclockwise from three o'clock, and a negative span runs clockwise. The white pen draws a
// gap between neighbouring slices.
void Kostenstellen(QPainter& p) {
    const QRectF r(4, 4, 24, 24);
    p.setPen(Stift(Qt::white, 1.5));
    p.setBrush(kBlau);
    p.drawPie(r, 90 * 16, 150 * 16);
    p.setBrush(kGruen);
    p.drawPie(r, 240 * 16, 120 * 16);
    p.setBrush(kGelb);
    p.drawPie(r, 0, 90 * 16);
    p.setBrush(kRot);
    p.drawPie(r, 0, -120 * 16);
}

void Textbausteine(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(kPapier);
    p.drawRoundedRect(QRectF(3, 6, 26, 20), 3, 3);
    QFont schrift = p.font();
    schrift.setPixelSize(13);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(kBlau);
    p.drawText(QRectF(3, 6, 26, 20), Qt::AlignCenter, QStringLiteral("Ab"));
}

void Mehrwertsteuer(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(kGelb);
    p.drawEllipse(QPointF(16, 16), 12.5, 12.5);
    QFont schrift = p.font();
    schrift.setPixelSize(15);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(Qt::white);
    p.drawText(QRectF(3, 3, 26, 26), Qt::AlignCenter, QStringLiteral("%"));
}

// Draws three slider tracks, each with a knob at a different position. The knobs come last so they
// cover the tracks.
void Voreinstellungen(QPainter& p) {
    p.setPen(Stift(kRand, 2));
    for (qreal y : {8.0, 16.0, 24.0}) p.drawLine(QPointF(4, y), QPointF(28, y));
    p.setPen(Stift(kRand, 1));
    p.setBrush(kBlau);
    p.drawEllipse(QPointF(20, 8), 3.5, 3.5);
    p.drawEllipse(QPointF(10, 16), 3.5, 3.5);
    p.drawEllipse(QPointF(17, 24), 3.5, 3.5);
}

// Uses the same cut corner as Blatt, but at the lower right and 7 units deep. The darker triangle
// inside the cut, with its corner at (21, 21), shows the turned-up flap.
void Notizen(QPainter& p) {
    QPainterPath pfad;
    pfad.moveTo(4, 4);
    pfad.lineTo(28, 4);
    pfad.lineTo(28, 21);
    pfad.lineTo(21, 28);
    pfad.lineTo(4, 28);
    pfad.closeSubpath();
    p.setPen(Stift(kRand));
    p.setBrush(QColor(0xfb, 0xe3, 0x6b));
    p.drawPath(pfad);
    p.setBrush(QColor(0xe0, 0xc2, 0x40));
    p.drawPolygon(QPolygonF({QPointF(28, 21), QPointF(21, 21), QPointF(21, 28)}));
    Zeilen(p, 8, 10, 15, 3);
}

void Rechner(QPainter& p) {
    p.setPen(Stift(kRand));
    p.setBrush(QColor(0x5a, 0x66, 0x72));
    p.drawRoundedRect(QRectF(6, 3, 20, 26), 2.5, 2.5);
    p.setBrush(QColor(0xd8, 0xee, 0xd0));
    p.drawRect(QRectF(9, 6, 14, 6));
    p.setPen(Qt::NoPen);
    p.setBrush(kPapier);
    // Draws three by three keys at x 9, 14 and 19 and y 15, 19.5 and 24. The last key ends at 22.5
    // x 27, inside the body that ends at 26 x 29.
    for (int zeile = 0; zeile < 3; ++zeile)
        for (int spalte = 0; spalte < 3; ++spalte) p.drawRect(QRectF(9 + spalte * 5, 15 + zeile * 4.5, 3.5, 3));
}

// Draws an outer circle, a narrow ellipse of the same height as the meridian, and three parallels.
// The two shorter ones end 2 units in from the sides to stay inside the circle, which at y 10
// reaches about 10.4 units either side of the centre.
void Web(QPainter& p) {
    p.setPen(Stift(kBlau, 1.5));
    p.setBrush(QColor(0xe8, 0xf1, 0xfb));
    p.drawEllipse(QPointF(16, 16), 12, 12);
    p.setBrush(Qt::NoBrush);
    p.drawEllipse(QPointF(16, 16), 5, 12);
    p.drawLine(QPointF(4, 16), QPointF(28, 16));
    p.drawLine(QPointF(6, 10), QPointF(26, 10));
    p.drawLine(QPointF(6, 22), QPointF(26, 22));
}

void Programm(QPainter& p) {
    // A ledger with a coin: bookkeeping of one's own money.
    QLinearGradient verlauf(0, 4, 0, 28);
    verlauf.setColorAt(0, QColor(0x2f, 0x7f, 0xa8));
    verlauf.setColorAt(1, QColor(0x1d, 0x4f, 0x72));
    p.setPen(Stift(QColor(0x16, 0x3a, 0x54), 1));
    p.setBrush(verlauf);
    p.drawRoundedRect(QRectF(3, 3, 22, 26), 2.5, 2.5);
    // The darker spine stays 0.5 inside the rounded body, half the 1-unit pen.
    p.fillRect(QRectF(3.5, 3.5, 3.5, 25), QColor(0x16, 0x3a, 0x54));
    p.setPen(Qt::NoPen);
    p.setBrush(kPapier);
    p.drawRect(QRectF(10, 8, 11, 7));
    p.setPen(Stift(kRand.lighter(130), 1));
    p.drawLine(QPointF(12, 10.5), QPointF(19, 10.5));
    p.drawLine(QPointF(12, 12.8), QPointF(17, 12.8));
    // The gradient centre at (21.5, 21.5) lies up and left of the coin centre (23, 23), so the
    // light spot sits toward the upper left.
    QRadialGradient gold(QPointF(21.5, 21.5), 9);
    gold.setColorAt(0, QColor(0xff, 0xe0, 0x7a));
    gold.setColorAt(1, QColor(0xd4, 0x96, 0x1c));
    p.setPen(Stift(QColor(0x9a, 0x6a, 0x10), 1));
    p.setBrush(gold);
    p.drawEllipse(QPointF(23, 23), 7.5, 7.5);
    QFont schrift = p.font();
    schrift.setPixelSize(10);
    schrift.setBold(true);
    p.setFont(schrift);
    p.setPen(QColor(0x7a, 0x50, 0x08));
    // The text square from 15.5 to 30.5 is centred on the coin at 23.
    p.drawText(QRectF(15.5, 15.5, 15, 15), Qt::AlignCenter, QStringLiteral("€"));
}

// Makes one square pixmap per size, scales the painter by size / 32 so the picture fills it, and
// adds the pixmap to the icon. At 24 the factor is 0.75, so grid point (32, 32) lands on the
// pixmap's far corner. The painter is ended before the pixmap is added, so all drawing has reached
// it.
QIcon Gemalt(Zeichner zeichner, std::initializer_list<int> groessen) {
    QIcon icon;
    for (int groesse : groessen) {
        QPixmap bild(groesse, groesse);
        // A new pixmap's content is undefined, and the parts a picture leaves empty must show the
        // background.
        bild.fill(Qt::transparent);
        QPainter p(&bild);
        p.setRenderHint(QPainter::Antialiasing);
        p.setRenderHint(QPainter::TextAntialiasing);
        p.scale(groesse / 32.0, groesse / 32.0);
        zeichner(p);
        p.end();
        icon.addPixmap(bild);
    }
    return icon;
}

// Asks the current application style, so a QApplication must exist before Symbol is called for a
// style picture.
QIcon Stil(QStyle::StandardPixmap art) {
    return QApplication::style()->standardIcon(art);
}

} // namespace

// Seven sizes from 16 to 256, so larger requests, such as the welcome dialog's 48, find a drawn
// pixmap of at least that size.
QIcon ProgrammSymbol() {
    return Gemalt(&Programm, {16, 24, 32, 48, 64, 128, 256});
}

QIcon Symbol(Bild bild) {
    // The list only lives during this call. That is enough, because Gemalt reads it before
    // returning.
    const std::initializer_list<int> groessen = {16, 24, 32};
    switch (bild) {
    // Keins gives a null icon, which shows nothing.
    case Bild::Keins: return {};
    case Bild::Neu: return Stil(QStyle::SP_FileIcon);
    case Bild::Oeffnen: return Stil(QStyle::SP_DialogOpenButton);
    case Bild::Speichern: return Stil(QStyle::SP_DialogSaveButton);
    case Bild::Hilfe: return Stil(QStyle::SP_DialogHelpButton);
    case Bild::Info: return Stil(QStyle::SP_MessageBoxInformation);
    case Bild::Beenden: return Stil(QStyle::SP_DialogCloseButton);
    case Bild::Liste: return Gemalt(&Liste, groessen);
    case Bild::Rueckgaengig: return Gemalt(&Rueckgaengig, groessen);
    case Bild::Wiederholen: return Gemalt(&Wiederholen, groessen);
    case Bild::Faellig: return Gemalt(&Faellig, groessen);
    case Bild::Suchen: return Gemalt(&Suchen, groessen);
    case Bild::Termin: return Gemalt(&Termin, groessen);
    case Bild::Regelmaessig: return Gemalt(&Regelmaessig, groessen);
    case Bild::NeueBuchung: return Gemalt(&NeueBuchung, groessen);
    case Bild::Einnahmen: return Gemalt(&Einnahmen, groessen);
    case Bild::Kontostand: return Gemalt(&Kontostand, groessen);
    case Bild::Entwicklung: return Gemalt(&Entwicklung, groessen);
    case Bild::WasWaereWenn: return Gemalt(&WasWaereWenn, groessen);
    case Bild::Uebersicht: return Gemalt(&Uebersicht, groessen);
    case Bild::Kontenblatt: return Gemalt(&Kontenblatt, groessen);
    case Bild::Rubrikenblatt: return Gemalt(&Rubrikenblatt, groessen);
    case Bild::Kostenstellenblatt: return Gemalt(&Kostenstellenblatt, groessen);
    case Bild::RubrikKonto: return Gemalt(&RubrikKonto, groessen);
    case Bild::RubrikZeit: return Gemalt(&RubrikZeit, groessen);
    case Bild::RubrikKostenstelle: return Gemalt(&RubrikKostenstelle, groessen);
    case Bild::Kontenplan: return Gemalt(&Kontenplan, groessen);
    case Bild::Vorlagen: return Gemalt(&Vorlagen, groessen);
    case Bild::Filter: return Gemalt(&Filter, groessen);
    case Bild::Kostenstellen: return Gemalt(&Kostenstellen, groessen);
    case Bild::Textbausteine: return Gemalt(&Textbausteine, groessen);
    case Bild::Mehrwertsteuer: return Gemalt(&Mehrwertsteuer, groessen);
    case Bild::Voreinstellungen: return Gemalt(&Voreinstellungen, groessen);
    case Bild::Notizen: return Gemalt(&Notizen, groessen);
    case Bild::Rechner: return Gemalt(&Rechner, groessen);
    case Bild::Web: return Gemalt(&Web, groessen);
    }
    // Reached only for a value outside the enumerators, since each enumerator has a case above. It
    // also returns a null icon.
    return {};
}

} // namespace kontorix::gui
