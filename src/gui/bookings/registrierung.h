#pragma once
// Describes the booking windows of this folder to the register: the journal, the templates, the
// filter list and the search window; and lends the chart of accounts the reorganisation of a
// category's bookings.

namespace kontorix::gui {

class Fensterregister;

/// After the master-data windows are registered: the chart of accounts gets its hook.
void BuchungsfensterRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
