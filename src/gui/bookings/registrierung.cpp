#include "gui/bookings/registrierung.h"

#include "gui/bookings/f_bliste.h"
#include "gui/bookings/f_buchungdaten.h"
#include "gui/bookings/f_vorlagen.h"

namespace kontorix::gui {

void BuchungsfensterRegistrieren(Fensterregister& r) {
    // Both windows post through the booking dialog the main window keeps for every caller.
    r.Setzen(Datenfenster::Journal, [](const FensterKontext& k) -> QWidget* {
        auto* w = new TBListeDlg(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    });
    r.Setzen(Datenfenster::Vorlagen, [](const FensterKontext& k) -> QWidget* {
        auto* w = new TVorlagenPlanDlg(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    });
}

} // namespace kontorix::gui
