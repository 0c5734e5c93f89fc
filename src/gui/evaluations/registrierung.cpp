/*
 * Wires the evaluation windows into the program: each gets a register entry with its action, tab,
 * help page, status text and a factory that builds it for a window context. The factories differ
 * in what context they pass on: the plain windows get only the settings, while sheets and matrices
 * also get the file-menu controller. The sheets additionally receive the shared booking dialog,
 * and the overview also receives the filter dialog. The account-balance tool window is created
 * lazily as a child of the main window and found again through a property of it. It is refreshed
 * on every data change and hidden or reopened as files close and open.
 */
#include "gui/evaluations/registrierung.h"

#include "data/datenspeicher.h"
#include "data/inidatei.h"
#include "gui/bookings/filterfenster.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/evaluations/einnahmen_ausgaben.h"
#include "gui/evaluations/gesamtentwicklung.h"
#include "gui/evaluations/kontoabgleich.h"
#include "gui/evaluations/kontostaende.h"
#include "gui/evaluations/listenblatt.h"
#include "gui/evaluations/rubrikmatrix.h"
#include "gui/evaluations/was_waere_wenn.h"
#include "gui/shell/datenfenster.h"

#include <QAction>
#include <QPointer>

#include <memory>

namespace kontorix::gui {

namespace {

using B = Bindung;
using D = Datenfenster;
using R = Reiter;

// Factory for windows whose `Umgebung` takes only the settings; the window is created with the
// panel as parent.
template <class T> Fensterfabrik Fabrik() {
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(k.einstellungen);
        return w;
    };
}

// The sheets edit bookings through the one booking dialog of the program; the matrices only show.
template <class T, bool bucht> Fensterfabrik Blattfabrik() {
    // The bool is resolved at compile time, so matrix types need no `BuchungsdialogSetzen` member.
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new T(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        if constexpr (bucht) w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    };
}

// The booking overview edits its filters in the same dialog as the filter list.
Fensterfabrik Uebersichtsfabrik() {
    // The sheet factory is built once and kept in the capture; it always creates a
    // BuchungsuebersichtFenster, so the static_cast to its base is exact.
    return [blatt = Blattfabrik<BuchungsuebersichtFenster, true>()](const FensterKontext& k) -> QWidget* {
        auto* w = static_cast<ListenblattFenster*>(blatt(k));
        w->FilterdialogSetzen(
            [dm = k.daten, w](std::int32_t nr) { return FilterBearbeiten(*dm, w, nr, true); });
        return w;
    };
}

// The tool window lives as long as the main window; it is found again through a property.
constexpr const char* kEigenschaft = "kontostandfenster";
KontostaendeFenster* Vorhanden(const QWidget& haupt) {
    // Yields null when the property was never set, holds null, or holds an object of another type.
    return dynamic_cast<KontostaendeFenster*>(haupt.property(kEigenschaft).value<QObject*>());
}

} // namespace

KontostaendeFenster* Kontostandfenster(QWidget& haupt, Datenspeicher& daten, IniDatei& ini) {
    KontostaendeFenster* w = Vorhanden(haupt);
    if (!w) {
        // Created only once, with the main window as parent; the property then makes later calls
        // return this same instance.
        w = new KontostaendeFenster(daten, &ini, &haupt);
        haupt.setProperty(kEigenschaft, QVariant::fromValue<QObject*>(w));
    }
    return w;
}

