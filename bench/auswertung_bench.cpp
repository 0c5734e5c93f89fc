// Every evaluation table on generated households of 100,000 and 1,000,000 bookings over ten years
// (12 accounts, 150 categories); the category-by-month matrix spans all 120 months.

#include "evaluations/auswertungen.h"
#include "masterdata/konten_und_rubriken.h"
#include "schedule/budgetbericht.h"
#include "schedule/termin.h"
#include "shell/beispieldaten.h"

#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace kontorix;

namespace {

// Keeps one generated store per booking count in a static map, so each size is generated once and
// stays alive for the rest of the process; today is fixed to 15.12.2026 before the first store is
// built and is not released in this file, so every evaluation that asks Heute sees that date.
const Datenspeicher& bestand(std::int64_t buchungen) {
    static std::map<std::int64_t, std::unique_ptr<Datenspeicher>> cache;
    auto& dm = cache[buchungen];
    if (!dm) {
        HeuteFestlegen(*DatumAusTagen(15, 12, 2026));
        dm = std::make_unique<Datenspeicher>();
        GeneratorOptionen o;
        o.buchungen = buchungen;
        o.mwst = true;
        DatenbestandErzeugen(*dm, o);
    }
    return *dm;
}

// Runs the evaluation on the cached store once per iteration, and DoNotOptimize on its result
// keeps the work from being dropped; bestand is called first, so Heute is already fixed when f
// runs.
template <class F> void messen(benchmark::State& state, F&& f) {
    const Datenspeicher& dm = bestand(state.range(0));
    for (auto _ : state)
        benchmark::DoNotOptimize(f(dm));
    state.counters["buchungen"] = static_cast<double>(dm.buchungen.Anzahl());
}

// Both parse a period text and dereference the result, so the text must parse: all is the whole
// period, 2025 one calendar year.
MonatsDatenTyp alle() {
    return *ZeitraumAusText("all");
}
MonatsDatenTyp jahr() {
    return *ZeitraumAusText("2025");
}

void BM_Gvr(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) { return GvrTabelle(dm, kAlleKonten, jahr()).zeilen.size(); });
}
void BM_Kontostaende(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        return KontostandTabelle(dm, "31.12.2025", Kontenanzeige::Alle, true, true).zeilen.size();
    });
}
void BM_Gesamtentwicklung120Monate(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        return GesamtentwicklungBerechnen(dm, kAlleKonten, -1, true, false).diagramm.size();
    });
}
void BM_WasWaereWenn(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        return WasWaereWennBerechnen(dm, kAlleKonten, Variante::Alle, 12, 24).ergebnis.zeilen.size();
    });
}
void BM_Buchungsuebersicht(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        Listenwahl w;
        w.gruppe = Gruppe::Rubrik;
        w.sortierung = Sortierung::Datum;
        return ListeAufbauen(dm, UebersichtAbfrage(dm, kAlleKonten, kAlleRubriken, alle(), false, false), w)
            .zeilen.size();
    });
}
// The sorting step of the overview alone, to tell it from the building of the rows.
void BM_BuchungsuebersichtSortieren(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        return BuchungenSortieren(dm, UebersichtAbfrage(dm, kAlleKonten, kAlleRubriken, alle(), false, false),
                                  Sortierung::Datum)
            .eintraege()
            .size();
    });
}
void BM_Kontenblatt(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        // front() requires a non-empty account list; the sheet is built for the first account of
        // KontenListe.
        const std::int32_t konto = KontenListe(dm, false).front().nr;
        const Blattzeitraum z = BlattzeitraumVon(alle());
        Listenwahl w;
        w.gruppe = Gruppe::Datum;
        w.kontoNr = konto;
        const auto l = ListeAufbauen(dm, KontenblattAbfrage(dm, konto, z, false), w);
        // Adding the balance units and the row count gives one result that depends on both, so
        // neither the footer nor the list can be optimized away.
        return KontenblattFuss(dm, konto, z, l.summen).saldo.einheiten() +
               static_cast<Ganz128>(l.zeilen.size());
    });
}
void BM_Rubrikenblatt(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        // The sheet is built for the first expense category of the list; front() requires that
        // list to be non-empty.
        const std::int32_t r = RubrikenListe(dm, kArtAusgabeRubrik, false, false, false, false).front().nr;
        const Blattzeitraum z = BlattzeitraumVon(alle());
        const auto l = ListeAufbauen(dm, RubrikenblattAbfrage(dm, r, z, false, false), Listenwahl{});
        return RubrikenblattFuss(dm, r, false, z, l.summen).saldo.einheiten();
    });
}
void BM_Kostenstellenblatt(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        const Blattzeitraum z = BlattzeitraumVon(alle());
        // Cost centre 0 is used for both the query and the footer.
        const auto l = ListeAufbauen(dm, KStellenblattAbfrage(dm, 0, z, false), Listenwahl{});
        return KStellenblattFuss(dm, 0, true, z, l.summen).saldo.einheiten();
    });
}
// Shared body of the three matrix benchmarks; the lambda captures art and monatlich by reference,
// which holds because messen runs it before matrix returns.
void matrix(benchmark::State& s, Matrixart art, bool monatlich) {
    messen(s, [&](const Datenspeicher& dm) {
        Matrixwahl w;
        w.art = art;
        w.zeitraum = alle();
        w.monatlich = monatlich;
        w.durchschnitt = true;
        return RubrikMatrix(dm, w).zeilen.size();
    });
}
void BM_MatrixKonto(benchmark::State& s) {
    matrix(s, Matrixart::Konto, true);
}
void BM_MatrixZeit120Monate(benchmark::State& s) {
    matrix(s, Matrixart::Zeit, true);
}
void BM_MatrixKostenstelle(benchmark::State& s) {
    matrix(s, Matrixart::Kostenstelle, true);
}
void BM_FaelligeBuchungen(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        // A window of 365 days on each side of the fixed date, from 15.12.2025 to 15.12.2027.
        return FaelligeBuchungen(dm, Heute() - 365, Heute() + 365).size();
    });
}

