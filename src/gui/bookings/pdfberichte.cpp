#include "gui/bookings/pdfberichte.h"

#include "bookings/filterdaten.h"
#include "bookings/journal.h"
#include "data/datenspeicher.h"

namespace kontorix::gui {

std::unique_ptr<IPrint> FindenPdfBericht(const Datenspeicher& dm, const std::string& art) {
    if (art == "filters") return std::make_unique<TFilterDruck>(dm);
    if (art == "templates") return std::make_unique<TVorlagenDruck>(dm);
    if (art != "journal") return nullptr;
    // Every booking in the file's order, as the journal lists them under "Gesamter Zeitraum".
    std::vector<std::uint32_t> alle(dm.buchungen.Anzahl());
    for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i] = static_cast<std::uint32_t>(i);
    return std::make_unique<TJournalDruck>(dm, std::move(alle));
}

} // namespace kontorix::gui
