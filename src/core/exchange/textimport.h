#pragma once
// Text import: bookings from a delimited text file whose first line names the fields.
// Lines become booking records in an import list; what cannot be resolved goes to the caller
// (the GUI opens the booking dialog, the command line drops and reports it). Posting from the list
// goes through the journal's and the scheduled bookings' insert operations.

#include "basis/betrag.h"
#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

inline constexpr const char* kImportNichtGefunden = "Importdatei nicht gefunden. Einlesen nicht möglich.";
inline constexpr const char* kImportFehler = "Fehler beim Importieren der Daten!";
inline constexpr const char* kImportLeer = "Es wurden keine Buchungen importiert.";
inline constexpr const char* kImportKeineFelder =
    "Es wurden keine Datenfelder zum Importieren gewählt.\rSoll trotzdem importiert werdem?";
inline constexpr std::int32_t kImportNrBasis = 20000;
inline constexpr std::size_t kImportHoechstFelder = 255;
/// A data line with more fields than this is unclear: no header can name them, and keeping them
/// all would take memory many times the file's size.
inline constexpr std::size_t kImportHoechstZeilenfelder = 1024;

/// Which header name is assigned to which booking field; empty = not assigned.
struct importDatentyp {
    std::string datum;
    std::string betrag;
    std::string netto;
    std::string reserve1; // never read
    std::string mwstsatz;
    std::string buchungstext;
    std::string bemerkung;
    std::string belegnr;
    std::string reserve2; // never read
    std::string konto1;
    std::string konto2;
    std::string kostenstelle;
    /// Not offered by the dialog: lets the command line bring an export back whole ("true"/"false").
    std::string storniert;

    /// True when none of the booking fields is assigned.
    [[nodiscard]] bool leer() const;
};

/// Why the bytes cannot be read as text at all (UTF-16 or UTF-32); empty when they can.
std::string ImportKodierungsfehler(std::string_view bytes);

/// The file's bytes as UTF-8 text: UTF-8 with or without a byte-order mark as it is, anything else
/// read as Windows-1252.
std::string ImportTextDekodieren(std::string_view bytes);

/// The field names of the first line: trimmed, in order, up to the first empty one, at most 255.
/// Nothing when the file does not exist or has no first line. Quoted names are understood.
std::optional<std::vector<std::string>> ImportKopfLesen(const std::string& datei, char trenner);
std::optional<std::vector<std::string>> ImportKopfAusText(std::string_view text, char trenner);

/// The n-th field (from 1) of one line, untrimmed; empty when the line has fewer fields. A field in
/// double quotes may hold the separator and doubled quotes.
std::string ImportFeld(std::string_view zeile, char trenner, int n);

/// An amount read from a bank file or a text import, or why it was refused (German, to follow the
/// quoted text: "hat mehr als zwei Nachkommastellen").
struct ImportBetrag {
    std::optional<Betrag> betrag;
    std::string grund;
};

/// The one reader of amounts for bank statements and the text import. Accepted: blanks (also the
/// no-break space) and apostrophes inside, a currency ("EUR", "€") before or behind, one sign in
/// front ("+", "-") or a "-" behind, thousands separators in groups of three ("1.234,56",
/// "1,234.56", "1.234.567"); a comma, or a lone full stop with one or two digits behind it, separates
/// the cents, a lone full stop with three digits behind groups thousands ("1.500" is 1.500,00).
/// Refused, never guessed: more than two decimals that are not zero ("0,015"), a lone comma with
/// three digits behind ("1,500": thousands or decimals?), doubled signs or separators ("+-5",
/// "1..2"), letters ("1e4"), amounts beyond the field limit. A zero amount is read; whether it may
/// be booked is the caller's rule.
ImportBetrag ImportBetragLesen(std::string_view text);

/// `ImportBetragLesen` as a text with two decimals ("1234,56"); nothing when refused.
std::optional<std::string> ImportBetragText(std::string_view text);

/// Why a line is unclear; `konto2`, `betrag` and `datum` name the fields the dialog marks red.
struct ImportUnklar {
    bool konto2 = false;
    bool betrag = false;
    bool datum = false;
    std::string grund; // one German sentence for lists and the command line
};

/// The answer to an unclear line: keep the (edited) record or drop it; "Alle Ignorieren" drops
/// every later unclear line without asking.
struct ImportEntscheidung {
    bool speichern = false;
    bool alleIgnorieren = false;
};
using ImportBearbeiter = std::function<ImportEntscheidung(buchungstyp& satz, const ImportUnklar& grund)>;

