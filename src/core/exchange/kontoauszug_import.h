#pragma once
// From statement lines to bookings: the line already in the file is recognised and skipped, the
// category is proposed from earlier bookings and from the user's keyword rules, and the record is
// built as the booking dialog would build it. What the user may correct in the import dialog (the
// mapping of a CSV export, the rules) is remembered in the settings file.

#include "data/datenspeicher.h"
#include "data/inidatei.h"
#include "data/rueckfragen.h"
#include "exchange/kontoauszug.h"

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// Sections of the settings file.
inline constexpr const char* kAuszugRegelAbschnitt = "Kontoauszug Regeln";
inline constexpr const char* kAuszugZuordnungAbschnitt = "Kontoauszug Zuordnungen";

/// The bytes of a statement file as the window and the command line read it: a file beyond
/// kAuszugHoechstBytes is refused by its size before a byte of it is read, and one that cannot be
/// read or is in no encoding the import knows is refused with the reason. `fehler` empty on success.
struct AuszugDatei {
    std::string bytes;
    std::string fehler;
};
AuszugDatei AuszugDateiLesen(const std::string& pfad);

/// A statement read from its bytes: a CSV export in its detected layout, with the mapping the user
/// corrected for that bank applied from `ini` (when given); CAMT.053 and MT940 as they are.
struct AuszugGeoeffnet {
    AuszugGelesen gelesen;
    std::optional<CsvLayout> layout; // a CSV export's layout
    bool gemerkteZuordnung = false;  // the remembered mapping was applied
    bool ohneAufbau = false;         // a CSV file in no layout of a bank: `gelesen.fehler` says why
};
AuszugGeoeffnet AuszugOeffnen(std::string_view bytes, const IniDatei* ini);

/// "A line whose counterparty or purpose contains the keyword goes to this category."
struct Kategorieregel {
    std::string stichwort;
    std::string rubrik; // abbreviation or path, as `KontoNachPfad` reads it
    bool operator==(const Kategorieregel&) const = default;
};

/// The rules in the order of the settings file (one line "Stichwort=Rubrik" each).
std::vector<Kategorieregel> KategorieregelnLesen(const IniDatei& ini);
void KategorieregelnSchreiben(IniDatei& ini, const std::vector<Kategorieregel>& regeln);

/// Applies the mapping remembered for this layout's bank (or header); false when there is none or
/// it no longer fits the file, and the layout then stays as detected.
bool GemerkteZuordnungAnwenden(const IniDatei& ini, CsvLayout& layout);
/// Remembers the (corrected) mapping under the layout's key.
void ZuordnungMerken(IniDatei& ini, const CsvLayout& layout);

/// The account whose account number field holds this IBAN or account number (blanks ignored), or 0.
std::int32_t KontoNachIban(const Datenspeicher& dm, std::string_view iban);

enum class Postenstatus {
    Neu,        // to be posted
    Doppelt,    // already in the file
    Vorgemerkt, // pending at the bank, left out unless asked for
    OhneRubrik, // no category found: the user has to choose one
};

enum class Rubrikquelle { Keine, FruehereBuchung, Regel, Ersatz };

struct AuszugPosten {
    Auszugszeile zeile;
    buchungstyp satz; // the record as it would be posted (number: a placeholder 20000 + position)
    Postenstatus status = Postenstatus::Neu;
    Rubrikquelle quelle = Rubrikquelle::Keine;
    std::string grund; // why it is skipped, or where its category comes from (German)
};

struct AuszugOptionen {
    std::int32_t konto = 0;   // the account the statement belongs to
    bool vorgemerkte = false; // take pending lines as well
    bool ersatzRubriken = false;
    std::int32_t einnahmeRubrik = 0; // for what no earlier booking and no rule decides
    std::int32_t ausgabeRubrik = 0;
    std::vector<Kategorieregel> regeln;
    /// Called now and then with the lines worked and their number; false stops and leaves nothing.
    std::function<bool(std::size_t fertig, std::size_t gesamt)> fortschritt;
};

/// One entry per statement line, in the statement's order. A line counts as already in the file when
/// a booking or scheduled booking on the account has its date and amount and either its booking
/// text and remark or its bank reference (receipt number); each booking in the file answers for one
/// line only, so that two equal lines of one statement (two coffees) are both posted. Empty when
/// `o.fortschritt` said stop.
std::vector<AuszugPosten> AuszugVorbereiten(const Datenspeicher& dm, const Kontoauszug& auszug,
                                            const AuszugOptionen& o);

/// The same one line at a time, for a statement too long to hold every entry at once (the command
/// line prepares and posts a long statement in parts). Built once per statement: it asks the store
/// then (the bookings of the statement's days, the last category per counterparty), so lines posted
/// in between are no duplicates of later lines. `Posten` takes each line once and in order (receipt
/// numbers count on). The statement and the options must outlive it.
class AuszugVorbereitung {
public:
    AuszugVorbereitung(const Datenspeicher& dm, const Kontoauszug& auszug, const AuszugOptionen& o);
    ~AuszugVorbereitung();
    AuszugVorbereitung(const AuszugVorbereitung&) = delete;
    AuszugVorbereitung& operator=(const AuszugVorbereitung&) = delete;
    [[nodiscard]] AuszugPosten Posten(std::size_t zeile);

private:
    struct Zustand;
    std::unique_ptr<Zustand> z_;
};

/// A statement line's sign decides its side: a debit (money leaving the account) can only become an
/// expense or a transfer, a credit only an income or a transfer. A line of 0 may take either. The
/// proposals of the import follow it, and so does what the user picks for a line.
bool BuchungsartErlaubt(const Betrag& zeilenbetrag, std::int32_t typ);
/// The line as the user knows it from the bank: "Lastschrift -12,40 EUR" or "Gutschrift 2.345,67 EUR".
std::string AuszugsseiteText(const Datenspeicher& dm, const Betrag& zeilenbetrag);
/// Whether a record may be posted for a line of account `konto`: it has a category, is of a kind
/// the line's sign allows, and moves the money in the line's direction on that account. Empty when
/// it may, else why not (German, "\r" breaks lines).
std::string AuszugszuordnungPruefen(const Datenspeicher& dm, const buchungstyp& b, std::int32_t konto,
                                    const Betrag& zeilenbetrag);

/// Rebuilds an entry's record after the user picked another category (0: none).
void PostenRubrikSetzen(const Datenspeicher& dm, AuszugPosten& p, std::int32_t konto, std::int32_t rubrik);

/// What of a statement was not taken, in one German sentence for the window and the command line.
/// When nothing is posted it says why ("Es wurden keine Buchungen importiert: 3 bereits gebucht,
/// 1 vorgemerkt."), else what was left out ("Nicht übernommen: 3 bereits gebucht."); empty when
/// everything was taken. `gelesen` is the number of statement lines.
std::string AuszugNichtUebernommenText(std::size_t gelesen, std::size_t gebucht, std::size_t doppelt,
                                       std::size_t vorgemerkt, std::size_t ohneRubrik);

struct AuszugGebucht {
    std::size_t buchungen = 0;
    std::size_t terminbuchungen = 0;
    std::vector<const AuszugPosten*> abgelehnt; // declined or not postable
    std::vector<std::string> gruende;           // why, one for each of `abgelehnt`
};
/// Posts every entry with status `Neu` through the import's posting (journal or scheduled bookings),
/// its texts as the bank wrote them (no text blocks expanded).
AuszugGebucht AuszugBuchen(Datenspeicher& dm, IRueckfragen& fragen, const std::vector<AuszugPosten>& posten);

} // namespace kontorix
