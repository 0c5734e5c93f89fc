#pragma once
// The program options as the options window edits them: its check boxes with the setting behind
// each, and what OK stores.

#include "data/einstellungen.h"

#include <span>

namespace kontorix {

struct Optionsschalter {
    int seite;                ///< 0 "Allgemein", 1 "Buchen"
    const char* name;         ///< object name of the check box
    const char* text;         ///< caption
    bool init_daten::*feld;   ///< the setting it shows
    const char* ueberschrift; ///< a heading above it, or nullptr
    const char* anmerkung;    ///< a note below it, or nullptr
};

/// The check boxes of the pages "Allgemein" and "Buchen", in their order on the page.
std::span<const Optionsschalter> Optionsschaltertabelle();

/// The caption of the quarters switch: with a star while a file is open, because the change
/// takes effect only when the file is opened again.
const char* QuartaleText(bool dateiOffen);
inline constexpr const char* kOptionenHinweis =
    "* Änderungen werden erst nach erneutem Öffnen der Datei wirksam";
inline constexpr const char* kOptionenNeuOeffnen =
    "Einige Änderungen wirken sich erst nach dem erneuten Öffnen der Buchungsdatei aus.";

struct OptionenErgebnis {
    bool designGeaendert = false;
    bool neuOeffnenHinweis = false; ///< show kOptionenNeuOeffnen
};

/// OK of the options window: takes every switch, the calculator kind, the positive and negative
/// colours, the design and the tab position from `auswahl` into `ziel` (the list colour stays).
OptionenErgebnis OptionenUebernehmen(init_daten& ziel, const init_daten& auswahl, bool dateiOffen);

} // namespace kontorix
