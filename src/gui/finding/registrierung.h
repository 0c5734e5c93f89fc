#pragma once
// The filter list and the search window in the main window's register; the filter dialog for the
// booking overview and the reorganisation window for the chart of accounts.

namespace kontorix::gui {

class Fensterregister;

/// After the master-data and sheet windows are registered: their factories get the hooks.
void FindenRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
