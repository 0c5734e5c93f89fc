/*
 * Computes where a tool window opens, keeping it whole inside a screen's free area. It then
 * applies that place to a widget after choosing the screen and shrinking the widget to fit.
 */
#include "gui/shell/fensterlage.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

#include <algorithm>

namespace kontorix::gui {

namespace {

// Clamps the top-left corner so the whole size lies inside frei; when the size exceeds frei,
// std::max keeps the corner at the left or top edge. With frei spanning x 0..1919 and a width of
// 400, x 1800 becomes 1520.
QPoint Innerhalb(QPoint ort, QSize groesse, const QRect& frei) {
    return {std::clamp(ort.x(), frei.left(), std::max(frei.left(), frei.right() + 1 - groesse.width())),
            std::clamp(ort.y(), frei.top(), std::max(frei.top(), frei.bottom() + 1 - groesse.height()))};
}

} // namespace

QPoint Werkzeugplatz(QSize groesse, const QRect& frei, const QRect& bezug,
                     std::optional<QPoint> gespeichert) {
    if (gespeichert) return Innerhalb(*gespeichert, groesse, frei);
    if (!bezug.isValid())
        return Innerhalb(frei.center() - QPoint(groesse.width() / 2, groesse.height() / 2), groesse, frei);
    if (bezug.right() + 1 + groesse.width() <= frei.right() + 1)
        return Innerhalb({bezug.right() + 1, bezug.top()}, groesse, frei);
    if (bezug.left() - groesse.width() >= frei.left())
        return Innerhalb({bezug.left() - groesse.width(), bezug.top()}, groesse, frei);
    // Clear of the buttons beside the lists, the footers and the status bar.
    constexpr int kRechts = 130, kUnten = 60;
    return Innerhalb(
        {bezug.right() + 1 - groesse.width() - kRechts, bezug.bottom() + 1 - groesse.height() - kUnten},
        groesse, frei);
}

void WerkzeugfensterPlatzieren(QWidget* fenster, const QWidget* bezug, std::optional<QPoint> gespeichert) {
    // A saved place counts as on a screen when the point 20 pixels inside it is. Otherwise the
    // reference window's screen is used, then the primary one.
    const QScreen* schirm = gespeichert ? QGuiApplication::screenAt(*gespeichert + QPoint(20, 20)) : nullptr;
    if (!schirm && bezug) schirm = bezug->screen();
    if (!schirm) schirm = QGuiApplication::primaryScreen();
    if (!schirm) return;
    // A saved place that lies on no screen is dropped, so the window is placed beside the
    // reference instead.
    if (gespeichert && !QGuiApplication::screenAt(*gespeichert + QPoint(20, 20))) gespeichert.reset();
    const QRect frei = schirm->availableGeometry();
    // The frame around the window counts: a window whose title bar is off the screen cannot be moved.
    const QSize rahmen = fenster->frameGeometry().size() - fenster->geometry().size();
    const QSize innen = fenster->size().boundedTo(frei.size() - rahmen);
    if (innen != fenster->size()) fenster->resize(innen);
    const QRect bezugsrahmen = bezug && bezug->isVisible() ? bezug->frameGeometry() : QRect();
    fenster->move(Werkzeugplatz(innen + rahmen, frei, bezugsrahmen, gespeichert));
}

} // namespace kontorix::gui
