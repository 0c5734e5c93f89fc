#pragma once
// The core rows behind TGridModell and TMatrixModell (a header of its own: moc cannot read the
// core's headers).

#include "evaluations/auswertungen.h"
#include "evaluations/gruppenlisten.h"

namespace kontorix::gui {

struct Gridinhalt {
    Gridzeilen zeilen;
    Zeilentexte texte; // writes the booking rows the list left open, as the view reads them

    /// Row `i` with its texts written.
    const TGridDaten& zeile(std::size_t i) {
        texte.Schreiben(zeilen, i);
        return zeilen[i];
    }
};

struct Matrixinhalt {
    Auswertungstabelle tabelle;
};

} // namespace kontorix::gui
