#pragma once
// `kontorix FILE --pdf journal|filters|templates OUT.pdf`: the booking list, the filters and the
// templates printed without a window.

#include <memory>
#include <string>

namespace kontorix {
class Datenspeicher;
class IPrint;
} // namespace kontorix

namespace kontorix::gui {

/// The printouts `kontorix FILE --pdf journal|filters|templates` writes; nothing for other kinds.
std::unique_ptr<IPrint> FindenPdfBericht(const Datenspeicher& dm, const std::string& art);

} // namespace kontorix::gui
