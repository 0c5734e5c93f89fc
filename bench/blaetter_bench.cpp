// Opening the booking overview, the four sheets and the three category matrices on a generated
// household with VAT (as `kontorix-cli generate --bookings N --vat` makes it) of 100,000 and
// 1,000,000 bookings: the window built, its trees and its whole list or table computed, and one
// screen painted. Offscreen; wall-clock times of the user interface thread.

#include "gui/evaluations/gridmodell.h"
#include "gui/evaluations/listenblatt.h"
#include "gui/evaluations/rubrikmatrix.h"
#include "shell/beispieldaten.h"

#include <QPixmap>
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

using namespace kontorix;
using namespace kontorix::gui;

namespace {

Datenspeicher& bestand(std::int64_t n) {
    static std::map<std::int64_t, std::unique_ptr<Datenspeicher>> bestaende;
    auto& dm = bestaende[n];
    if (!dm) {
        bestaende.clear(); // one large store at a time
        auto& neu = bestaende[n];
        neu = std::make_unique<Datenspeicher>();
        GeneratorOptionen o;
        o.buchungen = n;
        o.mwst = true;
        DatenbestandErzeugen(*neu, o);
        neu->EinstellungsSlotsAuffuellen(26);
        return *neu;
    }
    return *dm;
}

template <class W, class A> void Oeffnen(benchmark::State& state, A art) {
    Datenspeicher& dm = bestand(state.range(0));
    int zeilen = 0;
    for (auto _ : state) {
        auto w = std::make_unique<W>(dm, art);
        w->resize(1200, 800);
        w->show();
        w->Aktualisieren();
        QPixmap bild = w->grab();
        benchmark::DoNotOptimize(bild);
        // Closing the window (freeing its rows) is not part of opening it.
        state.PauseTiming();
        zeilen = w->Modell()->rowCount();
        w.reset();
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = zeilen;
}

#define BLATT(name, W, art)                                                                                  \
    void name(benchmark::State& s) {                                                                         \
        Oeffnen<W>(s, art);                                                                                  \
    }                                                                                                        \
    BENCHMARK(name)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(5)

BLATT(Buchungsuebersicht, ListenblattFenster, Blattfenster::Uebersicht);
BLATT(Kontenblatt, ListenblattFenster, Blattfenster::Konto);
BLATT(Rubrikenblatt, ListenblattFenster, Blattfenster::Rubrik);
BLATT(Kostenstellenblatt, ListenblattFenster, Blattfenster::Kostenstelle);
BLATT(RubrikKonto, RubrikMatrixFenster, Matrixfenster::Konto);
BLATT(RubrikZeit, RubrikMatrixFenster, Matrixfenster::Zeit);
BLATT(RubrikKostenstelle, RubrikMatrixFenster, Matrixfenster::Kostenstelle);

} // namespace
