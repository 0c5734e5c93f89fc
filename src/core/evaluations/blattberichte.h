#pragma once
// What the booking overview, the four sheets and the three category matrices need beyond their
// tables: the selection trees of the sheets and the printed reports. The grouped lists print with
// their column heads on every page; a matrix wider than the page prints in bands, each repeating
// the label column.

#include "bookings/journal.h"
#include "evaluations/auswertungen.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace kontorix {

// ---- Selection trees --------------------------------------------------------------------------

/// The account sheet's accounts: kind 3, then kind 4, flat, "Name [Kontonr]"; one node
/// "Keine Konten vorhanden" (number 0) when there are none.
std::vector<Auswahlknoten> KontenblattBaum(const Datenspeicher& dm);
/// The category sheet's categories: income, then expense, each top-level category with its
/// sub-categories under it; one node "Keine Rubriken vorhanden" (number 0) when there are none.
std::vector<Auswahlknoten> RubrikenblattBaum(const Datenspeicher& dm);
/// The cost-centre sheet's choice: "Ohne Kostenstelle" (0), then every cost centre by name.
std::vector<Auswahlknoten> KStellenblattBaum(const Datenspeicher& dm);
/// The cost-centre matrix's choice: "Alle Kostenstellen" (5105) with every cost centre and
/// "Ohne K.-Stelle" (0).
std::vector<Auswahlknoten> KStellenMatrixBaum(const Datenspeicher& dm);

/// The text the window and the printout show for a category or cost centre of a tree node.
std::string BlattName(const std::vector<Auswahlknoten>& baum, std::int32_t nr);

// ---- Grouped lists as reports -----------------------------------------------------------------

/// A grouped list as it is printed: title, the lines under it, the columns in display order.
struct Blattbericht {
    std::string titel;
    /// Three-part lines under the title (left, centre, right), as the overview prints them.
    std::vector<std::array<std::string, 3>> zeilen;
    /// The four-column block of the sheets: label, value, caption, amount.
    std::vector<std::array<std::string, 4>> block;
    std::vector<int> spalten; // data columns, in display order, only those printed
    std::array<std::string, 11> koepfe;
};

/// The data columns a sheet prints, in the grouping's order: `verborgen` and, without VAT, the net,
/// tax and rate columns left out.
std::vector<int> Druckspalten(const Datenspeicher& dm, Gruppe g, int verborgen);

/// The list with its column heads repeated on every page; totals bold between rules as the window
/// draws them. `zeilen` must outlive the report.
class TBlattListenDruck final : public IPrint {
public:
    TBlattListenDruck(const Datenspeicher& dm, int slot, Blattbericht kopf, const Gridzeilen& zeilen)
        : dm_(dm), slot_(slot), k_(std::move(kopf)), zeilen_(zeilen) {}
    void BerichtErstellen(Seitendrucker& p) override;
    void SeitenKopf(Seitendrucker& p) override;

private:
    const Datenspeicher& dm_;
    int slot_;
    Blattbericht k_;
    const Gridzeilen& zeilen_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
};

/// The block of the account sheet: account, number, bank code and institute with the balances.
std::vector<std::array<std::string, 4>> KontenblattBlock(const Datenspeicher& dm, std::int32_t konto,
                                                         const Blattzeitraum& z, const Fusszeile& f);
/// The block of the category sheet.
std::vector<std::array<std::string, 4>> RubrikenblattBlock(const Datenspeicher& dm, std::int32_t rubrik,
                                                           const Blattzeitraum& z, const Fusszeile& f);
/// The block of the cost-centre sheet.
std::vector<std::array<std::string, 4>> KStellenblattBlock(const Datenspeicher& dm, const std::string& name,
                                                           const Blattzeitraum& z, const Fusszeile& f);

// ---- A sheet computed as its window shows it ----------------------------------------------------

enum class Blattart { Uebersicht, Konto, Rubrik, Kostenstelle };

/// The choices of the booking overview or of a sheet.
struct Blattwahl {
    Blattart art = Blattart::Uebersicht;
    std::int32_t auswahl =
        kAlleKonten; // overview: the account node; sheets: account, category or cost centre
    std::int32_t rubrik = kAlleRubriken; // overview: the category node
    MonatsDatenTyp zeitraum;             // overview: the period node
    Blattzeitraum blattzeitraum;         // sheets
    const buchungstyp* filter = nullptr; // overview "S&peziell": the saved filter
    bool storniert = false;
    bool direkteSteuer = false; // "nur &direkte Steuerbuchungen"
    bool brutto = true;         // "Bru&ttowerte anzeigen"
    Listenwahl liste;
};

struct Blatt {
    Gruppenliste liste;
    Fusszeile fuss;
    Blattbericht bericht; // what its printout shows above the list
};

/// The list, its footer and its printout's head, by the same functions the command line uses.
Blatt BlattBerechnen(const Datenspeicher& dm, const Blattwahl& w);
/// "Buchungsübersicht", "Kontenblatt", "Rubrikenblatt", "Kostenstellenblatt".
const char* BlattTitel(Blattart a);
/// The print and view settings slot of the window.
int BlattSlot(Blattart a);
/// The data column a sheet never shows (the account, the category or the cost centre), -1 for none.
int VerborgeneSpalte(Blattart a);

/// A sheet computed and printed in one: what the command line writes as PDF.
class TBlattDruck final : public IPrint {
public:
    TBlattDruck(const Datenspeicher& dm, const Blattwahl& w)
        : blatt_(BlattBerechnen(dm, w)), druck_(dm, BlattSlot(w.art), blatt_.bericht, blatt_.liste.zeilen) {}
    void BerichtErstellen(Seitendrucker& p) override { druck_.BerichtErstellen(p); }
    void SeitenKopf(Seitendrucker& p) override { druck_.SeitenKopf(p); }
    [[nodiscard]] const Blatt& Inhalt() const noexcept { return blatt_; }

private:
    Blatt blatt_;
    TBlattListenDruck druck_;
};

// ---- Matrices as reports ----------------------------------------------------------------------

inline constexpr const char* kMatrixTitel[] = {"Rubrik-Konto-Übersicht", "Rubrik-Zeit-Übersicht",
                                               "Rubrik-Kostenstelle-Übersicht"};

/// Widths of a matrix report: the label column as wide as `label` (at most the printable width),
/// the others an equal share of the rest, between `mindestens` and one and a half times that.
/// Returns the label width and the width of every other column.
std::pair<double, double> MatrixSpaltenbreiten(double druckbreite, double label, double mindestens,
                                               std::size_t spalten);
/// The amount columns of each band: as many as fit beside the label column, at least one.
std::vector<std::vector<std::size_t>> MatrixBaender(double druckbreite, double label, double spalte,
                                                    std::size_t spalten);

class TMatrixDruck final : public IPrint {
public:
    /// `knoten`: the selected node's name (account node; "Konto: " + it for the cost-centre matrix).
    TMatrixDruck(const Datenspeicher& dm, Matrixwahl wahl, std::string knoten)
        : dm_(dm), w_(std::move(wahl)), knoten_(std::move(knoten)) {}
    void BerichtErstellen(Seitendrucker& p) override;
    void SeitenKopf(Seitendrucker& p) override;
    /// The number of bands of the last layout.
    [[nodiscard]] std::size_t Baender() const noexcept { return baender_; }

private:
    const Datenspeicher& dm_;
    Matrixwahl w_;
    std::string knoten_;
    druckereinstellungtyp e_;
    std::vector<Berichtsspalte> spalten_;
    bool titel_ = false;
    std::size_t baender_ = 0;
};

} // namespace kontorix
