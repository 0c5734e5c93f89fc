// Placeholder until the template window lands.
#include "gui/bookings/f_vorlagen.h"

namespace kontorix::gui {

std::optional<std::int32_t> VorlageAuswaehlen(DatModul&, QWidget*, std::optional<QPoint>) { return std::nullopt; }

Namensabfrage VorlagenNamensabfrage(const DatModul&, QWidget*) {
    return [](const std::string&, const std::string&) -> std::optional<std::string> { return std::nullopt; };
}

} // namespace kontorix::gui
