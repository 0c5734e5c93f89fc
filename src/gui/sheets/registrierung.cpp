/*
 * Registers one factory per sheet kind in the window register. Each factory builds its window on
 * the context's data store inside the context's panel, then hands it the settings file and the
 * file-menu controller. The list sheets also receive the context's booking dialog; the three
 * matrices do not.
 */
#include "gui/sheets/registrierung.h"

#include "gui/app/datenfenster.h"
#include "gui/sheets/listenblatt.h"
#include "gui/sheets/rubrikmatrix.h"

namespace kontorix::gui {

namespace {

template <class T> void Liste(Fensterregister& r, Datenfenster d) {
    // The sheets edit bookings through the one booking dialog of the program.
    r.Setzen(d, [](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        // Settings and file menu are set before the window is returned to the register.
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

// Seven kinds, one factory each: four list sheets through Liste and three matrices through Matrix.
void BlaetterRegistrieren(Fensterregister& r) {
    Liste<BuchungsuebersichtFenster>(r, Datenfenster::Buchungsuebersicht);
    Liste<KontoblattFenster>(r, Datenfenster::Kontenblatt);
    Liste<RubrikblattFenster>(r, Datenfenster::Rubrikenblatt);
    Liste<KostenstellenblattFenster>(r, Datenfenster::Kostenstellenblatt);
    Matrix<RubrikKontoMatrixFenster>(r, Datenfenster::RubrikKonto);
    Matrix<RubrikZeitMatrixFenster>(r, Datenfenster::RubrikZeit);
    Matrix<RubrikKostenstellenMatrixFenster>(r, Datenfenster::RubrikKostenstelle);
}

} // namespace kontorix::gui
