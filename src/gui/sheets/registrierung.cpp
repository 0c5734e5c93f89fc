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
    Liste<TBuchgUebersichtDlg>(r, Datenfenster::Buchungsuebersicht);
    Liste<TKtoBlattDlg>(r, Datenfenster::Kontenblatt);
    Liste<TRubrikBlattDlg>(r, Datenfenster::Rubrikenblatt);
    Liste<TKStelleBlattDlg>(r, Datenfenster::Kostenstellenblatt);
    Matrix<TRubrKtoDlg>(r, Datenfenster::RubrikKonto);
    Matrix<TRubrZeitDlg>(r, Datenfenster::RubrikZeit);
    Matrix<TRubrKStelleDlg>(r, Datenfenster::RubrikKostenstelle);
}

} // namespace kontorix::gui
