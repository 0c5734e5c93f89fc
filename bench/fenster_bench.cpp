// Opening every window of the page control on a generated household with VAT (as
// `kontorix-cli generate --bookings N --vat` makes it), through the factories the main window uses:
// the window built, its lists computed and one screen painted ("öffnen"), and shown again after a
// change elsewhere, which refreshes it ("wieder"). First the time the main window takes to open the
// file, the load included. Offscreen, wall-clock times of the user interface thread, medians.
//
//   kontorix_fenster_bench [--runs K] [BUCHUNGEN ...]     (default: 3 runs, 100000 1000000)

#include "data/dateiformat.h"
#include "data/datenspeicher.h"
#include "gui/app/hauptfenster.h"
#include "gui/app/startoptionen.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/shell/datenfenster.h"
#include "shell/beispieldaten.h"

#include <QAction>
#include <QApplication>
#include <QElapsedTimer>
#include <QPixmap>
#include <QTemporaryDir>
#include <QVBoxLayout>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace kontorix;
using namespace kontorix::gui;

namespace {

// Sorts a copy and takes the middle value, or the mean of the two middle values for an even count:
// {3, 1, 4, 2} sorts to 1, 2, 3, 4, m = 2, result (2 + 3) / 2 = 2.5; the callers pass only
// non-empty lists.
double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    const std::size_t m = v.size() / 2;
    return v.size() % 2 ? v[m] : (v[m - 1] + v[m]) / 2;
}

// Elapsed nanoseconds as milliseconds, e.g. 2,500,000 ns gives 2.5.
double ms(const QElapsedTimer& t) {
    return static_cast<double>(t.nsecsElapsed()) / 1e6;
}

// Labels in the order of the Datenfenster values, indexed by the enum's value; the static_assert
// stops the build when the table and kAnzahlDatenfenster differ in length.
const char* name(Datenfenster f) {
    static const char* const namen[] = {
        "Kontenplan",        "Vorlagen",        "Filter",         "Kostenstellen",      "Textbausteine",
        "Mehrwertsteuer",    "Journal",         "Suchen",         "Fällige Buchungen",  "Terminbuchungen",
        "Regelmäßige",       "Einnahmen/Ausg.", "Kontenabgleich", "Gesamtentwicklung",  "Was wäre wenn",
        "Buchungsübersicht", "Kontenblatt",     "Rubrikenblatt",  "Kostenstellenblatt", "Rubrik x Konto",
        "Rubrik x Zeit",     "Rubrik x KSt.",
    };
    static_assert(std::size(namen) == kAnzahlDatenfenster);
    return namen[static_cast<std::size_t>(f)];
}

