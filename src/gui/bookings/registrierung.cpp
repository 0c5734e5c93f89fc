#include "gui/bookings/registrierung.h"

#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/vorlagenfenster.h"

namespace kontorix::gui {

void BuchungsfensterRegistrieren(Fensterregister& r) {
    // Both windows post through the booking dialog the main window keeps for every caller.
    r.Setzen(Datenfenster::Journal, [](const FensterKontext& k) -> QWidget* {
        auto* w = new BuchungslisteFenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    });
    r.Setzen(Datenfenster::Vorlagen, [](const FensterKontext& k) -> QWidget* {
        auto* w = new VorlagenFenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    });
}

} // namespace kontorix::gui
