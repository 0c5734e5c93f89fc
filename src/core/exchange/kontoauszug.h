#pragma once
// Bank statements as banks hand them out: CSV exports in the layouts of the German banks, CAMT.053
// and MT940. Reading only turns the file into statement lines; what becomes of them in the data
// file (duplicates, categories, the booking records) is `kontoauszug_import.h`.

#include "basis/betrag.h"
#include "basis/datum.h"

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// A statement file larger than this is refused before it is read: a month of a household account is
/// a few kilobytes, a decade some megabytes.
inline constexpr std::size_t kAuszugHoechstBytes = 64u * 1024u * 1024u;

/// "Die Datei ist größer als 64 MB und wird nicht als Kontoauszug gelesen."
std::string AuszugZuGrossMeldung();
/// Reads a file of at most `grenze` bytes. A larger one is not read: its size on disk decides before
/// the first byte, and what a pipe or a growing file delivers is not read past the limit; `zuGross`
/// is then set and `bytes` left empty. False when the file cannot be read.
bool BegrenztEinlesen(const std::string& pfad, std::size_t grenze, std::string& bytes, bool& zuGross);

enum class Auszugsformat { Csv, Camt053, Mt940 };
enum class Kodierung { Utf8, Utf8Bom, Windows1252, Iso88591 };

/// "CSV", "CAMT.053", "MT940".
const char* FormatName(Auszugsformat f);
/// "UTF-8", "UTF-8 mit BOM", "Windows-1252", "ISO-8859-1".
const char* KodierungName(Kodierung k);

/// One line of a statement: a movement on the statement's account.
struct Auszugszeile {
    std::size_t zeile = 0; // line of the file (CSV, MT940) or number of the entry (CAMT.053)
    TDatum datum = 0;      // booking day; 0 when the bank gave none (pending lines)
    TDatum valuta = 0;     // value day, 0 when none
    Betrag betrag;         // signed as the account sees it: below 0 leaves the account
    std::string waehrung;
    std::string gegenname; // counterparty
    std::string gegeniban;
    std::string zweck;          // the full purpose
    std::string buchungsart;    // the bank's kind of movement ("Lastschrift", "SEPA-Überweisung", ...)
    std::string referenz;       // the bank's own reference of the line, empty when it gives none
    std::string sepaReferenzen; // the SEPA references the purpose carried ("EREF+... MREF+..."), not
                                // part of the purpose
    bool vorgemerkt = false;    // pending, not yet booked by the bank
};

/// A line of the file that is no booking (balances, totals, unreadable rows), and why.
struct Auszugshinweis {
    std::size_t zeile = 0;
    std::string grund;
};

/// A balance the bank states: at the end of `datum` the account held `betrag`.
struct Auszugssaldo {
    TDatum datum = 0;
    Betrag betrag;
    bool operator==(const Auszugssaldo&) const = default;
};

struct Kontoauszug {
    Auszugsformat format = Auszugsformat::Csv;
    std::string beschreibung; // what was detected, in one German line
    std::string kontoIban;    // the statement's own account when the file names it
    std::vector<Auszugszeile> zeilen;
    std::vector<Auszugshinweis> hinweise;
    /// The balances the file states: before its first statement and after its last (of several
    /// statements in one file, the earliest opening and the latest closing).
    std::optional<Auszugssaldo> anfangssaldo;
    std::optional<Auszugssaldo> endsaldo;
};

/// Takes a balance the file states into the statement: an opening one counts when it is the earliest
/// so far, a closing one when it is the latest (a later statement of the same day wins).
void SaldoMerken(Kontoauszug& a, const Auszugssaldo& s, bool ende);

/// The outcome of reading: `fehler` holds a German sentence when the file cannot be read at all.
struct AuszugGelesen {
    Kontoauszug auszug;
    std::string fehler;
    [[nodiscard]] bool ok() const { return fehler.empty(); }
};

// ---- Text -------------------------------------------------------------------------------------

/// UTF-8 (with or without BOM) when the bytes are valid UTF-8; otherwise Windows-1252 when a byte of
/// 0x80 to 0x9F occurs (printable there, control codes in ISO-8859-1), else ISO-8859-1.
Kodierung KodierungErkennen(std::string_view bytes);
/// The bytes as UTF-8 text.
std::string AuszugText(std::string_view bytes);

/// Which of the three formats the bytes hold: XML is CAMT.053 (its reader refuses other XML with
/// what it is), SWIFT fields at line starts (":20:", ":25:", ":61:", ...) are MT940, anything else
/// is tried as CSV.
Auszugsformat FormatErkennen(std::string_view bytes);

// ---- CSV layouts ------------------------------------------------------------------------------

/// The statement fields a CSV column can hold.
enum class Spaltenfeld {
    Datum,       // booking day
    Valuta,      // value day
    Betrag,      // signed amount
    Soll,        // debit amount
    Haben,       // credit amount
    Kennzeichen, // "S" / "H" beside an unsigned amount
    Waehrung,
    Name,           // counterparty
    NameZahler,     // counterparty of incoming money where the bank has two name columns
    NameEmpfaenger, // counterparty of outgoing money
    Iban,           // counterparty's account
    Zweck,          // purpose (several columns may hold parts of it)
    Buchungsart,
    Status, // booked or pending
    Anzahl
};
inline constexpr std::size_t kSpaltenfelder = static_cast<std::size_t>(Spaltenfeld::Anzahl);

