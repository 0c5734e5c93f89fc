/*
 * Registers the journal, search, templates and filter windows, each with a factory built by
 * Fabrik. It then wraps the factory of the chart of accounts that is already registered. Each
 * factory builds its window from the FensterKontext it receives. Every window except the filter
 * list is also given the context's booking dialog.
 */
#include "gui/bookings/registrierung.h"

#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/filterfenster.h"
#include "gui/bookings/rubriken_organisieren.h"
#include "gui/bookings/suchfenster.h"
#include "gui/bookings/vorlagenfenster.h"
#include "gui/masterdata/kontenplanfenster.h"
#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

namespace {

using B = Bindung;
using D = Datenfenster;
using R = Reiter;

// The windows that post do so through the booking dialog the main window keeps for every caller.
template <class Fenster, bool bucht> Fensterfabrik Fabrik() {
    // Builds the window on the context's data and panel, and then passes it the context's
    // einstellungen and datei. When bucht is set, it also passes the booking dialog.
    return [](const FensterKontext& k) -> QWidget* {
        auto* w = new Fenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        if constexpr (bucht) w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    };
}

} // namespace

// D::Kontenplan must already be registered with a factory before this runs; otherwise the hook at
// the end is silently skipped.
void BuchungsfensterRegistrieren(Fensterregister& r) {
    r.Eintragen({D::Journal,
                 {"BuchenListeAction", "&Liste", "Ctrl+L", "Buchen", B::Datei, Bild::Liste,
                  "Buchungsliste anzeigen", 101, 301},
                 R::Liste,
                 0,
                 {11, "Liste"},
                 "buchungsliste.html",
                 "Buchungsliste wird erzeugt",
                 Fabrik<BuchungslisteFenster, true>()});
    r.Eintragen({D::Suchen,
                 {"BuchenSuchenAction", "&Suchen", "Ctrl+U", "Buchen", B::Datei, Bild::Suchen,
                  "Buchungen suchen", 103, 303},
                 R::Suchen,
                 0,
                 {13, "Suchen"},
                 "filter_suche.html",
                 "Suchdialog wird erzeugt",
                 Fabrik<SuchFenster, true>()});
    r.Eintragen({D::Vorlagen,
                 {"StammVorlageAction", "&Vorlagen", "Ctrl+Shift+V", "Stammdaten", B::Datei, Bild::Vorlagen,
                  "Buchungsvorlagen bearbeiten", 102, 502},
                 R::Vorlagen,
                 0,
                 {32, "Vorlagen"},
                 "vorlagen.html",
                 "Vorlagendialog wird erzeugt",
                 Fabrik<VorlagenFenster, true>()});
    // Only the filter list is created with bucht false, so it never receives the booking dialog.
    r.Eintragen({D::Filter,
                 {"StammFilterAction", "&Filter", "Ctrl+Shift+F", "Stammdaten", B::Datei, Bild::Filter,
                  "Gespeicherte Filter bearbeiten", 103, 503},
                 R::Filter,
                 0,
                 {33, "Filter"},
                 "filter_suche.html",
                 "Filterdialog wird erzeugt",
                 Fabrik<FilterFenster, false>()});

    // The chart of accounts moves a category's bookings with the reorganisation window of this folder.
    if (const Fensterbeschreibung* plan = r.Beschreibung(D::Kontenplan); plan && plan->fabrik)
        r.FabrikSetzen(D::Kontenplan, [kontenplan = plan->fabrik](const FensterKontext& k) -> QWidget* {
            // Runs the factory that was registered before. qobject_cast yields null for any other
            // kind of widget, which is then returned untouched.
            QWidget* w = kontenplan(k);
            if (auto* fenster = qobject_cast<KontenplanFenster*>(w))
                fenster->OrganisierenSetzen(
                    [dm = k.daten, ini = k.einstellungen, fenster](std::int32_t rubrik) {
                        // Opens the reorganisation dialog modally on the data and ini captured
                        // from the context, with the chart window as parent. It returns whether a
                        // category was moved.
                        return RubrikOrganisieren(*dm, rubrik, ini, fenster);
                    });
            return w;
        });
}

} // namespace kontorix::gui
