#pragma once
// Puts the factories of the scheduled, recurring and due bookings windows into the register.

namespace kontorix::gui {

class Fensterregister;

void TerminfensterRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
