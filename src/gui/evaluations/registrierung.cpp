#include "gui/evaluations/registrierung.h"

#include "data/datenspeicher.h"
#include "data/inidatei.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/evaluations/einnahmen_ausgaben.h"
#include "gui/evaluations/gesamtentwicklung.h"
#include "gui/evaluations/kontoabgleich.h"
#include "gui/evaluations/kontostaende.h"
#include "gui/evaluations/was_waere_wenn.h"
#include "gui/shell/datenfenster.h"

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
KontostaendeFenster* Vorhanden(const QWidget& haupt) {
    return dynamic_cast<KontostaendeFenster*>(haupt.property(kEigenschaft).value<QObject*>());
}

} // namespace

KontostaendeFenster* Kontostandfenster(QWidget& haupt, Datenspeicher& daten, IniDatei& ini) {
    KontostaendeFenster* w = Vorhanden(haupt);
    if (!w) {
        w = new KontostaendeFenster(daten, &ini, &haupt);
        haupt.setProperty(kEigenschaft, QVariant::fromValue<QObject*>(w));
    }
    return w;
}

void AuswertungsfensterRegistrieren(Fensterregister& r) {
    r.Setzen(Datenfenster::Einnahmen, Fabrik<EinnahmenAusgabenFenster>());
    r.Setzen(Datenfenster::Kontenabgleich, Fabrik<KontoabgleichFenster>());
    r.Setzen(Datenfenster::Gesamtentwicklung, Fabrik<GesamtentwicklungFenster>());
    r.Setzen(Datenfenster::WasWaereWenn, Fabrik<WasWaereWennFenster>());
}

void KontostandfensterEinrichten(QWidget& haupt, QAction* aktion, Datenspeicher& daten, IniDatei& ini,
                                 DateimenueSteuerung& datei) {
    if (aktion)
        QObject::connect(aktion, &QAction::triggered, &haupt, [&haupt, &daten, &ini, &datei] {
            if (!datei.DateiOffen()) return;
            KontostaendeFenster* w = Kontostandfenster(haupt, daten, ini);
            w->show();
            w->raise();
        });
    // Every posting, edit, undo or redo: the balances follow at once.
    QPointer<QWidget> h(&haupt);
    daten.BeobachterHinzufuegen([h](const Aenderungsereignis&) {
        if (!h) return;
        if (KontostaendeFenster* w = Vorhanden(*h)) w->NachBuchung();
    });
    // Closing the file closes the tool window and remembers it; the next file opens it again.
    auto offen = std::make_shared<bool>(false);
    QObject::connect(&datei, &DateimenueSteuerung::zustandGeaendert, &haupt,
                     [&haupt, &daten, &ini, &datei, offen] {
                         if (datei.DateiOffen() == *offen) return;
                         *offen = datei.DateiOffen();
                         KontostaendeFenster* w = Vorhanden(haupt);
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