void BM_BudgetJahrMitMonatsrest(benchmark::State& s) {
    messen(s, [](const Datenspeicher& dm) {
        // The budget parameters are built in brace order from literals and the fixed today.
        return BudgetBerechnen(dm, {2026, 1, 12, 5000, Heute()}).zeilen.size();
    });
}

} // namespace

// Registers each benchmark for 100,000 and 1,000,000 bookings with times in milliseconds; the
// argument reaches bestand through state.range(0).
#define KONTORIX_AUSWERTUNG(b) BENCHMARK(b)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)
KONTORIX_AUSWERTUNG(BM_Gvr);
KONTORIX_AUSWERTUNG(BM_Kontostaende);
KONTORIX_AUSWERTUNG(BM_Gesamtentwicklung120Monate);
KONTORIX_AUSWERTUNG(BM_WasWaereWenn);
KONTORIX_AUSWERTUNG(BM_Buchungsuebersicht);
KONTORIX_AUSWERTUNG(BM_BuchungsuebersichtSortieren);
KONTORIX_AUSWERTUNG(BM_Kontenblatt);
KONTORIX_AUSWERTUNG(BM_Rubrikenblatt);
KONTORIX_AUSWERTUNG(BM_Kostenstellenblatt);
KONTORIX_AUSWERTUNG(BM_MatrixKonto);
KONTORIX_AUSWERTUNG(BM_MatrixZeit120Monate);
KONTORIX_AUSWERTUNG(BM_MatrixKostenstelle);
KONTORIX_AUSWERTUNG(BM_FaelligeBuchungen);
KONTORIX_AUSWERTUNG(BM_BudgetJahrMitMonatsrest);

BENCHMARK_MAIN();
