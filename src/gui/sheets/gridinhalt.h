#pragma once
// The core rows behind TGridModell and TMatrixModell (a header of its own: moc cannot read the
// core's headers).

#include "evaluations/auswertungen.h"
#include "evaluations/func_modul_ausw.h"

namespace kontorix::gui {

struct Gridinhalt {
    Gridzeilen zeilen;
};

struct Matrixinhalt {
    Auswertungstabelle tabelle;
};

} // namespace kontorix::gui
