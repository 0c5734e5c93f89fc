/*
 * Registers the factories of the list sheets and category matrices in the window register. Each
 * factory builds its window on the context's data and panel and passes it the settings and the
 * file. List sheets also get the program's booking dialog. The booking overview's factory is then
 * wrapped once more to attach a filter dialog.
 */
#include "gui/evaluations/blaetter_registrierung.h"

#include "gui/bookings/filterfenster.h"
#include "gui/evaluations/listenblatt.h"
#include "gui/evaluations/rubrikmatrix.h"
#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

namespace {

// The factory is a captureless lambda, so each window type gets its own factory from the same
// template.
template <class T> void Liste(Fensterregister& r, Datenfenster d) {
    // The sheets edit bookings through the one booking dialog of the program.
    r.Setzen(d, [](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    });
}

template <class T> void Matrix(Fensterregister& r, Datenfenster d) {
    r.Setzen(d, [](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        return w;
    });
}

} // namespace

void BlaetterRegistrieren(Fensterregister& r) {
    Liste<BuchungsuebersichtFenster>(r, Datenfenster::Buchungsuebersicht);
    // The booking overview edits its filters in the same dialog as the filter list.
    const Fensterfabrik uebersicht = r.Fabrik(Datenfenster::Buchungsuebersicht);
    r.Setzen(Datenfenster::Buchungsuebersicht, [uebersicht](const FensterKontext& k) -> QWidget* {
        auto* blatt = static_cast<ListenblattFenster*>(uebersicht(k));
        blatt->FilterdialogSetzen(
            [dm = k.daten, blatt](std::int32_t nr) { return FilterBearbeiten(*dm, blatt, nr, true); });
        return blatt;
    });
    Liste<KontoblattFenster>(r, Datenfenster::Kontenblatt);
    Liste<RubrikblattFenster>(r, Datenfenster::Rubrikenblatt);
    Liste<KostenstellenblattFenster>(r, Datenfenster::Kostenstellenblatt);
    Matrix<RubrikKontoMatrixFenster>(r, Datenfenster::RubrikKonto);
    Matrix<RubrikZeitMatrixFenster>(r, Datenfenster::RubrikZeit);
    Matrix<RubrikKostenstellenMatrixFenster>(r, Datenfenster::RubrikKostenstelle);
}

} // namespace kontorix::gui
