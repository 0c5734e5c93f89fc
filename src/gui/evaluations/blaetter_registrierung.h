#pragma once
// Puts the factories of the booking overview, the four sheets and the three category matrices into
// the register.

namespace kontorix::gui {

class Fensterregister;

void BlaetterRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
