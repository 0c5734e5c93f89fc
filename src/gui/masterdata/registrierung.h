#pragma once
// Fills the register with the factories of the master-data windows: the chart of accounts, cost
// centres, text blocks and VAT rates.

#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

void StammfensterRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