// Saves a generated household with VAT into a temporary folder that is removed when the function
// returns, then opens it once per run through the main window and times every window of the
// register in that run.
void messen(std::int64_t buchungen, int laeufe) {
    QTemporaryDir ordner;
    const QString datei = ordner.filePath(QStringLiteral("haushalt.zkx"));
    {
        Datenspeicher dm;
        GeneratorOptionen o;
        o.buchungen = buchungen;
        o.mwst = true;
        DatenbestandErzeugen(dm, o);
        // A file that cannot be written ends the program with exit code 1, since every timing
        // below needs it.
        if (!DateiSpeichern(dm, datei.toStdString()).erfolg) {
            std::fprintf(stderr, "Datei kann nicht geschrieben werden: %s\n", qPrintable(datei));
            std::exit(1);
        }
    }
    // The arguments are parsed as the application's command line would be: a settings file inside
    // the temporary folder and the data file to open.
    const Befehlszeile b = BefehlszeileLesen(
        {QStringLiteral("--settings"), ordner.filePath(QStringLiteral("bench.ini")), datei});

    std::vector<double> oeffnen;
    std::vector<std::vector<double>> erst(kAnzahlDatenfenster), wieder(kAnzahlDatenfenster);
    for (int lauf = 0; lauf < laeufe; ++lauf) {
        QElapsedTimer t;
        t.start();
        auto w = std::make_unique<Hauptfenster>(b.optionen);
        w->GemeinsameDialogeErzeugen();
        w->show();
        QCoreApplication::processEvents();
        QCoreApplication::processEvents();
        oeffnen.push_back(ms(t));
        // Checked after the time is taken; a main window without an open file ends the program.
        if (!w->DateiOffen()) {
            std::fprintf(stderr, "Die Datei wurde nicht geöffnet.\n");
            std::exit(1);
        }
        for (const Fensterbeschreibung* beschreibung : w->Register().Alle()) {
            const Fensterbeschreibung& e = *beschreibung;
            const Fensterfabrik& fabrik = e.fabrik;
            // Entries without a factory are skipped, so their rows stay empty and are left out of
            // the printed table.
            if (!fabrik) continue;
            // Each window gets a fresh 1200×800 panel; the layout makes the window a child of the
            // panel, so both go when the loop body ends.
            QWidget panel;
            panel.resize(1200, 800);
            auto* layout = new QVBoxLayout(&panel);
            Hauptfenster* haupt = w.get();
            FensterKontext k{&panel,
                             w->Aktion(QString::fromLatin1(e.befehl.name)),
                             &w->Dateimenue(),
                             &w->Daten(),
                             &w->Dok(),
                             &w->Einstellungsdatei(),
                             {},
                             {}};
            // haupt stays valid for the whole inner loop, because w is reset only after it.
            k.buchungsdialog = [haupt]() -> BuchungsDialog& { return haupt->Buchungsdialog(); };
            k.startassistentVerbergen = [] {};
            t.restart();
            QWidget* fenster = fabrik(k);
            layout->addWidget(fenster);
            panel.show();
            QCoreApplication::processEvents();
            QPixmap bild = panel.grab();
            // The first time covers the factory, the layout, one event pass and one full grab of
            // the panel.
            erst[static_cast<std::size_t>(e.fenster)].push_back(ms(t));
            // Only windows that implement IDatenfenster get a refresh timing; the others leave
            // their wieder list empty and print a single column.
            if (auto* df = dynamic_cast<IDatenfenster*>(fenster)) {
                t.restart();
                df->Aktualisieren();
                QCoreApplication::processEvents();
                bild = panel.grab();
                wieder[static_cast<std::size_t>(e.fenster)].push_back(ms(t));
            }
        }
        w.reset();
        QCoreApplication::processEvents();
    }

    std::printf("\n%lld Buchungen, Median von %d Läufen (ms)\n", static_cast<long long>(buchungen), laeufe);
    std::printf("  %-22s %10.0f\n", "Datei öffnen (Hauptf.)", median(oeffnen));
    std::printf("  %-22s %10s %10s\n", "Fenster", "öffnen", "wieder");
    for (std::size_t i = 0; i < kAnzahlDatenfenster; ++i) {
        const auto f = static_cast<Datenfenster>(i);
        if (erst[i].empty()) continue;
        std::printf("  %-22s %10.1f", name(f), median(erst[i]));
        if (!wieder[i].empty()) std::printf(" %10.1f", median(wieder[i]));
        std::printf("\n");
    }
    std::fflush(stdout);
}

} // namespace

// setenv with overwrite 0 keeps a platform already set in the environment, and it must run before
// QApplication is created.
int main(int argc, char** argv) {
    ::setenv("QT_QPA_PLATFORM", "offscreen", 0);
    QApplication app(argc, argv);
    int laeufe = 3;
    std::vector<std::int64_t> groessen;
    for (int i = 1; i < argc; ++i) {
        const std::string a = argv[i];
        // --runs takes the next argument, at least 1 (a non-number gives 0 and so 1); every other
        // argument is a booking count read by atoll.
        if (a == "--runs" && i + 1 < argc)
            laeufe = std::max(1, std::atoi(argv[++i]));
        else
            groessen.push_back(std::atoll(argv[i]));
    }
    // Without sizes on the command line, both 100,000 and 1,000,000 bookings are measured.
    if (groessen.empty()) groessen = {100000, 1000000};
    for (std::int64_t n : groessen)
        messen(n, laeufe);
    return 0;
}
