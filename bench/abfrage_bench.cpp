// The filter match of the journal and of every evaluation: AbfragePruefer::TrifftZu over all
// bookings of a generated household of a million bookings. The file is generated once into the
// temp folder (deterministic, shared with the file benchmarks) and loaded once per run.

#include "bookings/abfrage.h"
#include "bookings/zeitraeume.h"
#include "data/dateiformat.h"
#include "shell/beispieldaten.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace kontorix;

namespace {

constexpr std::int64_t kBuchungen = 1000000;

const Datenspeicher& bestand() {
    static Datenspeicher* dm = [] {
        const auto pfad = std::filesystem::temp_directory_path() /
                          ("kontorix-bench-" + std::to_string(kBuchungen) + ".zkx");
        auto* d = new Datenspeicher;
        if (!std::filesystem::exists(pfad)) {
            GeneratorOptionen o;
            o.buchungen = kBuchungen;
            o.saat = 1;
            DatenbestandErzeugen(*d, o);
            DateiSpeichern(*d, pfad.string());
        }
        StilleRueckfragen fragen;
        DateiLaden(*d, pfad.string(), false, fragen);
        return d;
    }();
    return *dm;
}

/// The queries the windows build most: everything (journal over the whole period), one year of
/// current-account expenses without cancelled ones, and a text pattern with an amount range.
abfragetyp abfrage(std::int64_t art) {
    abfragetyp a;
    AbfrageInitialisieren(a);
    switch (art) {
    case 0:
        a.KontoCodes = {kAlleKonten};
        a.RubrikCodes = {kAlleRubriken};
        break;
    case 1:
        a.DatumVon = Datum(1, 1, 2024);
        a.DatumBis = Datum(31, 12, 2024);
        a.KontoCodes = {kAlleBestandskonten};
        a.RubrikCodes = {kAusgabeRubriken};
        a.StornoArt = 2;
        break;
    default:
        a.KontoCodes = {kAlleKonten};
        a.RubrikCodes = {kEinnahmeUndAusgabeRubriken, kUmbuchungen};
        a.TextMuster = "Super*";
        a.BetragVon = "10";
        a.BetragBis = "100";
        break;
    }
    return a;
}

void BM_AbfrageTrifftZu(benchmark::State& state) {
    const Datenspeicher& dm = bestand();
    const abfragetyp a = abfrage(state.range(0));
    std::int64_t treffer = 0;
    for (auto _ : state) {
        const AbfragePruefer pruefer(dm, a);
        treffer = 0;
        for (const TBuchungObject& b : dm.buchungen)
            treffer += pruefer.TrifftZu(b.daten) ? 1 : 0;
        benchmark::DoNotOptimize(treffer);
    }
    state.counters["buchungen"] = static_cast<double>(dm.buchungen.Anzahl());
    state.counters["treffer"] = static_cast<double>(treffer);
}

} // namespace

BENCHMARK(BM_AbfrageTrifftZu)
    ->ArgName("abfrage")
    ->Arg(0)
    ->Arg(1)
    ->Arg(2)
    ->Unit(benchmark::kMillisecond)
    ->MinTime(2.0);

BENCHMARK_MAIN();