void AuswertungsfensterRegistrieren(Fensterregister& r) {
    // Each entry holds the window id; an action description (object name, caption with mnemonic,
    // key sequence, category text, binding, icon, tooltip and two numbers); the tab and a number
    // on it; a numbered title; the help page; the status text while building; and the factory.
    r.Eintragen({D::Einnahmen,
                 {"AuswGVRAction", "&Einnahmen-Ausgaben-Übersicht", "Ctrl+E", "Auswertung", B::Datei,
                  Bild::Einnahmen, "Einnahmen und Ausgaben je Konto", 101, 401},
                 R::Einnahmen,
                 0,
                 {21, "Einnahmen-Ausgaben"},
                 "einnahmen_ausgaben.html",
                 "Einnahmen-Ausgaben-Dialog wird erzeugt",
                 Fabrik<EinnahmenAusgabenFenster>()});
    // The three balance windows share the Kontostaende tab with numbers 1 to 3 and use the
    // settings-only factory.
    r.Eintragen({D::Kontenabgleich,
                 {"AuswKtoAbgleichAction", "Konto&stand", "Ctrl+K", "Auswertung", B::Datei, Bild::Kontostand,
                  "Kontostände und Kontenabgleich", 201, 402},
                 R::Kontostaende,
                 1,
                 {221, "Kontenabgleich"},
                 "kontostaende.html",
                 "Kontenabgleich wird erzeugt",
                 Fabrik<KontoabgleichFenster>()});
    r.Eintragen({D::Gesamtentwicklung,
                 {"AuswGesamtentwAction", "&Gesamtentwicklung", "Ctrl+G", "Auswertung", B::Datei,
                  Bild::Entwicklung, "Entwicklung der Kontostände", 202, 403},
                 R::Kontostaende,
                 2,
                 {222, "Gesamtentwicklung"},
                 "gesamtentwicklung.html",
                 "Gesamtentwicklung wird erzeugt",
                 Fabrik<GesamtentwicklungFenster>()});
    r.Eintragen({D::WasWaereWenn,
                 {"AuswWWWAction", "&Was-wäre-wenn", "Ctrl+W", "Auswertung", B::Datei, Bild::WasWaereWenn,
                  "Vorschau der Kontostände", 203, 404},
                 R::Kontostaende,
                 3,
                 {223, "Was-wäre-wenn"},
                 "was_waere_wenn.html",
                 "Was wäre wenn-Dialog wird erzeugt",
                 Fabrik<WasWaereWennFenster>()});
    // Only the overview uses Uebersichtsfabrik, so only it gets a filter dialog and with it
    // enabled filter buttons.
    r.Eintragen({D::Buchungsuebersicht,
                 {"AuswBuchgUebAction", "&Buchungsübersicht", "Ctrl+B", "Auswertung", B::Datei,
                  Bild::Uebersicht, "Buchungen gruppiert mit Zwischensummen", 301, 405},
                 R::Buchungsuebersicht,
                 1,
                 {231, "Buchungsübersicht"},
                 "buchungsuebersicht.html",
                 "Buchungsübersicht wird erzeugt",
                 Uebersichtsfabrik()});
    r.Eintragen({D::Kontenblatt,
                 {"AuswKontenblattAction", "&Kontenblatt", "Ctrl+Alt+K", "Auswertung", B::Datei,
                  Bild::Kontenblatt, "Buchungen eines Kontos", 302, 406},
                 R::Buchungsuebersicht,
                 2,
                 {232, "Kontenblatt"},
                 "kontenblatt.html",
                 "Kontenblatt wird erzeugt",
                 Blattfabrik<KontoblattFenster, true>()});
    r.Eintragen({D::Rubrikenblatt,
                 {"AuswRubrikblattAction", "&Rubrikenblatt", "Ctrl+Alt+R", "Auswertung", B::Datei,
                  Bild::Rubrikenblatt, "Buchungen einer Rubrik", 303, 407},
                 R::Buchungsuebersicht,
                 3,
                 {233, "Rubrikenblatt"},
                 "rubrikenblatt.html",
                 "Rubrikenblatt wird erzeugt",
                 Blattfabrik<RubrikblattFenster, true>()});
    // Shares the help page of the category sheet.
    r.Eintragen({D::Kostenstellenblatt,
                 {"AuswKStelleBlattAction", "Kosten&stellen", "Ctrl+Alt+S", "Auswertung", B::Datei,
                  Bild::Kostenstellenblatt, "Buchungen einer Kostenstelle", 304, 408},
                 R::Buchungsuebersicht,
                 4,
                 {234, "Kostenstellenblatt"},
                 "rubrikenblatt.html",
                 "Kostenstellenblatt wird erzeugt",
                 Blattfabrik<KostenstellenblattFenster, true>()});
    // The matrices get the file controller but no booking dialog (bucht false), since they only
    // show; all three share one help page.
    r.Eintragen({D::RubrikKonto,
                 {"AuswRubrikKontoAction", "&Rubrik-Konto", "Ctrl+Alt+1", "Auswertung", B::Datei,
                  Bild::RubrikKonto, "Rubriken je Konto", 401, 409},
                 R::Rubrikauswertung,
                 1,
                 {241, "Rubrik-Konto"},
                 "rubrikenmatrizen.html",
                 "Rubrik-Konto-Übersicht wird erzeugt",
                 Blattfabrik<RubrikKontoMatrixFenster, false>()});
    r.Eintragen({D::RubrikZeit,
                 {"AuswRubrikZeitAction", "Rubrik-&Zeit", "Ctrl+Alt+2", "Auswertung", B::Datei,
                  Bild::RubrikZeit, "Rubriken je Zeitraum", 402, 410},
                 R::Rubrikauswertung,
                 2,
                 {242, "Rubrik-Zeit"},
                 "rubrikenmatrizen.html",
                 "Rubrik-Zeit-Übersicht wird erzeugt",
                 Blattfabrik<RubrikZeitMatrixFenster, false>()});
    r.Eintragen({D::RubrikKostenstelle,
                 {"AuswRubrikKstelleAction", "Rubrik-K&ostenstelle", "Ctrl+Alt+3", "Auswertung", B::Datei,
                  Bild::RubrikKostenstelle, "Rubriken je Kostenstelle", 403, 411},
                 R::Rubrikauswertung,
                 3,
                 {243, "Rubrik-Kostenstelle"},
                 "rubrikenmatrizen.html",
                 "Rubrik-Kostenstelle-Übersicht wird erzeugt",
                 Blattfabrik<RubrikKostenstellenMatrixFenster, false>()});
}