/// The German name of a field, as the import list and the command line show it ("Buchungstag", ...).
const char* SpaltenfeldName(Spaltenfeld f);
/// The key a field has in a remembered mapping ("datum", "betrag", ...).
const char* SpaltenfeldSchluessel(Spaltenfeld f);

/// How a CSV export is laid out: what detection found and what the user may correct before reading.
struct CsvLayout {
    std::string bank; // name of the recognised layout ("Sparkasse (CSV-CAMT)"), empty when unknown
    Kodierung kodierung = Kodierung::Utf8;
    char trenner = ';';
    std::size_t kopfzeile = 0;                 // line of the file with the column names (from 1)
    std::vector<std::string> kopf;             // the column names as they stand
    std::array<int, kSpaltenfelder> spalten{}; // column (from 0) of each field, -1 when absent;
                                               // Zweck: its first column
    std::vector<int> zweck;                    // every purpose column in order

    CsvLayout() { spalten.fill(-1); }
    [[nodiscard]] int spalte(Spaltenfeld f) const { return spalten[static_cast<std::size_t>(f)]; }
    void setzen(Spaltenfeld f, int spalte);
    /// True when a date and an amount (signed, debit/credit or with a marker) are mapped.
    [[nodiscard]] bool vollstaendig() const;
    /// The key under which the user's corrections are remembered: the layout's name, else a
    /// fingerprint of the column names.
    [[nodiscard]] std::string schluessel() const;
    /// "Buchungstag=Buchungstag; Betrag=Betrag (EUR); ..." for messages.
    [[nodiscard]] std::string beschreibung() const;
};

/// Finds separator, header line and column mapping. Nothing (and `fehler` set) when no line of the
/// first ones names a date and an amount column.
std::optional<CsvLayout> CsvLayoutErkennen(std::string_view bytes, std::string* fehler = nullptr);

/// The mapping as text for the settings file ("datum=Buchungstag|betrag=Betrag|..."), by column
/// names so that it survives a bank adding a column.
std::string LayoutZuordnungText(const CsvLayout& l);
/// Applies a remembered mapping to a detected layout (same header); false when a named column is
/// missing, and the layout then stays as it was.
bool LayoutZuordnungAnwenden(CsvLayout& l, std::string_view text);

/// Reads the statement lines with a layout (detected, corrected or remembered).
Kontoauszug CsvAuszugLesen(std::string_view bytes, const CsvLayout& layout);

// ---- Other formats and the whole file ---------------------------------------------------------

AuszugGelesen Camt053Lesen(std::string_view bytes);
AuszugGelesen Mt940Lesen(std::string_view bytes);

/// Detects the format and reads the file; a CSV file with `layout` is read with it instead of a
/// detected one.
AuszugGelesen KontoauszugLesen(std::string_view bytes, const CsvLayout* layout = nullptr);

// ---- Shared helpers of the readers ------------------------------------------------------------

/// Without blanks and control characters at either end.
std::string_view AuszugTrimmen(std::string_view s);
/// Every run of blanks and line breaks as one blank, none at the ends: how a purpose spread over
/// lines or fields reads as one text.
std::string AuszugEinzeilig(std::string_view s);

/// An amount in the fixed notation of CAMT.053 ("1234.56", `dezimal` '.') or MT940 ("1234,56",
/// `dezimal` ','): digits, at most one decimal separator, no sign, no thousands. Such a file never
/// groups thousands, so "1.500" there is one and a half. More than two decimals that are not zero
/// are refused (`grund` says why), as is what is not in that notation.
std::optional<Betrag> FormatBetragLesen(std::string_view text, char dezimal, std::string* grund = nullptr);

/// A purpose or a counterparty longer than this is cut there, with a note: a bank's purpose is a few
/// hundred characters at most, and a longer one is a broken or hostile file.
inline constexpr std::size_t kAuszugTextHoechstlaenge = 2000;

/// A purpose with SEPA keys ("EREF+4711 MREF+M-1 SVWZ+Miete Mai") split into the purpose itself
/// ("Miete Mai": the text after SVWZ+ and any text before the first key) and the references (the
/// other keys with their values, "EREF+4711 MREF+M-1"; "NOTPROVIDED" left out). A text without
/// such keys is the purpose as it is.
std::string SepaZweck(std::string_view text, std::string* referenzen = nullptr);

/// The checks every reader's lines pass at the end: a line with a zero amount or in a currency other
/// than euro is no booking (a note says why), SEPA references leave the purpose (`SepaZweck`), an
/// overlong purpose or name is cut (with a note).
/// The notes are then in the order of the file.
void AuszugZeilenPruefen(Kontoauszug& a);

/// An amount as banks write it, read by the one reader of the text import (`ImportBetragLesen`,
/// which also says why it refuses one). Nothing when it is not unambiguous.
std::optional<Betrag> AuszugBetragLesen(std::string_view text);
/// "31.01.2024", "31.01.24", "2024-01-31" (a time after it is ignored). Nothing when unreadable.
std::optional<TDatum> AuszugDatumLesen(std::string_view text);

} // namespace kontorix