struct ImportOptionen {
    importDatentyp felder;
    std::int32_t vorgabeKonto1 = 0; // "Vorgabe für Konto &1"
    bool bearbeiten = true;         // "&bearbeiten" (else "&ignorieren")
    bool kopfzeile = true;          // the first line names the fields (always so)
    char trenner = ';';
    bool negativAusgaben = true;    // "neg. Werte sind Ausgaben"
    std::int32_t ausgabeRubrik = 0; // the default expense category
    /// Without a user to ask: a line whose account 2 is not found takes `ausgabeRubrik` when it
    /// counts as negative and `einnahmeRubrik` otherwise, instead of being unclear.
    bool ersatzRubriken = false;
    std::int32_t einnahmeRubrik = 0;
    /// Told every 1000 lines how many of the file's lines were read; false stops the reading.
    std::function<bool(std::size_t gelesen, std::size_t gesamt)> fortschritt;
};

/// One entry of the import list: the record (its number a placeholder 20000 + data line) and the
/// line of the file where it began.
struct ImportEintrag {
    buchungstyp satz;
    std::size_t zeile = 0;
    /// A bank statement's line: its amount as the bank wrote it (negative: a debit) and the
    /// statement's account. The record has to stay on that side of the account.
    std::optional<Betrag> bankbetrag;
    std::int32_t bankkonto = 0;
    /// A line without a category waits in the list until the user picks one; it is never posted so.
    [[nodiscard]] bool OhneRubrik() const { return satz.konto2 == 0; }
};

/// The import list ("Importierte Buchungen"), kept in the order of the placeholder numbers.
class ImportListe {
public:
    void Hinzufuegen(ImportEintrag e);
    void Entfernen(std::size_t pos);
    void Leeren() { eintraege_.clear(); }
    /// Keeps only the entries without a category, in their order.
    void NurOhneRubrikBehalten() {
        std::erase_if(eintraege_, [](const ImportEintrag& e) { return !e.OhneRubrik(); });
    }
    void Reservieren(std::size_t n) { eintraege_.reserve(n); }
    [[nodiscard]] std::size_t Anzahl() const { return eintraege_.size(); }
    [[nodiscard]] bool Leer() const { return eintraege_.empty(); }
    ImportEintrag& operator[](std::size_t pos) { return eintraege_[pos]; }
    const ImportEintrag& operator[](std::size_t pos) const { return eintraege_[pos]; }
    auto begin() const { return eintraege_.begin(); }
    auto end() const { return eintraege_.end(); }

private:
    std::vector<ImportEintrag> eintraege_;
};

/// A line that did not reach the list, with its line in the file and the reason.
struct ImportVerworfen {
    std::size_t zeile = 0;
    std::string grund;
};

struct ImportErgebnis {
    bool erfolg = false;      // false: the file does not exist or cannot be read
    std::size_t zeilen = 0;   // data lines read
    bool abgebrochen = false; // the progress callback stopped the reading
    std::vector<ImportVerworfen> verworfen;
};

/// Reads every data line of the file into `liste`. A missing file is reported
/// ("Importdatei nicht gefunden. Einlesen nicht möglich.") and gives no success. Unclear lines go to
/// `bearbeiter` while `o.bearbeiten` holds; otherwise (or without a `bearbeiter`) they are dropped
/// and listed in the result.
ImportErgebnis ImportLesen(Datenspeicher& dm, const std::string& datei, const ImportOptionen& o,
                           ImportListe& liste, IRueckfragen& fragen, const ImportBearbeiter& bearbeiter = {});
/// The same for file contents already in memory.
ImportErgebnis ImportLesenAusSpeicher(Datenspeicher& dm, std::string_view bytes, const ImportOptionen& o,
                                      ImportListe& liste, const ImportBearbeiter& bearbeiter = {});

/// The first expense category of the chart (list order), 0 when there is none.
std::int32_t ErsteAusgabeRubrik(const Datenspeicher& dm);

/// Posts one entry: dated today or earlier through the journal's insert, later as a scheduled
/// booking; asks first while the confirmation "Buchung" is on; expands text blocks while
/// "Textbaustein" is on and `textbausteine` is true (a bank's texts are posted as the bank wrote
/// them). True when it was posted; else `grund` (when given) says why. Running out of memory is not
/// a refusal of the entry: `std::bad_alloc` passes to the caller.
bool ImportBuchen(Datenspeicher& dm, IRueckfragen& fragen, const buchungstyp& eintrag,
                  std::string* grund = nullptr, bool textbausteine = true);

struct ImportGebucht {
    std::size_t buchungen = 0;
    std::size_t terminbuchungen = 0;
    std::size_t abgelehnt = 0;
    std::size_t offen = 0; // without a category, left in the list
};
/// "Alle A&usführen": every entry in list order; the list is emptied, declined entries included,
/// but for the entries without a category, which stay for the user to choose one (`offen`).
/// Running out of memory takes back what this call posted and passes `std::bad_alloc` on with the
/// list as it was: an import is taken whole or not at all.
ImportGebucht ImportAlleBuchen(Datenspeicher& dm, IRueckfragen& fragen, ImportListe& liste);

} // namespace kontorix
