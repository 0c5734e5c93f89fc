/*
 * Draws the page control's own tab bars and title bar. TSeitenReiter paints each page tab as a
 * gradient in its page colour and turns the text for vertical tab shapes; TReiterleiste paints one
 * rounded strip and then each tab on it, the current one in the page colour; TTitelleiste fills a
 * horizontal gradient and then lets QLabel draw the text on top. Each FarbenSetzen stores its
 * colours and calls update(), so they take effect at the next paint. The helpers in the anonymous
 * namespace shape a tab, blend two colours and draw the style's focus frame.
 */
#include "gui/app/seitenfarben.h"

#include <QLayout>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QStyleOptionFocusRect>
#include <QStylePainter>
#include <QVBoxLayout>

namespace kontorix::gui {

namespace {

// West and east shapes stack the tabs vertically, so callers swap width and height for them.
bool Senkrecht(QTabBar::Shape form) {
    return form == QTabBar::RoundedWest || form == QTabBar::RoundedEast || form == QTabBar::TriangularWest ||
           form == QTabBar::TriangularEast;
}

// A rectangle rounded on the side away from the page it belongs to.
QPainterPath Reiterform(const QRectF& r, QTabBar::Shape form, qreal radius) {
    // The rounded rectangle is joined with a plain rectangle over the half that faces the page, so
    // only the far corners stay round; for the default north shape with r = (0,0,100,30), gerade
    // covers y 15..30 and squares off the bottom corners.
    QPainterPath pfad;
    pfad.addRoundedRect(r, radius, radius);
    QRectF gerade = r;
    switch (form) {
    case QTabBar::RoundedWest:
    case QTabBar::TriangularWest:
        gerade.setLeft(r.center().x());
        break;
    case QTabBar::RoundedEast:
    case QTabBar::TriangularEast:
        gerade.setRight(r.center().x());
        break;
    case QTabBar::RoundedSouth:
    case QTabBar::TriangularSouth:
        gerade.setBottom(r.center().y());
        break;
    default:
        gerade.setTop(r.center().y());
        break;
    }
    QPainterPath ecken;
    ecken.addRect(gerade);
    return pfad.united(ecken);
}

// Blends each channel linearly, so anteilB 0 gives a and 1 gives b; 0.25 toward white turns a red
// of 0.4 into 0.4*0.75+0.25 = 0.55. Alpha is not blended.
QColor Mischen(const QColor& a, const QColor& b, qreal anteilB) {
    return QColor::fromRgbF(static_cast<float>(a.redF() * (1 - anteilB) + b.redF() * anteilB),
                            static_cast<float>(a.greenF() * (1 - anteilB) + b.greenF() * anteilB),
                            static_cast<float>(a.blueF() * (1 - anteilB) + b.blueF() * anteilB));
}

// The frame comes from the widget's style, so it matches the focus frames of other widgets.
void Fokusrahmen(QTabBar* leiste, QPainter& p, const QRect& r) {
    QStyleOptionFocusRect o;
    o.initFrom(leiste);
    o.rect = r;
    leiste->style()->drawPrimitive(QStyle::PE_FrameFocusRect, &o, &p, leiste);
}

} // namespace

TSeitenReiter::TSeitenReiter(QWidget* parent) : QTabBar(parent) {
    setObjectName(QStringLiteral("SeitenReiter"));
    // Colours used until FarbenSetzen replaces them, one for each of the three page tabs.
    seiten_ = {QColor(0xB0, 0x58, 0x5F), QColor(0x30, 0x90, 0xCF), QColor(0x50, 0x81, 0x51)};
    QFont f = font();
    f.setBold(true);
    setFont(f);
    setDrawBase(false);
}

void TSeitenReiter::FarbenSetzen(const std::array<QColor, 3>& seiten, QColor text) {
    seiten_ = seiten;
    text_ = text;
    update();
}

QSize TSeitenReiter::tabSizeHint(int index) const {
    const QFontMetrics fm(font());
    // Width of the text without its '&' mnemonic markers plus 36 px of padding, so "&Buchen" is
    // measured as "Buchen"; the thickness is the font height plus 16 px.
    const int laenge = fm.horizontalAdvance(tabText(index).remove(QLatin1Char('&'))) + 36;
    const int dicke = fm.height() + 16;
    return Senkrecht(shape()) ? QSize(dicke, laenge) : QSize(laenge, dicke);
}

void TSeitenReiter::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const bool senkrecht = Senkrecht(shape());
    // Every tab is drawn here by hand; QTabBar's own painting is never called.
    for (int i = 0; i < count(); ++i) {
        const bool aktiv = i == currentIndex();
        QRectF r = tabRect(i);
        // The chosen tab reaches the page; the others stand back a little.
        const qreal abstand = aktiv ? 0 : 3;
        // The gap goes on the edge away from the page, and 1 px comes off each side across the tab
        // so that neighbouring tabs do not touch.
        switch (shape()) {
        case RoundedWest:
        case TriangularWest:
            r.adjust(abstand, 1, 0, -1);
            break;
        case RoundedEast:
        case TriangularEast:
            r.adjust(0, 1, -abstand, -1);
            break;
        case RoundedSouth:
        case TriangularSouth:
            r.adjust(1, 0, -1, -abstand);
            break;
        default:
            r.adjust(1, abstand, -1, 0);
            break;
        }
        // Colours are taken by tab position modulo three, so a fourth tab would reuse the first
        // colour.
        const QColor farbe = seiten_[static_cast<std::size_t>(i) % seiten_.size()];
        QLinearGradient verlauf(r.topLeft(), senkrecht ? r.topRight() : r.bottomLeft());
        // The current tab runs from a slightly lighter shade to the full colour; the others run
        // from 25 % to 10 % toward white, which makes them paler.
        verlauf.setColorAt(0, aktiv ? farbe.lighter(112) : Mischen(farbe, Qt::white, 0.25));
        verlauf.setColorAt(1, aktiv ? farbe : Mischen(farbe, Qt::white, 0.1));
        p.setPen(QPen(farbe.darker(125), 1));
        p.setBrush(verlauf);
        // Moving the edge in by half a pixel puts the 1 px pen on pixel centres, so antialiasing
        // keeps the outline sharp.
        p.drawPath(Reiterform(r.adjusted(0.5, 0.5, -0.5, -0.5), shape(), 6));

        p.save();
        p.setPen(text_);
        QFont f = font();
        f.setBold(aktiv);
        p.setFont(f);
        const QPointF mitte = r.center();
        // Text is laid out around the tab's centre: west tabs turn by -90 degrees and east tabs by
        // +90, and the text box gets the tab's size with width and height swapped.
        p.translate(mitte);
        if (shape() == RoundedWest || shape() == TriangularWest)
            p.rotate(-90);
        else if (shape() == RoundedEast || shape() == TriangularEast)
            p.rotate(90);
        const QSizeF groesse = senkrecht ? QSizeF(r.height(), r.width()) : r.size();
        const QRectF textfeld(-groesse.width() / 2, -groesse.height() / 2, groesse.width(), groesse.height());
        p.drawText(textfeld, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
        p.restore();
        // A focus frame 4 px inside the edge is drawn only on the current tab, and only while the
        // bar has keyboard focus.
        if (aktiv && hasFocus()) Fokusrahmen(this, p, r.toRect().adjusted(4, 4, -4, -4));
    }
}

TReiterleiste::TReiterleiste(QWidget* parent) : QTabBar(parent) {
    setDrawBase(false);
    // Tabs keep their hinted width instead of being stretched across the whole bar.
    setExpanding(false);
}

void TReiterleiste::FarbenSetzen(QColor seite, QColor hell, QColor dunkel, QColor leiste, QColor aktivText) {
    seite_ = seite;
    hell_ = hell;
    dunkel_ = dunkel;
    leiste_ = leiste;
    aktivText_ = aktivText;
    update();
}

QSize TReiterleiste::tabSizeHint(int index) const {
    QFont f = font();
    f.setBold(true); // room for the bold text of the chosen tab
    const QFontMetrics fm(f);
    // 28 px of horizontal and 12 px of vertical padding around the bold text.
    return {fm.horizontalAdvance(tabText(index).remove(QLatin1Char('&'))) + 28, fm.height() + 12};
}

void TReiterleiste::paintEvent(QPaintEvent*) {
    QPainter p(this);
    p.setRenderHint(QPainter::Antialiasing);
    const QRectF flaeche = rect();
    QPainterPath strip;
    // One rounded strip lies behind all tabs, outlined in a darker page colour.
    strip.addRoundedRect(flaeche.adjusted(0.5, 0.5, -0.5, -0.5), 5, 5);
    p.setPen(QPen(seite_.darker(115), 1));
    p.setBrush(leiste_);
    p.drawPath(strip);

    for (int i = 0; i < count(); ++i) {
        const bool aktiv = i == currentIndex();
        // Each tab is inset 3 px at top, left and bottom and 1 px at the right, leaving a gap
        // between neighbours.
        const QRectF r = QRectF(tabRect(i)).adjusted(3, 3, -1, -3);
        QLinearGradient verlauf(r.topLeft(), r.bottomLeft());
        if (aktiv) {
            verlauf.setColorAt(0, seite_.lighter(110));
            verlauf.setColorAt(1, seite_);
        } else {
            verlauf.setColorAt(0, Mischen(hell_, Qt::white, 0.4));
            verlauf.setColorAt(1, hell_);
        }
        // Inactive tabs get a border blended 35 % from the light toward the dark colour.
        p.setPen(QPen(aktiv ? dunkel_ : Mischen(hell_, dunkel_, 0.35), 1));
        p.setBrush(verlauf);
        p.drawRoundedRect(r.adjusted(0.5, 0.5, -0.5, -0.5), 4, 4);

        QFont f = font();
        f.setBold(aktiv);
        p.setFont(f);
        p.setPen(aktiv ? aktivText_ : dunkel_);
        p.drawText(r, Qt::AlignCenter | Qt::TextShowMnemonic, tabText(i));
        if (aktiv && hasFocus()) Fokusrahmen(this, p, r.toRect().adjusted(3, 2, -3, -2));
    }
}

TTitelleiste::TTitelleiste(QWidget* parent) : QLabel(parent) {
    setObjectName(QStringLiteral("Titel"));
    QFont f = font();
    f.setBold(true);
    // The title is bold and 1.3 times the widget's font size.
    f.setPointSizeF(f.pointSizeF() * 1.3);
    setFont(f);
    setContentsMargins(10, 5, 10, 5);
}

void TTitelleiste::FarbenSetzen(QColor anfang, QColor ende) {
    anfang_ = anfang;
    ende_ = ende;
    update();
}

void TTitelleiste::paintEvent(QPaintEvent* e) {
    {
        // The painter lives in its own block so it is destroyed before QLabel::paintEvent opens a
        // painter on the same widget.
        QPainter p(this);
        p.setRenderHint(QPainter::Antialiasing);
        QLinearGradient verlauf(0, 0, width(), 0);
        verlauf.setColorAt(0, anfang_);
        verlauf.setColorAt(1, ende_);
        p.setPen(Qt::NoPen);
        p.setBrush(verlauf);
        p.drawRoundedRect(QRectF(rect()), 5, 5);
    }
    QLabel::paintEvent(e);
}

// The zero-margin layout lets a window added to panel->layout() fill the panel completely.
QWidget* Reiterpanel(QWidget* parent, const QString& name) {
    auto* panel = new QWidget(parent);
    panel->setObjectName(name);
    auto* layout = new QVBoxLayout(panel);
    layout->setContentsMargins(0, 0, 0, 0);
    return panel;
}

} // namespace kontorix::gui
