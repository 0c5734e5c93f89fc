#pragma once
// The printed income/expense overview: the grid of the window as a report for the print preview
// and the PDF export. The values come from `GvrTabelle`.

#include "evaluations/auswertungen.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <cstdint>
#include <string>
#include <vector>

namespace kontorix {

inline constexpr const char* kGvrTitel = "Einnahmen-Ausgaben-Übersicht";

/// A table cell as a printed report shows it (number format); a "|" would split the row and
/// becomes a slash.
std::string Druckzelle(const Datenspeicher& dm, const Zelle& z);

/// The label of an account-tree node: "Alle Konten", "Bestandskonten", "Sparkonten" or the account's name.
std::string KontenauswahlName(const Datenspeicher& dm, std::int32_t auswahl);

/// Column widths of the report over `druckbreite`: the label column as wide as the widest of a sixth
/// of the width and the bold-measured `breiteFett` labels, each plus `rand`, at most the whole width;
/// the five amount columns share the rest, each at least `mindestBetrag`. Whole units.
std::vector<double> GvrSpaltenbreiten(double druckbreite, double breiteFett, double rand,
                                      double mindestBetrag);

/// Title, the line of account node, period and currency, then the grid with the heads on every page;
/// the summary rows bold behind an empty ruled row, "Gesamt real" framed.
class TGvrDruck final : public IPrint {
public:
    /// `kontenname` empty: the label of the node `auswahl`.
    TGvrDruck(const Datenspeicher& dm, std::int32_t auswahl, MonatsDatenTyp zeitraum,
              std::string kontenname = {});
    void BerichtErstellen(Seitendrucker& p) override;
    void SeitenKopf(Seitendrucker& p) override;

private:
    const Datenspeicher& dm_;
    std::int32_t auswahl_;
    MonatsDatenTyp zeitraum_;
    std::string kontenname_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
};

} // namespace kontorix
