/*
 * This file adds the three schedule windows, due, scheduled and recurring, to the window register.
 * Each entry holds its window kind, its action data (name, caption, shortcut, menu, binding, icon
 * and tip), its tab, its help page, its progress text and a factory. The Fabrik template makes
 * every factory in the same way: it builds the window on the context's data and panel, and then
 * links the window to the program's one booking dialog and to the settings file and file-menu
 * control.
 */
#include "gui/schedule/registrierung.h"

#include "gui/schedule/faellige_buchungen.h"
#include "gui/schedule/terminbuchungen.h"
#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

namespace {

// Fenster needs a constructor taking (Datenspeicher&, QWidget*), plus BuchungsdialogSetzen and
// Umgebung.
template <class Fenster> Fensterfabrik Fabrik() {
    // Every window posts through the one booking dialog of the program.
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new Fenster(*k.daten, k.panel);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        // Umgebung comes last: for the schedule base it reads the stored sorting and column widths
        // and rebuilds the list, so the window shows the stored order.
        w->Umgebung(k.einstellungen, k.datei);
        return w;
    };
}

} // namespace

void TerminfensterRegistrieren(Fensterregister& r) {
    using B = Bindung;
    using D = Datenfenster;
    using R = Reiter;
    r.Eintragen({D::Faellig,
                 {"BuchenFaelligBuchungAction", "&Fällige Buchungen", "Ctrl+F", "Buchen", B::Datei,
                  Bild::Faellig, "Fällige Buchungen anzeigen", 102, 302},
                 R::Faellig,
                 0,
                 {12, "Fällige Buchungen"},
                 "faellige_buchungen.html",
                 "Fällige Buchungen werden erzeugt",
                 Fabrik<FaelligeBuchungenFenster>()});
    r.Eintragen({D::Termin,
                 {"BuchenTerminBuchungAction", "&Terminbuchungen", "Ctrl+T", "Buchen", B::Datei, Bild::Termin,
                  "Terminbuchungen anzeigen", 104, 304},
                 R::Termin,
                 0,
                 {14, "Terminbuchungen"},
                 "terminbuchungen.html",
                 "Terminbuchungsliste wird erzeugt",
                 Fabrik<TerminbuchungenFenster>()});
    r.Eintragen({D::Regelmaessig,
                 {"BuchenrgmBuchungAction", "&Regelmäßige Buchungen", "Ctrl+M", "Buchen", B::Datei,
                  Bild::Regelmaessig, "Regelmäßige Buchungen anzeigen", 105, 305},
                 R::Regelmaessig,
                 0,
                 {15, "Regelm. Buchungen"},
                 "regelmaessige_buchungen.html",
                 "Regelmäßige Buchungen werden erzeugt",
                 Fabrik<RegelmaessigeBuchungenFenster>()});
}

} // namespace kontorix::gui
