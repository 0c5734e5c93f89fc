// Opening the income/expense overview, the balance list, the development and the what-if window on
// a generated household of 100,000 and 1,000,000 bookings with VAT: building the trees, computing the
// table, filling the view and drawing the window once. The windows run on Qt's offscreen platform.

#include "gui/evaluations/einnahmen_ausgaben.h"
#include "gui/evaluations/gesamtentwicklung.h"
#include "gui/evaluations/kontoabgleich.h"
#include "gui/evaluations/was_waere_wenn.h"
#include "shell/beispieldaten.h"

#include <QApplication>
#include <QPixmap>
#include <benchmark/benchmark.h>
#include <map>
#include <memory>

using namespace kontorix;
using namespace kontorix::gui;

namespace {

Datenspeicher& bestand(std::int64_t buchungen) {
    static std::map<std::int64_t, std::unique_ptr<Datenspeicher>> vorrat;
    auto& dm = vorrat[buchungen];
    if (!dm) {
        dm = std::make_unique<Datenspeicher>();
        GeneratorOptionen o;
        o.buchungen = buchungen;
        o.mwst = true;
        DatenbestandErzeugen(*dm, o);
        dm->EinstellungsSlotsAuffuellen(26);
    }
    return *dm;
}

template <class T> void Oeffnen(benchmark::State& state) {
    Datenspeicher& dm = bestand(state.range(0));
    for (auto _ : state) {
        T w(dm);
        w.resize(1100, 700);
        w.show();
        QApplication::processEvents();
        benchmark::DoNotOptimize(w.grab());
    }
}
BENCHMARK(Oeffnen<EinnahmenAusgabenFenster>)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(Oeffnen<KontoabgleichFenster>)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(Oeffnen<GesamtentwicklungFenster>)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);
BENCHMARK(Oeffnen<WasWaereWennFenster>)
    ->Arg(100000)
    ->Arg(1000000)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1)
    ->Repetitions(5);

} // namespace
