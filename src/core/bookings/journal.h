#pragma once
// The booking journal and the template window without their widgets: the three selection trees,
// the rows a selection lists, each cell's text, the order of every column, the footer, the button
// states and the printouts. The windows only show these values and forward the user's actions.

#include "basis/betrag.h"
#include "bookings/abfrage.h"
#include "data/datenspeicher.h"
#include "masterdata/stammberichte.h"
#include "printing/berichtslayout.h"
#include "printing/iprint.h"

#include <array>
#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <vector>

namespace kontorix {

// ---- Selection trees --------------------------------------------------------------------------

/// One node of a selection tree: a group (selector code 5000 and up) or an account or category.
struct Auswahlknoten {
    std::string text;
    std::int32_t nr = 0;
    std::int32_t eltern = -1; // position of the parent node; -1 for the root
    bool operator==(const Auswahlknoten&) const = default;
};

/// "Alle Konten" with "Bestandskonten" and "Sparkonten", each holding its accounts in list order.
std::vector<Auswahlknoten> JournalKontenbaum(const Datenspeicher& dm);
/// "Alle Rubriken" with income+expense, income (categories and their sub-categories), expense and
/// "Umbuchungen"; the labels are those of the master data.
std::vector<Auswahlknoten> JournalRubrikenbaum(const Datenspeicher& dm);
/// The node with that number; the first node (the root) when there is none.
std::size_t KnotenSuchen(const std::vector<Auswahlknoten>& baum, std::int32_t nr);
/// What a new booking takes from a selected node: the entry itself, the only entry below a group,
/// or 0 (a group with several or no entries).
std::int32_t KnotenVorbelegung(const std::vector<Auswahlknoten>& baum, std::size_t knoten);

/// The periods of the booking span seeded with today, newest first, with their tree.
struct Zeitraumauswahl {
    std::vector<MonatsDatenTyp> liste;
    std::vector<std::int32_t> eltern; // -1 for the root
};
Zeitraumauswahl JournalZeitraeume(const Datenspeicher& dm);

/// The journal's query: the period's dates, one account node and one category node, all else open.
abfragetyp JournalAbfrage(std::int32_t konto, std::int32_t rubrik, const MonatsDatenTyp& zeitraum);
/// Positions in `buchungen` of every booking the query matches, in list order.
std::vector<std::uint32_t> JournalZeilen(const Datenspeicher& dm, const abfragetyp& abfrage);

// ---- Columns ------------------------------------------------------------------------------------

inline constexpr int kJournalSpalten = 14;
enum JournalSpalte : int {
    kSpNr = 0,
    kSpBelegnr,
    kSpStorniert,
    kSpDatum,
    kSpArt,
    kSpText,
    kSpBrutto,
    kSpNetto,
    kSpSteuer,
    kSpSatz,
    kSpKonto1,
    kSpKonto2,
    kSpBemerkung,
    kSpKostenstelle,
};

/// What the cell texts depend on besides the booking, read once per rebuild.
struct JournalFormat {
    bool mwst = false;
    int nachkomma = 2;            // 0 when the file shows no decimals
    std::int32_t vorzeichen = -1; // `ausgabevorzeichen`
    bool kostenstellen = false;   // the last column is shown only then
};
JournalFormat JournalFormatVon(const Datenspeicher& dm);

std::string JournalKopf(const JournalFormat& f, int spalte);
/// A cell's text as the list shows it.
std::string JournalText(const Datenspeicher& dm, const JournalFormat& f, const buchungstyp& b, int spalte);
/// The amount a cell of columns 6 to 8 shows (sign as shown); nothing for other columns, and for
/// net and tax without VAT handling.
std::optional<Betragssumme> JournalBetrag(const JournalFormat& f, const buchungstyp& b, int spalte);
/// An amount as lists show money; a negative one gets three blanks (room for the sign's colour).
std::string JournalBetragText(const JournalFormat& f, Betragssumme wert);

/// The order of a column, ascending: below 0 when `a` comes first.
int JournalVergleichen(const Datenspeicher& dm, const JournalFormat& f, const buchungstyp& a,
                       const buchungstyp& b, int spalte);
/// Sorts positions in `buchungen` by a column; equal rows keep their order in both directions.
void JournalSortieren(const Datenspeicher& dm, const JournalFormat& f, std::vector<std::uint32_t>& positionen,
                      int spalte, bool absteigend);

/// One row inserted into or removed from a list of journal rows.
struct Zeilenaenderung {
    bool einfuegen = false; ///< false: the row at `zeile` goes
    std::size_t zeile = 0;
    std::uint32_t position = 0; ///< the booking's position, for an inserted row
};
/// Follows changes of `buchungen` in rows sorted as `JournalSortieren` sorts them: positions after a
/// change move along, a booking that left or no longer matches loses its row, one that came or now
/// matches gets its row at its sorted place. The row changes, in the order they were made, go to
/// `schritte`. False when the rows must be built anew (more than one booking changed, a move);
/// nothing is changed then.
bool JournalNachfuehren(const Datenspeicher& dm, const AbfragePruefer& pruefer, const JournalFormat& f,
                        int spalte, bool absteigend, std::span<const Aenderungsort> orte,
                        std::vector<std::uint32_t>& zeilen, std::vector<Zeilenaenderung>& schritte);

/// "N von M".
std::string JournalFusszeile(std::size_t angezeigt, std::size_t gesamt);

struct JournalKnoepfe {
    bool bearbeiten = false;
    bool loeschen = false;
    bool kopieren = false;
    bool operator==(const JournalKnoepfe&) const = default;
};
JournalKnoepfe JournalZustand(const Datenspeicher& dm, std::size_t ausgewaehlt);

/// The sample texts the default column widths are measured on; empty where a fixed width applies.
std::array<const char*, kJournalSpalten> JournalSpaltenmuster();

// ---- Printing -----------------------------------------------------------------------------------

/// The head lines of the printed journal (six columns each).
std::vector<std::string> JournalDruckkoepfe(const Datenspeicher& dm);
/// The lines of one booking, without the empty line that follows it.
std::vector<std::string> JournalDruckzeilen(const Datenspeicher& dm, const JournalFormat& f,
                                            const buchungstyp& b);

/// Which list prints its bookings in the journal's form: the journal itself, or the search window's
/// results (their own print settings slot, and the filter named below the title).
struct Journaldruckart {
    int slot = kSlotJournal;
    std::string titel = "Buchungsliste - Journal";
    std::string untertitel;
};

/// Bookings printed as the journal prints them: the lines of each under the journal's six columns,
/// an empty line after each. The list they come from says which bookings, in which order.
class TBuchungsdruck : public TTabellendruck {
public:
    void BerichtErstellen(Seitendrucker& p) final;

protected:
    using TTabellendruck::TTabellendruck;
    [[nodiscard]] virtual std::size_t Anzahl() const = 0;
    /// The booking printed `i`-th; none when it is no longer there.
    [[nodiscard]] virtual const buchungstyp* Satz(std::size_t i) const = 0;
};

/// "Buchungsliste - Journal": the listed bookings in the list's order.
class TJournalDruck final : public TBuchungsdruck {
public:
    TJournalDruck(const Datenspeicher& dm, std::vector<std::uint32_t> zeilen, Journaldruckart art = {})
        : TBuchungsdruck(dm, art.slot, std::move(art.titel), std::move(art.untertitel)),
          zeilen_(std::move(zeilen)) {}
    [[nodiscard]] std::vector<std::string> Koepfe() const override { return JournalDruckkoepfe(dm_); }

private:
    [[nodiscard]] std::size_t Anzahl() const override { return zeilen_.size(); }
    [[nodiscard]] const buchungstyp* Satz(std::size_t i) const override {
        return zeilen_[i] < dm_.buchungen.Anzahl() ? &dm_.buchungen[zeilen_[i]].daten : nullptr;
    }

