#pragma once
// Fills the register with the factories of the booking windows: the journal and the templates.

#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

void BuchungsfensterRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
