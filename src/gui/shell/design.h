#pragma once
// The colour scheme on the screen: the one current scheme record, and palettes built from it for
// dialogs. The main window's own recolouring (`DesignAnwenden`) is Hauptfenster's.

#include "shell/farbschemata.h"

#include <QColor>

class QWidget;

namespace kontorix::gui {

[[nodiscard]] inline QColor QFarbe(Farbwert rgb) {
    return QColor::fromRgb(static_cast<QRgb>(rgb));
}

/// The current scheme record that windows read when they are shown or recoloured.
const Farbschema& AktuellesFarbschema();
/// Fills the current record for scheme `nr` and sets the list colour (a settings colour) with it.
/// Any other number changes nothing and returns false.
bool FarbschemaSetzen(int nr, std::int32_t& listenfarbe);

/// The dialog text colour of a scheme (the system's text colour for "Grau").
QColor Dialogtextfarbe(const Farbschema& s);

/// Colours a dialog with the dialog group of `s`: background and text on the window, the panel
/// colour on its tab sheets, tabs, group boxes and buttons. Edit fields and lists stay white.
void DialogFarbenAnwenden(QWidget* dialog, const Farbschema& s);

} // namespace kontorix::gui