    std::vector<std::uint32_t> zeilen_;
};

// ---- Templates ----------------------------------------------------------------------------------

inline constexpr int kVorlagenSpalten = 8;
extern const std::array<const char*, kVorlagenSpalten> kVorlagenKoepfe;
/// One row per template in list order: name, kind, amount, both paths, texts, cost centre.
std::vector<std::array<std::string, kVorlagenSpalten>> VorlagenZeilen(const Datenspeicher& dm);

struct VorlagenKnoepfe {
    bool neu = false, bearbeiten = false, kopieren = false, loeschen = false;
    bool nachOben = false, nachUnten = false, uebernehmen = false;
    std::string hinweis; // the limit message
    bool operator==(const VorlagenKnoepfe&) const = default;
};
/// Button states for the selected template (nothing: the root or no row).
VorlagenKnoepfe VorlagenZustand(const Datenspeicher& dm, std::optional<std::size_t> auswahl);

/// Moves a template one row up or down; the list keeps the rows' order. False at the edge.
bool VorlageVerschieben(Datenspeicher& dm, std::size_t pos, bool nachOben);

std::vector<std::string> VorlagenDruckzeilen(const Datenspeicher& dm, const buchungstyp& v);

/// "Vorlagen": three lines per template.
class TVorlagenDruck final : public TTabellendruck {
public:
    explicit TVorlagenDruck(const Datenspeicher& dm) : TTabellendruck(dm, kSlotVorlagen, "Vorlagen") {}
    void BerichtErstellen(Seitendrucker& p) override;
    [[nodiscard]] std::vector<std::string> Koepfe() const override;
};

} // namespace kontorix
