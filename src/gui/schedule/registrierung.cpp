#include "gui/schedule/registrierung.h"

#include "gui/schedule/faellige_buchungen.h"
#include "gui/schedule/terminbuchungen.h"
#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

namespace {

template <class Fenster> Fensterfabrik Fabrik() {
    // Every window posts through the one booking dialog of the program.
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new Fenster(*k.daten, k.panel);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        w->Umgebung(k.einstellungen, k.datei);
        return w;
    };
}

} // namespace

void TerminfensterRegistrieren(Fensterregister& r) {
    r.Setzen(Datenfenster::Termin, Fabrik<TerminbuchungenFenster>());
    r.Setzen(Datenfenster::Regelmaessig, Fabrik<RegelmaessigeBuchungenFenster>());
    r.Setzen(Datenfenster::Faellig, Fabrik<FaelligeBuchungenFenster>());
}

} // namespace kontorix::gui
