#pragma once
// The program icon and the pictures of the tool bar, drawn rather than shipped as image files, so
// that they stay sharp at every size and need no resource handling.

#include <QIcon>

namespace kontorix::gui {

enum class Bild {
    Keins,
    // from the platform style
    Neu, Oeffnen, Speichern, Hilfe, Info, Beenden,
    // drawn here
    Liste, Faellig, Suchen, Termin, Regelmaessig, NeueBuchung,
    Einnahmen, Kontostand, Entwicklung, WasWaereWenn, Uebersicht, Kontenblatt, Rubrikenblatt,
    Kostenstellenblatt, RubrikKonto, RubrikZeit, RubrikKostenstelle,
    Kontenplan, Vorlagen, Filter, Kostenstellen, Textbausteine, Mehrwertsteuer,
    Voreinstellungen, Notizen, Rechner, Web, Rueckgaengig, Wiederholen,
};

QIcon ProgrammSymbol();
QIcon Symbol(Bild bild);

} // namespace kontorix::gui
