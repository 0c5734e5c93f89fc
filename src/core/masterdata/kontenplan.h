#pragma once
// The chart of accounts as its window shows it: the rows in tree order under the four groups, the
// buttons and footer the selection allows, new entries and their entry dialog, storing, moving
// within a parent, and the printed chart.

#include "basis/datum.h"
#include "data/datenspeicher.h"
#include "data/rueckfragen.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/stammlisten.h"

#include <array>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {

/// The window offers no further entry once the tree holds this many rows (group rows included).
inline constexpr std::size_t kKontenplanGrenze = 3000;
inline constexpr const char* kKontenplanGrenzmeldung = "Keine weiteren Konten möglich";

/// The columns of the chart: "Name", "Abkürzung", "Anfangsstand", "Kontonr.", "BLZ", "Institut", "Inhaber".
inline constexpr std::size_t kKontenplanSpalten = 7;
inline constexpr std::array<const char*, kKontenplanSpalten> kKontenplanKoepfe = {
    "Name", "Abkürzung", "Anfangsstand", "Kontonr.", "BLZ", "Institut", "Inhaber"};

/// The four groups in the order of the tree, by kind: income, expense, current and savings accounts.
inline constexpr std::array<std::int32_t, 4> kKontenplanGruppen = {1, 2, 3, 4};

struct KontenplanZeile {
    int ebene = 0;                     ///< 0 group, 1 top-level entry, 2 sub-category
    std::int32_t art = 0;              ///< the group's kind (1..4)
    std::int32_t nr = 0;               ///< the entry's number; 0 for a group row
    std::optional<std::size_t> eltern; ///< row of the parent in the same vector; nothing for a group
    std::array<std::string, kKontenplanSpalten> spalten;
    bool operator==(const KontenplanZeile&) const = default;
};

/// Every row in tree order: each group, its top-level entries in list order, each followed by its
/// sub-categories in list order. An entry whose parent is missing stands at the top of its group,
/// so that nothing in the file goes unseen. Account rows show the opening balance with the file's
/// decimals.
std::vector<KontenplanZeile> KontenplanZeilen(const Datenspeicher& dm);

/// The row of the entry `nr`, or nothing.
std::optional<std::size_t> KontenplanZeileVon(const std::vector<KontenplanZeile>& zeilen, std::int32_t nr);

struct KontenplanZustand {
    bool neu = false;
    bool bearbeiten = false;
    bool loeschen = false;
    bool nachOben = false;
    bool nachUnten = false;
    bool organisieren = false;
    VerwendungsFusszeile fusszeile;
    std::string hinweis; ///< the limit message while "Neu" is disabled by it
};
/// Buttons and footer for the selected row (nothing selected: everything off).
KontenplanZustand KontenplanZustandBerechnen(const Datenspeicher& dm,
                                             const std::vector<KontenplanZeile>& zeilen,
                                             std::optional<std::size_t> auswahl);

/// What "Neu" creates on the selected row: the kind of its group, the selected entry as the parent
/// when it is a top-level entry, the default name ("neue Rubrik", "neues Bestandskonto", ...), a new
/// number and yesterday as the last reconciliation. Not yet in the list. Nothing when "Neu" is not
/// allowed there or no number is left.
std::optional<kontotyp> KontoNeu(Datenspeicher& dm, const std::vector<KontenplanZeile>& zeilen,
                                 std::size_t auswahl);

/// How the shared entry dialog is set up for an account or category.
struct KontoDialog {
    std::string titel;       ///< "Kontodaten" or "Rubrikendaten"
    bool kontoPanel = false; ///< bank code, account number, opening balance, institute, holder, date
    std::string ort;         ///< the group caption, for a sub-category " \  " and the parent's name
    std::string hinweis;     ///< "Dieses Konto ist ein Systemkonto." for a system entry
    std::string waehrung;    ///< label beside the opening balance
};
KontoDialog KontoDialogFuer(const Datenspeicher& dm, const kontotyp& k);

/// What the entry dialog returns for an account or category.
struct KontoEingabe {
    std::string name;
    std::string abkuerzung;
    std::string blz;
    std::string kontonr;
    std::string institut;
    std::string inhaber;
    std::string anfangsstand; ///< as typed; empty counts as 0
    TDatum abgleichdatum = 0;
};
/// The values of an entry as the dialog shows them first.
KontoEingabe KontoEingabeVon(const Datenspeicher& dm, const kontotyp& k);
/// The opening balance as the dialog's field shows it: fixed decimals, no thousands separator.
std::string AnfangsstandText(double wert, int dezimalstellen);

/// The checks of "OK": name, abbreviation (unique over the chart, ignoring case), and for an account
/// a readable opening balance within the field's range.
std::optional<Eingabefehler> KontoPruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                          const kontotyp& k, const KontoEingabe& e);
/// Checks and stores: the entry at `pos`, or `neu` appended to the list. A refused input is reported
/// through `fragen` and its field returned; nothing is stored then.
std::optional<EintragFeld> KontoSpeichern(Datenspeicher& dm, IRueckfragen& fragen,
                                          std::optional<std::size_t> pos, const kontotyp& neu,
                                          const KontoEingabe& e);

/// Moves the entry before its previous or after its next sibling and rebuilds the list in tree order.
/// False when there is no such sibling.
bool KontoVerschieben(Datenspeicher& dm, std::int32_t nr, bool nachOben);

/// The printed chart "Konten und Rubriken".
struct KontenplanBericht {
    std::string einnahmen; ///< heading of the left category table
    std::string ausgaben;  ///< heading of the right one
    /// "Name|Abk.||Name|Abk.": income categories on the left, expense categories on the right.
    std::vector<std::string> rubriken;
    struct Kontogruppe {
        std::string ueberschrift; ///< "Bestandskonten", "Sparkonten"
        /// Two rows per account: "Abk.|BLZ|Institut", then "Name|Kontonr.|Inhaber".
        std::vector<std::string> zeilen;
    };
    std::vector<Kontogruppe> konten; ///< groups without accounts are left out
};
KontenplanBericht KontenplanBerichtErstellen(const Datenspeicher& dm);

/// The printed cost centres and text blocks: one "Name|Abk." row per entry.
struct Listenbericht {
    std::string titel;
    std::string koepfe;
    std::string leer; ///< printed instead of rows when the list is empty
    std::vector<std::string> zeilen;
};
Listenbericht KostenstellenBericht(const Datenspeicher& dm);
Listenbericht TextbausteinBericht(const Datenspeicher& dm);

} // namespace kontorix
