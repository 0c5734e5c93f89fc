#pragma once
// The filter list and the search window in the main window's register; the filter dialog for the
// booking overview and the reorganisation window for the chart of accounts.

#include <memory>
#include <string>

namespace kontorix {
class Datenspeicher;
class IPrint;
} // namespace kontorix

namespace kontorix::gui {

class Fensterregister;

/// The printouts `kontorix FILE --pdf journal|filters|templates` writes; nothing for other kinds.
std::unique_ptr<IPrint> FindenPdfBericht(const Datenspeicher& dm, const std::string& art);

/// After the master-data and sheet windows are registered: their factories get the hooks.
void FindenRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
