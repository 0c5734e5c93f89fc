#pragma once
// The rules of the program's message box: which buttons it shows in which order with which
// captions and results, which of them Enter and Escape press, and its caption.

#include "data/rueckfragen.h"

#include <span>
#include <string>
#include <vector>

namespace kontorix {

struct Knopfangabe {
    unsigned knopf;   ///< one bit of `knopf::`
    const char* text; ///< caption
    int ergebnis;     ///< result of the box; 0 for Help, which closes nothing
};

/// Every button in the fixed order of the row.
std::span<const Knopfangabe> Knopfreihe();

/// The buttons of a set, in the order of the row.
std::vector<Knopfangabe> KnoepfeVon(unsigned knoepfe);

/// Enter: OK when present, else Yes, else Retry; 0 when none of them is shown.
unsigned Vorgabeknopf(unsigned knoepfe);
/// Escape: Cancel when present, else No, else OK; 0 when none of them is shown.
unsigned Abbruchknopf(unsigned knoepfe);

/// The caller's caption when it gives one (always for the custom kind), else "Warnung", "Fehler",
/// "Information" or "Bestätigung".
std::string Meldungstitel(MeldungsTyp typ, const std::string& eigenerTitel);

} // namespace kontorix
