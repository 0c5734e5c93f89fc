/*
 * Registers the factories for the filter list and the search window, then wraps two factories
 * registered earlier. Each wrapped factory builds its window as before and, when the window has
 * the expected type, adds a callback to it. The new windows get the settings file and file
 * controller; the search window also gets the shared booking dialog.
 */
#include "gui/finding/registrierung.h"

#include "bookings/filterdaten.h"
#include "bookings/journal.h"
#include "gui/app/datenfenster.h"
#include "gui/finding/filterfenster.h"
#include "gui/finding/rubriken_organisieren.h"
#include "gui/finding/suchfenster.h"
#include "gui/masterdata/kontenplanfenster.h"
#include "gui/sheets/listenblatt.h"

namespace kontorix::gui {

void FindenRegistrieren(Fensterregister& r) {
    r.Setzen(Datenfenster::Filter, [](const FensterKontext& k) -> QWidget* {
        auto* w = new FilterFenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        return w;
    });
    r.Setzen(Datenfenster::Suchen, [](const FensterKontext& k) -> QWidget* {
        auto* w = new SuchFenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    });
    // The booking overview edits its filters in the same dialog as the filter list.
    if (Fensterfabrik uebersicht = r.Fabrik(Datenfenster::Buchungsuebersicht))
        r.Setzen(Datenfenster::Buchungsuebersicht, [uebersicht](const FensterKontext& k) -> QWidget* {
            QWidget* w = uebersicht(k);
            if (auto* blatt = qobject_cast<ListenblattFenster*>(w))
                blatt->FilterdialogSetzen([dm = k.daten, blatt](std::int32_t nr) {
                    return FilterBearbeiten(*dm, blatt, nr, true);
                });
            return w;
        });
    if (Fensterfabrik kontenplan = r.Fabrik(Datenfenster::Kontenplan))
        r.Setzen(Datenfenster::Kontenplan, [kontenplan](const FensterKontext& k) -> QWidget* {
            QWidget* w = kontenplan(k);
            if (auto* plan = qobject_cast<KontenplanFenster*>(w))
                plan->OrganisierenSetzen([dm = k.daten, ini = k.einstellungen, plan](std::int32_t rubrik) {
                    return RubrikOrganisieren(*dm, rubrik, ini, plan);
                });
            return w;
        });
}

} // namespace kontorix::gui
