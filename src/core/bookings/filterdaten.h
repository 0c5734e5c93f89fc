#pragma once
// Stored filters without their windows: the rows of the filter list and its buttons, the name rule,
// the fields of the filter dialog read from and checked back into a record, and the printouts of the
// filter list and of the search window's bookings.

#include "bookings/abfrage.h"
#include "data/datenspeicher.h"
#include "masterdata/stammberichte.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// The list holds at most this many filters.
inline constexpr std::size_t kFilterGrenze = 999;
inline constexpr const char* kFilterGrenzMeldung = "Keine weiteren Filter möglich";
/// The search window's ad-hoc entry; never stored.
inline constexpr const char* kSuchEintrag = "[Buchungen suchen]";

// ---- Filter list ------------------------------------------------------------------------------

inline constexpr int kFilterSpalten = 10;
extern const std::array<const char*, kFilterSpalten> kFilterKoepfe;
/// The cells of one filter's row.
std::array<std::string, kFilterSpalten> FilterZeile(const buchungstyp& f);

struct FilterKnoepfe {
    bool neu = false, bearbeiten = false, loeschen = false, nachOben = false, nachUnten = false;
    std::string hinweis; // the limit message
    bool operator==(const FilterKnoepfe&) const = default;
};
/// Button states for the selected filter (nothing: the root).
FilterKnoepfe FilterZustand(const Datenspeicher& dm, std::optional<std::size_t> auswahl);

/// Moves a filter one place up or down; one undoable step. False at the edge.
bool FilterVerschieben(Datenspeicher& dm, std::size_t pos, bool nachOben);

/// Whether `name` is taken, ignoring letter case, by another filter than `nr` (0: a new one);
/// with `suchEintragReserviert` the search entry's name counts as taken too.
bool FilterNameVergeben(const Datenspeicher& dm, std::string_view name, std::int32_t nr,
                        bool suchEintragReserviert);

/// The search window's entry: a new filter with the reserved number and its name.
buchungstyp SuchFilter();

// ---- Filter dialog ------------------------------------------------------------------------------

/// The fields of the filter dialog as the user sees them.
struct Filterformular {
    std::string name;
    int zeitraumart = 0;  // 0..5 as stored
    TDatum monat = 0;     // "Monat wählen": a day of the chosen month
    int jahr = 0;         // "Jahr wählen"
    std::string von, bis; // "freier Zeitraum" as date texts
    int kontenart = 0;    // 0 all, 1 current, 2 savings, 3 free choice
    int rubrikenart = 0;  // 0 all, 1 income, 2 expense, 3 free choice
    bool umbuchungen = false;
    std::vector<std::int32_t> gewaehlt; // ticked accounts and categories
    std::string text, bemerkung;
    std::string betragVon, betragBis; // amount texts as typed (decimal comma, dots allowed)
    std::string nrVon, nrBis;         // booking numbers; empty = open
    std::string belegVon, belegBis;
    int storno = 0; // 0 either, 1 only cancelled, 2 only uncancelled
    bool operator==(const Filterformular&) const = default;
};

/// What the dialog shows for a record: free-range dates of other kinds show today; the amounts with
/// the file's decimals and thousands dots; booking numbers zero-padded to four digits, empty for 0.
Filterformular FilterformularVon(const Datenspeicher& dm, const buchungstyp& f);

/// A refused entry: the message and the field to focus.
struct FilterFehler {
    enum class Feld { Name, Von, BetragVon, BetragBis, NrVon, NrBis };
    std::string meldung;
    Feld feld = Feld::Name;
    bool operator==(const FilterFehler&) const = default;
};
/// Checks the fields and stores them into `f` (in the dialog's order; the fields before a refusal
/// are stored even then): name, period, account and category sets with the ticked ids, texts,
/// booking numbers (swapped when "bis" is below "von"), amounts (empty "von" 0,00, empty or zero
/// "bis" the open end; swapped when reversed), vouchers, cancelled state.
std::optional<FilterFehler> FilterformularUebernehmen(const Datenspeicher& dm, const Filterformular& e,
                                                      buchungstyp& f);

/// The label beside the period group for the kinds that name no date of their own.
std::string FilterZeitraumHinweis(const Datenspeicher& dm, int zeitraumart);

// ---- Printing -------------------------------------------------------------------------------------

/// "Filter": two lines per filter.
class TFilterDruck final : public TTabellendruck {
public:
    explicit TFilterDruck(const Datenspeicher& dm) : TTabellendruck(dm, kSlotFilter, "Filter") {}
    void BerichtErstellen(Seitendrucker& p) override;
    [[nodiscard]] std::vector<std::string> Koepfe() const override;
};
std::vector<std::string> FilterDruckzeilen(const buchungstyp& f);

/// The bookings a stored filter selects, by name (ignoring case), in list order; nothing when no
/// filter has that name.
std::optional<std::vector<std::uint32_t>> FilterBuchungen(const Datenspeicher& dm, std::string_view name);
/// The stored filter of that name (ignoring case).
const buchungstyp* FilterNachName(const Datenspeicher& dm, std::string_view name);

} // namespace kontorix
