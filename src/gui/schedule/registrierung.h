#pragma once
// Lets the main window build the scheduled, recurring and due bookings windows.

namespace kontorix::gui {

class TFormMain;

void TerminfensterRegistrieren(TFormMain& f);

} // namespace kontorix::gui
