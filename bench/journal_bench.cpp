// The journal on a generated household of 100,000 bookings over ten years: opening the window
// (trees, query and rows), a refresh, a sort by amount and drawing one screen of rows. The window
// runs on Qt's offscreen platform; the figures are wall-clock times of the user interface thread.

#include "bookings/buchungsoperationen.h"
#include "bookings/journal.h"
#include "data/dokument.h"
#include "gui/bookings/buchungsliste.h"
#include "gui/bookings/journalmodell.h"
#include "shell/beispieldaten.h"

#include <QApplication>
#include <QPixmap>
#include <QTableView>
#include <benchmark/benchmark.h>

using namespace kontorix;
using namespace kontorix::gui;

namespace {

Datenspeicher& bestand() {
    static Datenspeicher* dm = [] {
        auto* d = new Datenspeicher;
        GeneratorOptionen o;
        o.buchungen = 100000;
        o.saat = 1;
        DatenbestandErzeugen(*d, o);
        d->EinstellungsSlotsAuffuellen(26);
        return d;
    }();
    return *dm;
}

void JournalOeffnen(benchmark::State& state) {
    Datenspeicher& dm = bestand();
    int zeilen = 0;
    for (auto _ : state) {
        BuchungslisteFenster w(dm);
        zeilen = w.Modell()->rowCount();
    }
    state.counters["Zeilen"] = zeilen;
}
BENCHMARK(JournalOeffnen)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void JournalAktualisieren(benchmark::State& state) {
    BuchungslisteFenster w(bestand());
    for (auto _ : state)
        w.Aktualisieren();
}
BENCHMARK(JournalAktualisieren)->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5);

void JournalNachBetragSortieren(benchmark::State& state) {
    BuchungslisteFenster w(bestand());
    w.BuchgListViewColumnClick(kSpNr);
    for (auto _ : state)
        w.BuchgListViewColumnClick(kSpBrutto); // ascending and descending in turn
}
BENCHMARK(JournalNachBetragSortieren)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

void JournalNachKontoSortieren(benchmark::State& state) {
    BuchungslisteFenster w(bestand());
    for (auto _ : state)
        w.BuchgListViewColumnClick(kSpKonto2);
}
BENCHMARK(JournalNachKontoSortieren)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

void JournalNachTextSortieren(benchmark::State& state) {
    BuchungslisteFenster w(bestand());
    for (auto _ : state)
        w.BuchgListViewColumnClick(kSpText);
}
BENCHMARK(JournalNachTextSortieren)->Unit(benchmark::kMillisecond)->Iterations(4)->Repetitions(5);

// One screen of rows painted: only these cells are formatted.
void JournalBildschirmZeichnen(benchmark::State& state) {
    BuchungslisteFenster w(bestand());
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    for (auto _ : state) {
        QPixmap bild = w.BuchgListView()->viewport()->grab();
        benchmark::DoNotOptimize(bild);
    }
}
BENCHMARK(JournalBildschirmZeichnen)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

// A booking posted into the open document: from the dialog's OK (the store's append and the change
// event) to its row painted. The journal moves rows instead of building the 100,000 anew; undo
// takes the row out the same way.
void JournalNeueBuchungBisZurZeile(benchmark::State& state) {
    static Dokument* dok = [] {
        auto* d = new Dokument;
        {
            const Datenspeicher::Neuaufbau neu(d->Daten());
            GeneratorOptionen o;
            o.buchungen = 100000;
            o.saat = 1;
            DatenbestandErzeugen(d->Daten(), o);
            d->Daten().EinstellungsSlotsAuffuellen(26);
        }
        d->Neuaufbau();
        return d;
    }();
    Datenspeicher& dm = dok->Daten();
    BuchungslisteFenster w(dm);
    dm.BeobachterHinzufuegen([&w](const Aenderungsereignis& e) {
        if (!w.AenderungUebernehmen(e)) w.Aktualisieren();
    });
    w.resize(1200, 800);
    w.show();
    QApplication::processEvents();
    buchungstyp b = dm.buchungen[dm.buchungen.Anzahl() / 2].daten;
    const std::size_t aufbau = static_cast<std::size_t>(w.Modell()->rowCount());
    for (auto _ : state) {
        BuchungAnfuegen(dm, b);
        QPixmap bild = w.BuchgListView()->viewport()->grab();
        benchmark::DoNotOptimize(bild);
        state.PauseTiming();
        dok->Rueckgaengig();
        state.ResumeTiming();
    }
    state.counters["Zeilen"] = static_cast<double>(aufbau);
}
BENCHMARK(JournalNeueBuchungBisZurZeile)->Unit(benchmark::kMillisecond)->Iterations(10)->Repetitions(5);

} // namespace
