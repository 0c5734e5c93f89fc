#pragma once
// Text-block expansion: codes such as "#M" in a booking text or remark are replaced by the block's
// text, or for the seven built-in placeholders by the date, month, quarter or year of a reference date.

#include "basis/datum.h"
#include "data/datenspeicher.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// "I. Quartal" .. "IV. Quartal" for the quarters 1..4.
std::string QuartalName(int quartal);

/// The expansion of a built-in code ("#D", "#M", "#L", "#F", "#Q", "#U", "#J") for the date;
/// nothing for any other code.
std::optional<std::string> TextbausteinWert(std::string_view kuerzel, TDatum datum);

/// Longest text an expansion may produce: blocks that name each other twice grow a text exponentially.
inline constexpr std::size_t kTextbausteinHoechstlaenge = 10000;

/// The text with text blocks expanded: every active block, in list order, whose code occurs in the
/// text has its first occurrence replaced, a built-in block by its expansion for `datum`, any other by
/// its own text, expanded in turn. A block reached again inside its own expansion (its text holds its
/// own code, directly or through others) is left as it stands there, so every expansion ends.
/// A replacement that would make the text longer than kTextbausteinHoechstlaenge, or expansions
/// nested past a fixed amount of work, are left undone; `zuLang` then tells the caller.
std::string TextbausteinErsetzen(const Datenspeicher& dm, std::string_view text, TDatum datum,
                                 bool* zuLang = nullptr);

/// The expanded value of every block (only active ones, only built-in ones when asked) for the day,
/// as the booking dialog offers them.
std::vector<std::string> TextbausteinListe(const Datenspeicher& dm, bool nurAktive, bool nurSystem,
                                           TDatum datum = Heute());

} // namespace kontorix
