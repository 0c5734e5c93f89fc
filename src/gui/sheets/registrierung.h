#pragma once
// Hands the main window the factories of the booking overview, the four sheets and the three
// category matrices.

namespace kontorix::gui {

class TFormMain;

void BlaetterRegistrieren(TFormMain& hauptfenster);

} // namespace kontorix::gui
