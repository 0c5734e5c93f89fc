#include "gui/masterdata/registrierung.h"

#include "gui/masterdata/kontenplanfenster.h"
#include "gui/masterdata/stammlistenfenster.h"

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
        auto* w = new KontenplanFenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        // Once the user builds a chart of his own, the example chart is no longer offered.
        w->EintragAngelegt = k.startassistentVerbergen;
        return w;
    });
    r.Setzen(Datenfenster::Kostenstellen, Listenfabrik<KostenstellenFenster>());
    r.Setzen(Datenfenster::Textbausteine, Listenfabrik<TextbausteineFenster>());
    r.Setzen(Datenfenster::Mwst, Listenfabrik<MwstSaetzeFenster>());
}

} // namespace kontorix::gui
