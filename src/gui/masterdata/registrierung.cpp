#include "gui/masterdata/registrierung.h"

#include "gui/app/main_form.h"
#include "gui/data/f_beginnassistent.h"
#include "gui/masterdata/f_kontenplan.h"
#include "gui/masterdata/f_stammliste.h"

namespace kontorix::gui {

namespace {

template <class Fenster> Fensterfabrik Listenfabrik(TFormMain& f) {
    return [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new Fenster(*k.daten, k.panel);
        w->Umgebung(&f.Einstellungsdatei(), k.datei);
        return w;
    };
}

} // namespace

void StammfensterRegistrieren(TFormMain& f) {
    f.FensterfabrikSetzen(Datenfenster::Kontenplan, [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new TKontoPlanDlg(*k.daten, k.panel);
        w->Umgebung(&f.Einstellungsdatei(), k.datei);
        // Once the user builds a chart of his own, the example chart is no longer offered.
        w->EintragAngelegt = [&f] {
            if (TBeginnAssistentDlg* a = f.Startassistent()) a->RahmenVerbergen();
        };
        return w;
    });
    f.FensterfabrikSetzen(Datenfenster::Kostenstellen, Listenfabrik<TKStelleDlg>(f));
    f.FensterfabrikSetzen(Datenfenster::Textbausteine, Listenfabrik<TTextBausteinDlg>(f));
    f.FensterfabrikSetzen(Datenfenster::Mwst, Listenfabrik<TMWSTSatzDlg>(f));
}

} // namespace kontorix::gui
