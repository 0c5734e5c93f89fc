#pragma once
// The import list window ("Importierte Buchungen") without its widgets: its columns, the text and
// the order of every cell, and its printout. The window only shows these values.

#include "bookings/journal.h"
#include "exchange/textimport.h"
#include "printing/iprint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {

inline constexpr int kImportSpalten = 13;
inline constexpr const char* kImportlisteAbschnitt = "ImportListe";

/// The captions; "Betrag" in place of "Brutto" without VAT handling.
std::vector<std::string> ImportlistenKoepfe(const Datenspeicher& dm);
/// Net and tax only with VAT handling, the cost centre only when the file has cost centres.
bool ImportspalteSichtbar(const Datenspeicher& dm, int spalte);
/// A cell's text: the placeholder number (at least four digits), "Neu" (or "ohne Rubrik" for a line
/// that waits for the user's category), then as the journal shows it.
std::string ImportlistenText(const Datenspeicher& dm, const JournalFormat& f, const buchungstyp& b,
                             int spalte);
/// The amount of the gross, net and tax columns (for colour and alignment); nothing elsewhere.
std::optional<Betragssumme> ImportlistenBetrag(const JournalFormat& f, const buchungstyp& b, int spalte);
/// Sorts positions of the list by a column; equal rows keep their order.
void ImportlisteSortieren(const Datenspeicher& dm, const ImportListe& liste,
                          std::vector<std::uint32_t>& positionen, int spalte, bool absteigend);
/// The sample texts the default column widths are measured on.
std::array<const char*, kImportSpalten> ImportSpaltenmuster();

/// "Importierte Buchungen": three lines per entry in the order given (print settings slot 5).
class TImportlistenDruck final : public TBuchungsdruck {
public:
    TImportlistenDruck(const Datenspeicher& dm, const ImportListe& liste,
                       std::vector<std::uint32_t> positionen)
        : TBuchungsdruck(dm, kSlotImportliste, "Importierte Buchungen"), liste_(liste),
          positionen_(std::move(positionen)) {}
    [[nodiscard]] std::vector<std::string> Koepfe() const override;

private:
    [[nodiscard]] std::size_t Anzahl() const override { return positionen_.size(); }
    // The placeholder number stands where a booking's number would.
    [[nodiscard]] const buchungstyp* Satz(std::size_t i) const override {
        return positionen_[i] < liste_.Anzahl() ? &liste_[positionen_[i]].satz : nullptr;
    }

    const ImportListe& liste_;
    std::vector<std::uint32_t> positionen_;
};

} // namespace kontorix
