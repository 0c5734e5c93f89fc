#pragma once
// Reorganising a category: moving marked bookings to another category, and moving the category
// itself under another main category or up to the top level. The target picker offers only targets
// that keep the category tree valid; these are its rules, its hint line and its question.

#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <cstdint>
#include <span>
#include <string>
#include <vector>

namespace kontorix {

enum class Organisationsmodus { RubrikVerschieben = 1, BuchungenVerschieben = 2 };

/// What the picker is told: the kind (1 income, 2 expense), the category, its parent and the mode.
struct RubrikAuswahl {
    std::int32_t art = 0;
    std::int32_t rubrik = 0;
    std::int32_t vater = 0;
    Organisationsmodus modus = Organisationsmodus::BuchungenVerschieben;
};
/// The picker's arguments for a category as it stands in the chart.
RubrikAuswahl RubrikAuswahlFuer(const Datenspeicher& dm, std::int32_t rubrik, Organisationsmodus modus);

/// A row of the picker's tree: the root (number 0, level 0, the group's label), the main categories
/// of the kind that are not system entries (level 1) and, when moving bookings, their sub-categories
/// (level 2), shown as "[abbreviation] name".
struct RubrikAuswahlKnoten {
    std::int32_t nr = 0;
    int ebene = 0;
    std::string text;
    bool operator==(const RubrikAuswahlKnoten&) const = default;
};
std::vector<RubrikAuswahlKnoten> RubrikAuswahlBaum(const Datenspeicher& dm, const RubrikAuswahl& a);

/// The label at the top of the picker: "Alt: " and the category's path with group.
std::string RubrikAuswahlAlt(const Datenspeicher& dm, const RubrikAuswahl& a);

/// Where the category would stand under the target: the group caption, " \ ", the target's path
/// (left out for the top level, number 0), " \ " and the category's name.
std::string RubrikNeuerPfad(const Datenspeicher& dm, const RubrikAuswahl& a, std::int32_t ziel);

/// Whether OK is enabled for the selected target, and the red hint line.
struct RubrikZielPruefung {
    bool ok = false;
    std::string hinweis;
    bool operator==(const RubrikZielPruefung&) const = default;
};
RubrikZielPruefung RubrikZielPruefen(const Datenspeicher& dm, const RubrikAuswahl& a, std::int32_t ziel);

/// OK of the picker: asks the mode's question (own caption, Yes/No); true on Yes. False without
/// asking when the target is not allowed.
bool RubrikZielBestaetigen(const Datenspeicher& dm, IRueckfragen& fragen, const RubrikAuswahl& a,
                           std::int32_t ziel);

/// Sets the category of the marked bookings (by booking number) to the target. Only bookings of the
/// category or its sub-categories are moved, and only to an allowed target. Returns how many moved.
std::size_t BuchungenVerschieben(Datenspeicher& dm, const RubrikAuswahl& a,
                                 std::span<const std::int32_t> buchungsnrn, std::int32_t ziel);

/// Moves the category under the target main category (0 = top level). In the list the category then
/// follows its new parent's block (the old parent's block when it goes to the top level), so parents
/// stay ahead of their sub-categories. False when the target is not allowed.
bool RubrikVerschieben(Datenspeicher& dm, const RubrikAuswahl& a, std::int32_t ziel);

/// Footer of the booking list: the marked count " von " the row count " markiert", or
/// "Keine Buchungen vorhanden".
std::string MarkiertText(std::size_t markiert, std::size_t zeilen);

} // namespace kontorix