void KontostandfensterEinrichten(QWidget& haupt, QAction* aktion, Datenspeicher& daten, IniDatei& ini,
                                 DateimenueSteuerung& datei) {
    if (aktion)
        QObject::connect(aktion, &QAction::triggered, &haupt, [&haupt, &daten, &ini, &datei] {
            // Without an open file the action does nothing, so the tool window is not created
            // then.
            if (!datei.DateiOffen()) return;
            KontostaendeFenster* w = Kontostandfenster(haupt, daten, ini);
            w->show();
            w->raise();
        });
    // Every posting, edit, undo or redo: the balances follow at once.
    QPointer<QWidget> h(&haupt);
    // The observer stays registered; the QPointer turns it into a no-op once the main window is
    // gone. It refreshes only an existing window and never creates one.
    daten.BeobachterHinzufuegen([h](const Aenderungsereignis&) {
        if (!h) return;
        if (KontostaendeFenster* w = Vorhanden(*h)) w->NachBuchung();
    });
    // Closing the file closes the tool window and remembers it; the next file opens it again.
    auto offen = std::make_shared<bool>(false);
    // `offen` holds the last state seen and starts false, so the first open after setup counts as
    // a change and may reopen the window.
    QObject::connect(&datei, &DateimenueSteuerung::zustandGeaendert, &haupt,
                     [&haupt, &daten, &ini, &datei, offen] {
                         // The signal may fire without the open state changing; only real changes
                         // are acted on.
                         if (datei.DateiOffen() == *offen) return;
                         *offen = datei.DateiOffen();
                         KontostaendeFenster* w = Vorhanden(haupt);
                         // The program's settings hold the switch: they are what is written at the
                         // end, so that the window opens again in the next run too.
                         if (!*offen) {
                             // A window that was never created counts as closed; the visibility
                             // goes both into the data's settings and into the ini file.
                             const bool sichtbar = w && w->isVisible();
                             daten.einstellungen.kontostandoffen = sichtbar;
                             ini.SchreibeWahr("KontoStand", "offen", sichtbar);
                             if (sichtbar) {
                                 // The window's settings are written before it is hidden; the
                                 // instance is kept for the next file.
                                 w->EinstellungenSchreiben();
                                 w->hide();
                             }
                         } else if (daten.einstellungen.kontostandoffen) {
                             // Reopens, creating the window if needed, only when it was visible at
                             // the last close.
                             Kontostandfenster(haupt, daten, ini)->show();
                         }
                     });
}

} // namespace kontorix::gui
