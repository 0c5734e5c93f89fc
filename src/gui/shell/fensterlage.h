#pragma once
// Where a tool window (notes, calculator, start assistant) opens: whole on a screen, and beside the
// window it belongs to rather than over its menu, tool bar and tabs.

#include <QPoint>
#include <QRect>
#include <QSize>

#include <optional>

class QWidget;

namespace kontorix::gui {

/// The place of a window of `groesse` (its frame) on the free area `frei` of a screen. A `gespeichert`
/// place is the user's and is only moved as far as needed to be whole on the screen. Otherwise the
/// window goes right of `bezug`, else left of it, else low in `bezug` and left of its right edge,
/// where it covers the end of a list rather than the menu, the tool bar, the tabs and the buttons.
QPoint Werkzeugplatz(QSize groesse, const QRect& frei, const QRect& bezug, std::optional<QPoint> gespeichert);

/// Places `fenster` by Werkzeugplatz on the screen of its saved place, else of `bezug`; a size larger
/// than that screen's free area is reduced to it.
void WerkzeugfensterPlatzieren(QWidget* fenster, const QWidget* bezug, std::optional<QPoint> gespeichert);

} // namespace kontorix::gui
