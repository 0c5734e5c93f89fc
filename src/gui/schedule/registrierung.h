#pragma once
// Describes the scheduled, recurring and due bookings windows to the register.

namespace kontorix::gui {

class Fensterregister;

void TerminfensterRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
