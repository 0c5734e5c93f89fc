#include "gui/bookings/registrierung.h"

#include "gui/app/main_form.h"
#include "gui/bookings/f_bliste.h"
#include "gui/bookings/f_buchungdaten.h"
#include "gui/bookings/f_vorlagen.h"

namespace kontorix::gui {

void BuchungsfensterRegistrieren(TFormMain& f) {
    // Both windows post through the booking dialog the main window keeps for every caller.
    f.FensterfabrikSetzen(Datenfenster::Journal, [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new TBListeDlg(*k.daten, k.panel);
        w->Umgebung(&f.Einstellungsdatei(), k.datei);
        w->BuchungsdialogSetzen(&f.Buchungsdialog());
        return w;
    });
    f.FensterfabrikSetzen(Datenfenster::Vorlagen, [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new TVorlagenPlanDlg(*k.daten, k.panel);
        w->Umgebung(&f.Einstellungsdatei(), k.datei);
        w->BuchungsdialogSetzen(&f.Buchungsdialog());
        return w;
    });
}

} // namespace kontorix::gui
