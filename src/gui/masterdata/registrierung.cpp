/*
 * Tells the window register about four master-data windows. Each entry carries its action data,
 * tab, help page, progress text and a factory that creates the window on the panel. The three list
 * windows share a factory built by Listenfabrik. The chart of accounts has its own factory so that
 * it can also connect EintragAngelegt.
 */
#include "gui/masterdata/registrierung.h"

#include "gui/masterdata/kontenplanfenster.h"
#include "gui/masterdata/stammlistenfenster.h"
#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

namespace {

using B = Bindung;
using D = Datenfenster;
using R = Reiter;

// Each call gives a factory for the window type `Fenster`. The factory expects `k.daten` to be
// set, makes `k.panel` the Qt parent, and passes the settings and file context to Umgebung before
// it returns the window.
template <class Fenster> Fensterfabrik Listenfabrik() {
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new Fenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        return w;
    };
}

} // namespace

void StammfensterRegistrieren(Fensterregister& r) {
    // The chart entry differs from the list entries only in its factory, which also sets a
    // callback after construction.
    r.Eintragen({D::Kontenplan,
                 {"StammKontenPlanAction", "&Konten und Rubriken", "Ctrl+Shift+K", "Stammdaten", B::Datei,
                  Bild::Kontenplan, "Konten und Rubriken bearbeiten", 101, 501},
                 R::Kontenplan,
                 0,
                 {31, "Konten/Rubriken"},
                 "kontenplan.html",
                 "Kontenplandialog wird erzeugt",
                 [](const FensterKontext& k) -> QWidget* {
                     auto* w = new KontenplanFenster(*k.daten, k.panel);
                     w->Umgebung(k.einstellungen, k.datei);
                     // Once the user builds a chart of his own, the example chart is no longer offered.
                     w->EintragAngelegt = k.startassistentVerbergen;
                     return w;
                 }});
    // The cost-centre, text-block and VAT-rate entries share the help page stammlisten.html and
    // differ only in their action data, tab, texts and window type.
    r.Eintragen({D::Kostenstellen,
                 {"StammKStelleAction", "K&ostenstellen", "Ctrl+Shift+S", "Stammdaten", B::Datei,
                  Bild::Kostenstellen, "Kostenstellen bearbeiten", 104, 504},
                 R::Kostenstellen,
                 0,
                 {34, "Kostenstellen"},
                 "stammlisten.html",
                 "Kostenstellendialog wird erzeugt",
                 Listenfabrik<KostenstellenFenster>()});
    r.Eintragen({D::Textbausteine,
                 {"StammTextbausteinAction", "&Textbausteine", "Ctrl+Shift+T", "Stammdaten", B::Datei,
                  Bild::Textbausteine, "Textbausteine bearbeiten", 105, 505},
                 R::Textbausteine,
                 0,
                 {35, "Textbausteine"},
                 "stammlisten.html",
                 "Textbausteindialog wird erzeugt",
                 Listenfabrik<TextbausteineFenster>()});
    // Unlike the other three entries, the VAT-rate entry is bound with B::Mwst instead of
    // B::Datei.
    r.Eintragen({D::Mwst,
                 {"StammMWSTAction", "&Mehrwertsteuersätze", "Ctrl+Shift+M", "Stammdaten", B::Mwst,
                  Bild::Mehrwertsteuer, "Mehrwertsteuersätze bearbeiten", 106, 506},
                 R::Mwst,
                 0,
                 {36, "MWST-Sätze"},
                 "stammlisten.html",
                 "Mehrwertsteuerdialog wird erzeugt",
                 Listenfabrik<MwstSaetzeFenster>()});
}

} // namespace kontorix::gui
