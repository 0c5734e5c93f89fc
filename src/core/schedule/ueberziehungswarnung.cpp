/*
 * Projects each account's balance day by day from today's balances through the booked and due
 * movements of the coming days. For each asset or savings account, it reports the first day a due
 * movement leaves that account below zero. UeberziehungenVoraus collects the movements, sorts them
 * by date and replays them one day at a time, then recovers each warned day's balance.
 * UeberziehungText formats one result.
 */
#include "schedule/ueberziehungswarnung.h"

#include "evaluations/salden.h"
#include "masterdata/konten_und_rubriken.h"
#include "schedule/termin.h"

#include <algorithm>

namespace kontorix {

namespace {

// One signed change of one account on one day: a booking yields one for each account that
// Bewegungen reports and the account index knows.
struct Bewegung {
    TDatum datum;
    std::size_t konto; // position in `konten`
    Betragssumme betrag;
    bool faellig; // a scheduled booking or a recurring occurrence
};

} // namespace

std::vector<Ueberziehung> UeberziehungenVoraus(const Datenspeicher& dm, TDatum heute, int tage) {
    const TDatum ende = heute + tage;
    const Kontenindex ix(dm);
    const std::int32_t v = dm.stammdaten.ausgabevorzeichen;
    std::vector<Betragssumme> stand = KontenStaende(dm, heute, false);
    std::vector<Bewegung> bewegungen;
    auto erfassen = [&](const buchungstyp& b, TDatum datum, bool faellig) {
        const Betrag w = BetragOderNull(b.brutto);
        Bewegungen(b, [&](std::int32_t konto, Buchungsrolle rolle) {
            const std::int64_t p = ix.position(konto);
            // Accounts the index cannot place (negative position) get no movement.
            if (p >= 0)
                bewegungen.push_back(
                    {datum, static_cast<std::size_t>(p), MitVorzeichen(w, rolle, v), faellig});
        });
    };
    // Booked entries count only when not cancelled and dated after today and up to the end. They
    // are not due, so they move balances but never raise a warning themselves.
    for (const auto& o : dm.buchungen)
        if (!o.daten.storniert && o.daten.datum > heute && o.daten.datum <= ende)
            erfassen(o.daten, o.daten.datum, false);
    for (const Faelligzeile& z : FaelligeBuchungen(dm, heute, ende)) {
        const TBuchungObject* o = z.termin ? dm.terminbuchungen.NachNr(z.nr) : dm.rgmbuchungen.NachNr(z.nr);
        if (o) erfassen(o->daten, z.datum, true);
    }
    // The sort is stable, so within a day the order of collection stays: booked movements first,
    // then due ones. The verdict does not depend on this order, because a whole day is applied
    // before it is judged.
    std::stable_sort(bewegungen.begin(), bewegungen.end(),
                     [](const Bewegung& a, const Bewegung& b) { return a.datum < b.datum; });

    // 0 means not warned yet; once set, an account's first warned day is never overwritten.
    std::vector<TDatum> gewarnt(stand.size(), 0);
    std::vector<std::size_t> faelligHeute;
    for (std::size_t i = 0; i < bewegungen.size();) {
        const TDatum tag = bewegungen[i].datum;
        faelligHeute.clear();
        for (; i < bewegungen.size() && bewegungen[i].datum == tag; ++i) {
            stand[bewegungen[i].konto] += bewegungen[i].betrag;
            if (bewegungen[i].faellig) faelligHeute.push_back(bewegungen[i].konto);
        }
        // A day is judged by its end: income booked the same day covers a due payment.
        for (std::size_t k : faelligHeute)
            if (gewarnt[k] == 0 && stand[k].negativ()) gewarnt[k] = tag;
    }
    std::vector<Ueberziehung> r;
    for (std::size_t k = 0; k < stand.size(); ++k) {
        const kontotyp& konto = dm.konten[k].daten;
        // Only asset and savings accounts are reported; categories are replayed too but skipped
        // here.
        if (gewarnt[k] == 0 || (konto.art != kArtBestandskonto && konto.art != kArtSparkonto)) continue;
        // The balance on the warned day, not at the end of the range.
        Betragssumme s = stand[k];
        // Later movements are undone from the end balance: an end balance of -50 with +30 booked
        // after the warned day gives -80 on that day.
        for (const Bewegung& b : bewegungen)
            if (b.konto == k && b.datum > gewarnt[k]) s -= b.betrag;
        r.push_back({konto.nr, gewarnt[k], s});
    }
    return r;
}

std::string UeberziehungText(const Datenspeicher& dm, const Ueberziehung& u) {
    return KontoName(dm, u.konto) + " am " + DatumText(u.datum) + ": " + Zahlformat(dm, u.stand);
}

} // namespace kontorix
