#include "gui/sheets/registrierung.h"

#include "gui/app/main_form.h"
#include "gui/sheets/listenblatt.h"
#include "gui/sheets/rubrikmatrix.h"

namespace kontorix::gui {

namespace {

template <class T> void Liste(TFormMain& f, Datenfenster d) {
    // The sheets edit bookings through the booking dialog the main window keeps for every caller.
    f.FensterfabrikSetzen(d, [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(&f.Einstellungsdatei(), k.datei);
        w->BuchungsdialogSetzen(&f.Buchungsdialog());
        return w;
    });
}

template <class T> void Matrix(TFormMain& f, Datenfenster d) {
    f.FensterfabrikSetzen(d, [&f](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(&f.Einstellungsdatei(), k.datei);
        return w;
    });
}

} // namespace

void BlaetterRegistrieren(TFormMain& f) {
    Liste<TBuchgUebersichtDlg>(f, Datenfenster::Buchungsuebersicht);
    Liste<TKtoBlattDlg>(f, Datenfenster::Kontenblatt);
    Liste<TRubrikBlattDlg>(f, Datenfenster::Rubrikenblatt);
    Liste<TKStelleBlattDlg>(f, Datenfenster::Kostenstellenblatt);
    Matrix<TRubrKtoDlg>(f, Datenfenster::RubrikKonto);
    Matrix<TRubrZeitDlg>(f, Datenfenster::RubrikZeit);
    Matrix<TRubrKStelleDlg>(f, Datenfenster::RubrikKostenstelle);
}

} // namespace kontorix::gui
