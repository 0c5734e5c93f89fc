#include "gui/masterdata/registrierung.h"

#include "gui/masterdata/f_kontenplan.h"
#include "gui/masterdata/f_stammliste.h"

namespace kontorix::gui {

namespace {

template <class Fenster> Fensterfabrik Listenfabrik() {
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new Fenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        return w;
    };
}

} // namespace

void StammfensterRegistrieren(Fensterregister& r) {
    r.Setzen(Datenfenster::Kontenplan, [](const FensterKontext& k) -> QWidget* {
        auto* w = new TKontoPlanDlg(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        // Once the user builds a chart of his own, the example chart is no longer offered.
        w->EintragAngelegt = k.startassistentVerbergen;
        return w;
    });
    r.Setzen(Datenfenster::Kostenstellen, Listenfabrik<TKStelleDlg>());
    r.Setzen(Datenfenster::Textbausteine, Listenfabrik<TTextBausteinDlg>());
    r.Setzen(Datenfenster::Mwst, Listenfabrik<TMWSTSatzDlg>());
}

} // namespace kontorix::gui
