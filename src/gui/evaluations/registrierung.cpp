#include "gui/evaluations/registrierung.h"

#include "data/datmodul.h"
#include "data/inidatei.h"
#include "gui/app/datenfenster.h"
#include "gui/data/file_menu_handler.h"
#include "gui/evaluations/f_gesentw.h"
#include "gui/evaluations/f_gvr.h"
#include "gui/evaluations/f_ktoabgleich.h"
#include "gui/evaluations/f_ktostand.h"
#include "gui/evaluations/f_www.h"

#include <QAction>
#include <QPointer>

#include <memory>

namespace kontorix::gui {

namespace {

template <class T> Fensterfabrik Fabrik() {
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(k.einstellungen);
        return w;
    };
}

// The tool window lives as long as the main window; it is found again through a property.
constexpr const char* kEigenschaft = "kontostandfenster";
TKtoStandDlg* Vorhanden(const QWidget& haupt) {
    return dynamic_cast<TKtoStandDlg*>(haupt.property(kEigenschaft).value<QObject*>());
}

} // namespace

TKtoStandDlg* Kontostandfenster(QWidget& haupt, DatModul& daten, IniDatei& ini) {
    TKtoStandDlg* w = Vorhanden(haupt);
    if (!w) {
        w = new TKtoStandDlg(daten, &ini, &haupt);
        haupt.setProperty(kEigenschaft, QVariant::fromValue<QObject*>(w));
    }
    return w;
}

void AuswertungsfensterRegistrieren(Fensterregister& r) {
    r.Setzen(Datenfenster::Einnahmen, Fabrik<TGVRDlg>());
    r.Setzen(Datenfenster::Kontenabgleich, Fabrik<TKtoAbgleichDlg>());
    r.Setzen(Datenfenster::Gesamtentwicklung, Fabrik<TGesEntwDlg>());
    r.Setzen(Datenfenster::WasWaereWenn, Fabrik<TWWWDlg>());
}

void KontostandfensterEinrichten(QWidget& haupt, QAction* aktion, DatModul& daten, IniDatei& ini,
                                 TFileMenuHandler& datei) {
    if (aktion)
        QObject::connect(aktion, &QAction::triggered, &haupt, [&haupt, &daten, &ini, &datei] {
            if (!datei.DateiOffen()) return;
            TKtoStandDlg* w = Kontostandfenster(haupt, daten, ini);
            w->show();
            w->raise();
        });
    // Every posting, edit, undo or redo: the balances follow at once.
    QPointer<QWidget> h(&haupt);
    daten.BeobachterHinzufuegen([h](const Aenderungsereignis&) {
        if (!h) return;
        if (TKtoStandDlg* w = Vorhanden(*h)) w->NachBuchung();
    });
    // Closing the file closes the tool window and remembers it; the next file opens it again.
    auto offen = std::make_shared<bool>(false);
    QObject::connect(&datei, &TFileMenuHandler::zustandGeaendert, &haupt,
                     [&haupt, &daten, &ini, &datei, offen] {
                         if (datei.DateiOffen() == *offen) return;
                         *offen = datei.DateiOffen();
                         TKtoStandDlg* w = Vorhanden(haupt);
                         // The program's settings hold the switch: they are what is written at the
                         // end, so that the window opens again in the next run too.
                         if (!*offen) {
                             const bool sichtbar = w && w->isVisible();
                             daten.einstellungen.kontostandoffen = sichtbar;
                             ini.SchreibeWahr("KontoStand", "offen", sichtbar);
                             if (sichtbar) {
                                 w->EinstellungenSchreiben();
                                 w->hide();
                             }
                         } else if (daten.einstellungen.kontostandoffen) {
                             Kontostandfenster(haupt, daten, ini)->show();
                         }
                     });
}

} // namespace kontorix::gui
