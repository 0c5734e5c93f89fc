#pragma once
// One request per report: the kind, what it selects, its period and its options, read once from the
// options `kontorix-cli report` and `kontorix FILE --pdf` share, and built by one function into the
// rows the windows show (what the command line writes as CSV, JSON or text) or into the printout.
// The front ends only collect the options and write the result; none of them reads an option itself.

#include "evaluations/auswertungen.h"
#include "evaluations/blattberichte.h"
#include "printing/iprint.h"

#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

enum class Berichtsart {
    Gvr,
    Kontostaende,
    Gesamtentwicklung,
    WasWaereWenn,
    Uebersicht,
    Kontenblatt,
    Rubrikenblatt,
    Kostenstellenblatt,
    MatrixKonto,
    MatrixZeit,
    MatrixKostenstelle,
    Regelmaessig,
    Faellig,
    // printed only
    Termin,
    Kontenplan,
    Journal,
    Filter,
    Vorlagen,
};

/// The kind's name on the command line: "gvr", "balances", ..., "templates".
std::string_view BerichtsartName(Berichtsart a);
std::optional<Berichtsart> BerichtsartAusName(std::string_view name);
/// Whether the kind has rows (`kontorix-cli report`); every kind has a printout.
bool HatZeilen(Berichtsart a);
/// The booking overview, the sheets and the category matrices: the kinds with the list options.
bool IstListenbericht(Berichtsart a);
/// The names of the kinds with rows, or of every kind, joined by ", ".
std::string BerichtsartenListe(bool nurMitZeilen);

/// How a report option is written: with a value ("--accounts GIRO") or alone ("--yearly").
enum class Optionsform { Wert, Schalter };
/// Every option of the reports, in the order the help names them.
struct Berichtsoptionsname {
    std::string_view name;
    Optionsform form;
    bool nurListen = false; // taken only by the overview, the sheets and the matrices
};
const std::vector<Berichtsoptionsname>& BerichtsoptionsNamen();
/// The form of a report option; nothing for a name no report takes.
std::optional<Optionsform> BerichtsoptionForm(std::string_view name);

/// One option as given: its name and its value (empty for a switch).
struct Berichtsoption {
    std::string name;
    std::string wert;
};

struct Berichtsauftrag {
    Berichtsart art = Berichtsart::Gvr;
    /// `--period`; the overview's period node and a sheet's period (unless `--from`/`--to` give one).
    MonatsDatenTyp zeitraum;
    std::int32_t auswahl = kAlleKonten; // `--accounts` of the evaluations

    // balances
    std::string stichtag; // as the date field holds it
    Kontenanzeige anzeige = Kontenanzeige::Alle;
    bool zwischensummen = true;
    bool gesamtsummen = true;
    // development and what-if
    bool monatlich = true;
    bool saldo = false;
    bool diagramm = false;
    Variante variante = Variante::Alle;
    int vergangen = 1, monate = 1;

    Blattwahl blatt;                // the overview and the sheets
    Matrixwahl matrix;              // the category matrices
    std::optional<TDatum> von, bis; // the due list's range; not given: the range the file keeps
};

/// Reads the options of `art` into a request. Options other kinds take are ignored; a value that
/// names nothing of the file, cannot be read or is missing gives nothing and a one-line German
/// message in `fehler`.
std::optional<Berichtsauftrag> BerichtsauftragLesen(const Datenspeicher& dm, std::string_view art,
                                                    const std::vector<Berichtsoption>& optionen,
                                                    std::string& fehler);

/// The rows of the report as its window shows them, one table for each part (a list and its
/// footer, a table and its chart); amounts as values. Kinds without rows give none. A table that
/// cannot be built says why in its `meldung`.
std::vector<Auswertungstabelle> BerichtZeilen(const Datenspeicher& dm, const Berichtsauftrag& a);

/// The printout of the report as its window prints it; nothing and a German message in `fehler`
/// when it cannot be built.
std::unique_ptr<IPrint> BerichtDruck(const Datenspeicher& dm, const Berichtsauftrag& a, std::string& fehler);

} // namespace kontorix
