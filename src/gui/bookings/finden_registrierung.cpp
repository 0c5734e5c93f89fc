/*
 * Supplies the command-line PDF printouts for filters, templates and the journal, and registers
 * the window factories for the filter list and the search window, then wraps an existing
 * chart-of-accounts factory with the hook that reorganises a category.
 */
#include "gui/bookings/finden_registrierung.h"

#include "bookings/filterdaten.h"
#include "bookings/journal.h"
#include "gui/bookings/filterfenster.h"
#include "gui/bookings/rubriken_organisieren.h"
#include "gui/bookings/suchfenster.h"
#include "gui/masterdata/kontenplanfenster.h"
#include "gui/shell/datenfenster.h"

namespace kontorix::gui {

std::unique_ptr<IPrint> FindenPdfBericht(const Datenspeicher& dm, const std::string& art) {
    if (art == "filters") return std::make_unique<TFilterDruck>(dm);
    if (art == "templates") return std::make_unique<TVorlagenDruck>(dm);
    // Any other kind gives no printout.
    if (art != "journal") return nullptr;
    // Every booking in the file's order, as the journal lists them under "Gesamter Zeitraum".
    std::vector<std::uint32_t> alle(dm.buchungen.Anzahl());
    for (std::size_t i = 0; i < alle.size(); ++i)
        alle[i] = static_cast<std::uint32_t>(i);
    return std::make_unique<TJournalDruck>(dm, std::move(alle));
}

void FindenRegistrieren(Fensterregister& r) {
    r.Setzen(Datenfenster::Filter, [](const FensterKontext& k) -> QWidget* {
        auto* w = new FilterFenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        return w;
    });
    r.Setzen(Datenfenster::Suchen, [](const FensterKontext& k) -> QWidget* {
        auto* w = new SuchFenster(*k.daten, k.panel);
        w->Umgebung(k.einstellungen, k.datei);
        w->BuchungsdialogSetzen(&k.buchungsdialog());
        return w;
    });
    // Only a factory already registered is wrapped: the wrapper calls it first and adds the hook
    // when the window is a KontenplanFenster.
    if (Fensterfabrik kontenplan = r.Fabrik(Datenfenster::Kontenplan))
        r.Setzen(Datenfenster::Kontenplan, [kontenplan](const FensterKontext& k) -> QWidget* {
            QWidget* w = kontenplan(k);
            if (auto* plan = qobject_cast<KontenplanFenster*>(w))
                plan->OrganisierenSetzen([dm = k.daten, ini = k.einstellungen, plan](std::int32_t rubrik) {
                    return RubrikOrganisieren(*dm, rubrik, ini, plan);
                });
            return w;
        });
}

} // namespace kontorix::gui
