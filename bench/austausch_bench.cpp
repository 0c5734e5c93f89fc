// Text export and import of a generated household of 100,000 bookings.

#include "basis/datum.h"
#include "exchange/textexport.h"
#include "exchange/textimport.h"
#include "shell/beispieldaten.h"

#include <benchmark/benchmark.h>

#include <filesystem>

using namespace kontorix;

namespace {

// Builds the 100,000-booking household with seed 1 on the first call and hands the same store to
// every later call; the inner static keeps it alive for the whole run, so both benchmarks measure
// the same data.
const Datenspeicher& haushalt() {
    static const Datenspeicher& dm = []() -> const Datenspeicher& {
        static Datenspeicher d;
        GeneratorOptionen o;
        o.buchungen = 100000;
        o.saat = 1;
        DatenbestandErzeugen(d, o);
        return d;
    }();
    return dm;
}

// Each iteration writes the whole store, with a header and ';' as separator, into the same temp
// file, so later iterations overwrite it; a failed write marks the run as an error.
void BM_Export(benchmark::State& state) {
    const Datenspeicher& dm = haushalt();
    const std::string pfad = (std::filesystem::temp_directory_path() / "kontorix-bench-export.csv").string();
    for (auto _ : state)
        if (!ExportSchreiben(dm, pfad, ExportAbfrage(), true, ";")) state.SkipWithError("nicht geschrieben");
    state.counters["zeilen"] = static_cast<double>(dm.buchungen.Anzahl());
}
BENCHMARK(BM_Export)->Unit(benchmark::kMillisecond);

// Reading every line into the import list and posting all of it into the same chart.
void BM_Import(benchmark::State& state) {
    // Fixes the date Heute reports for this benchmark; it is released again with std::nullopt at
    // the end.
    HeuteFestlegen(*DatumAusTagen(1, 1, 2030));
    const Datenspeicher& quelle = haushalt();
    // The text is exported once, before timing, so only the reading and the posting are measured.
    const std::string csv = ExportText(quelle, ExportAbfrage(), true, ";");
    Datenspeicher dm;
    GeneratorOptionen o;
    o.buchungen = 0;
    o.saat = 1;
    DatenbestandErzeugen(dm, o);
    ImportOptionen io;
    io.felder = {"Datum",       "Betrag",      "", "",        "",        "Buchungstext",
                 "Bemerkungen", "Belegnummer", "", "Konto 1", "Konto 2", "Kostenstelle",
                 "storniert"};
    io.negativAusgaben = false;
    io.bearbeiten = false;
    StilleRueckfragen fragen;
    std::size_t gebucht = 0;
    for (auto _ : state) {
        // Emptying the bookings is left out of the time, and each iteration then imports into an
        // empty booking list.
        state.PauseTiming();
        dm.buchungen.Leeren();
        state.ResumeTiming();
        ImportListe liste;
        ImportLesenAusSpeicher(dm, csv, io, liste);
        gebucht = ImportAlleBuchen(dm, fragen, liste).buchungen;
    }
    state.counters["gebucht"] = static_cast<double>(gebucht);
    HeuteFestlegen(std::nullopt);
}
BENCHMARK(BM_Import)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
