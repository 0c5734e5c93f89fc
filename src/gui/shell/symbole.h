#pragma once
// The program icon and the pictures of the tool bar. Ours are SVG files (share/symbole/) built into
// the program, so that they stay sharp at every size; those for files, help and quitting come from
// the platform style.

#include <QIcon>

namespace kontorix::gui {

enum class Bild {
    Keins,
    // from the platform style
    Neu,
    Oeffnen,
    Speichern,
    Hilfe,
    Info,
    Beenden,
    // our own
    Liste,
    Faellig,
    Suchen,
    Termin,
    Regelmaessig,
    NeueBuchung,
    Einnahmen,
    Kontostand,
    Entwicklung,
    WasWaereWenn,
    Uebersicht,
    Kontenblatt,
    Rubrikenblatt,
    Kostenstellenblatt,
    RubrikKonto,
    RubrikZeit,
    RubrikKostenstelle,
    Kontenplan,
    Vorlagen,
    Filter,
    Kostenstellen,
    Textbausteine,
    Mehrwertsteuer,
    Voreinstellungen,
    Notizen,
    Rechner,
    Web,
    Rueckgaengig,
    Wiederholen,
};

QIcon ProgrammSymbol();
QIcon Symbol(Bild bild);

} // namespace kontorix::gui
