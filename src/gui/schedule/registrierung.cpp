#include "gui/schedule/registrierung.h"

#include "gui/app/main_form.h"
#include "gui/schedule/f_faelligbuchung.h"
#include "gui/schedule/f_termin.h"

namespace kontorix::gui {

namespace {

template <class Fenster> Fensterfabrik Fabrik(TFormMain& f) {
    // Every window posts through the booking dialog the main window keeps for every caller.
    return [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new Fenster(*k.daten, k.panel);
        w->BuchungsdialogSetzen(&f.Buchungsdialog());
        w->Umgebung(&f.Einstellungsdatei(), k.datei);
        return w;
    };
}

} // namespace

void TerminfensterRegistrieren(TFormMain& f) {
    f.FensterfabrikSetzen(Datenfenster::Termin, Fabrik<TTerminDlg>(f));
    f.FensterfabrikSetzen(Datenfenster::Regelmaessig, Fabrik<TrgmBuchungDlg>(f));
    f.FensterfabrikSetzen(Datenfenster::Faellig, Fabrik<TfaelligBuchungDlg>(f));
}

} // namespace kontorix::gui
