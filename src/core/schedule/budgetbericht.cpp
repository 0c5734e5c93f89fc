/*
 * Builds the budget comparison for a request; when a day of the request's year is given, the
 * pending scheduled and recurring bookings of that day's month are spread over accounts as
 * expected amounts first.
 */
#include "schedule/budgetbericht.h"

#include "bookings/zeitraeume.h"
#include "evaluations/salden.h"
#include "schedule/termin.h"

namespace kontorix {

Budgetvergleich BudgetBerechnen(const Datenspeicher& dm, const Budgetanfrage& a) {
    // No day, or a day of another year: the plain comparison with nothing expected.
    if (!a.heute || KalendertagVon(*a.heute).jahr != a.jahr) return BudgetVergleichen(dm, a);
    const int monat = KalendertagVon(*a.heute).monat;
    const Kontenindex ix(dm);
    const Rubrikregel regel(dm.stammdaten, ix);
    std::vector<Betragssumme> erwartet(dm.konten.Anzahl());
    for (const Faelligzeile& z : FaelligeBuchungen(dm, Datum(1, monat, a.jahr), Datum(31, monat, a.jahr))) {
        const TBuchungObject* o = z.termin ? dm.terminbuchungen.NachNr(z.nr) : dm.rgmbuchungen.NachNr(z.nr);
        if (!o || o->daten.storniert || !InAuswahl(a.auswahl, o->daten.konto1, ix.art(o->daten.konto1)))
            continue;
        // Each pending booking is split by the category rule; shares of accounts without an index
        // position are dropped.
        regel.Verteilen(o->daten, regel.Lesen(o->daten), [&](std::int32_t nr, Betragssumme x) {
            if (const std::int64_t p = ix.position(nr); p >= 0) erwartet[static_cast<std::size_t>(p)] += x;
        });
    }
    return BudgetVergleichen(dm, a, erwartet);
}

} // namespace kontorix
