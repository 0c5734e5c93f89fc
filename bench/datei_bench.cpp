// Load and save of generated households, and the memory the loaded store takes per booking.
// Files are generated once into the temp folder (deterministic) and reused by later runs.

#include "basis/grossspeicher.h"
#include "data/dateiformat.h"
#include "shell/beispieldaten.h"

#include <benchmark/benchmark.h>

#include <filesystem>
#include <malloc.h>

using namespace kontorix;

namespace {

std::string testdatei(std::int64_t buchungen) {
    const auto pfad =
        std::filesystem::temp_directory_path() / ("kontorix-bench-" + std::to_string(buchungen) + ".zkx");
    if (!std::filesystem::exists(pfad)) {
        Datenspeicher dm;
        GeneratorOptionen o;
        o.buchungen = buchungen;
        o.saat = 1;
        DatenbestandErzeugen(dm, o);
        DateiSpeichern(dm, pfad.string());
    }
    return pfad.string();
}

void BM_DateiLaden(benchmark::State& state) {
    const std::string pfad = testdatei(state.range(0));
    StilleRueckfragen fragen;
    Datenspeicher dm;
    for (auto _ : state) {
        const int r = DateiLaden(dm, pfad, false, fragen);
        if (r != kGeladen) state.SkipWithError("nicht geladen");
        benchmark::DoNotOptimize(dm.buchungen.Anzahl());
    }
    state.counters["buchungen"] = static_cast<double>(dm.buchungen.Anzahl());
    state.counters["MB"] = static_cast<double>(std::filesystem::file_size(pfad)) / 1e6;
}

void BM_DateiSpeichern(benchmark::State& state) {
    const std::string pfad = testdatei(state.range(0));
    StilleRueckfragen fragen;
    Datenspeicher dm;
    DateiLaden(dm, pfad, false, fragen);
    const std::string ziel = pfad + ".gespeichert.zkx";
    for (auto _ : state) {
        if (!DateiSpeichern(dm, ziel).erfolg) state.SkipWithError("nicht gespeichert");
    }
    std::filesystem::remove(ziel);
}

// Heap bytes the store holds after a load, per booking (all lists, indexes and suggestion lists).
void BM_SpeicherJeBuchung(benchmark::State& state) {
    const std::string pfad = testdatei(state.range(0));
    StilleRueckfragen fragen;
    double jeBuchung = 0;
    for (auto _ : state) {
        malloc_trim(0);
        const auto vorher = mallinfo2().uordblks + mallinfo2().hblkhd + GrossBelegt();
        {
            Datenspeicher dm;
            DateiLaden(dm, pfad, false, fragen);
            benchmark::DoNotOptimize(
                dm.buchungen.Position(1)); // the look-up index is part of the loaded store
            const auto nachher = mallinfo2().uordblks + mallinfo2().hblkhd + GrossBelegt();
            jeBuchung = static_cast<double>(nachher - vorher) / static_cast<double>(dm.buchungen.Anzahl());
        }
    }
    state.counters["bytes_je_buchung"] = jeBuchung;
}

} // namespace

BENCHMARK(BM_DateiLaden)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_DateiSpeichern)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->MinTime(2.0);
BENCHMARK(BM_SpeicherJeBuchung)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1);

BENCHMARK_MAIN();
