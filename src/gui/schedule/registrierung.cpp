#include "gui/schedule/registrierung.h"

#include "gui/app/datenfenster.h"
#include "gui/schedule/f_faelligbuchung.h"
#include "gui/schedule/f_termin.h"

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
    r.Setzen(Datenfenster::Termin, Fabrik<TTerminDlg>());
    r.Setzen(Datenfenster::Regelmaessig, Fabrik<TrgmBuchungDlg>());
    r.Setzen(Datenfenster::Faellig, Fabrik<TfaelligBuchungDlg>());
}

} // namespace kontorix::gui
