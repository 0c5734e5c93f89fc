#pragma once
// Cost centres, VAT rates and text blocks: the three small master lists edited in windows of one
// design through the shared entry dialog. Here are their new entries and limits, the checks of the
// entry dialog, deleting and moving, the state of the list window, and the cost-centre look-ups.
// Entries are addressed by list position, as the windows show them.

#include "data/datenspeicher.h"
#include "data/rueckfragen.h"
#include "konten_und_rubriken.h"

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace kontorix {

enum class Stammliste { Kostenstellen, Mwstsaetze, Textbausteine };

/// The field of the entry dialog an input error sends the focus back to.
enum class EintragFeld { Name, Abkuerzung, Satz, Anfangsstand };

struct Eingabefehler {
    std::string meldung;
    EintragFeld feld = EintragFeld::Name;
    bool operator==(const Eingabefehler&) const = default;
};

/// The active switch of a cost centre is not offered in the dialog and keeps its value.
struct KostenstelleEingabe {
    std::string name;
    std::string abkuerzung;
};
struct TextbausteinEingabe {
    std::string text;
    std::string kuerzel;
    bool aktiv = true;
};
struct MwstEingabe {
    std::string bezeichnung;
    std::string satz; // as typed, e.g. "19" or "7,5"
};

// --- New entries ---

/// The message shown when no further entry can be created (window limit reached or no number
/// left in the list's range); empty while "Neu" is possible.
std::string Grenzmeldung(const Datenspeicher& dm, Stammliste liste);
/// A new entry with its defaults and a fresh number, not yet in the list (the list window appends
/// it when the entry dialog is confirmed); nothing at the limit.
std::optional<kstelletyp> KostenstelleNeu(Datenspeicher& dm);
std::optional<mwsttyp> MwstSatzNeu(Datenspeicher& dm);
std::optional<tbstyp> TextbausteinNeu(Datenspeicher& dm);

// --- The entry dialog ---

/// How the shared entry dialog is set up for an entry of the list (`pos` nothing for a new one).
struct EintragDialog {
    std::string titel;
    int hilfethema = 0;
    std::string nameBeschriftung; // "&Name", "&Text", "&Beschreibung"
    bool aenderbar = true;        // name and abbreviation (generated and built-in entries: no)
    bool mitSatz = false;         // the rate field "&Prozent (%)" instead of the abbreviation
    bool aktivSichtbar = false;   // "Textbaustein &aktiv"
    std::string hinweis;          // "... ist automatisch generiert."
};
EintragDialog EintragDialogFuer(const Datenspeicher& dm, Stammliste liste, std::optional<std::size_t> pos);

// --- Checks of the entry dialog ---
// `pos` is the position of the entry being edited; nothing for a new entry.

std::optional<Eingabefehler> KostenstellePruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                                 const KostenstelleEingabe& e);
std::optional<Eingabefehler> TextbausteinPruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                                 const TextbausteinEingabe& e);
std::optional<Eingabefehler> MwstSatzPruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                             const MwstEingabe& e);
/// Name and abbreviation of an account or category, the abbreviation unique over the whole chart.
std::optional<Eingabefehler> KontoEingabePruefen(const Datenspeicher& dm, std::optional<std::size_t> pos,
                                                 std::string_view name, std::string_view abkuerzung);

/// The code as stored: a leading "#" added when missing, cut to 10 characters.
std::string TextbausteinKuerzel(std::string_view eingabe);
/// The rate as stored: one decimal ("19,0"), cut to 6 characters; nothing when the text is no rate.
std::optional<std::string> MwstSatzText(std::string_view eingabe);

// --- Storing ---
// Each checks the input first; a refused input is reported through `fragen` (information box) and
// its field returned, and nothing is stored. Otherwise the entry is stored and the change reported.

std::optional<EintragFeld> KostenstelleAendern(Datenspeicher& dm, IRueckfragen& fragen, std::size_t pos,
                                               const KostenstelleEingabe& e);
std::optional<EintragFeld> KostenstelleAnfuegen(Datenspeicher& dm, IRueckfragen& fragen,
                                                const kstelletyp& neu, const KostenstelleEingabe& e);
std::optional<EintragFeld> TextbausteinAendern(Datenspeicher& dm, IRueckfragen& fragen, std::size_t pos,
                                               const TextbausteinEingabe& e);
std::optional<EintragFeld> TextbausteinAnfuegen(Datenspeicher& dm, IRueckfragen& fragen, const tbstyp& neu,
                                                const TextbausteinEingabe& e);
std::optional<EintragFeld> MwstSatzAendern(Datenspeicher& dm, IRueckfragen& fragen, std::size_t pos,
                                           const MwstEingabe& e);
std::optional<EintragFeld> MwstSatzAnfuegen(Datenspeicher& dm, IRueckfragen& fragen, const mwsttyp& neu,
                                            const MwstEingabe& e);

// --- Deleting and moving ---

/// Cost centres: not generated automatically and not used; VAT rates: always; text blocks: not built-in.
bool StammeintragLoeschbar(const Datenspeicher& dm, Stammliste liste, std::size_t pos);
/// Asks the list's delete question and on Yes removes the entry. True when it was removed.
bool StammeintragLoeschen(Datenspeicher& dm, IRueckfragen& fragen, Stammliste liste, std::size_t pos);
/// Swaps the entry with its neighbour above or below; false when there is none.
bool StammeintragVerschieben(Datenspeicher& dm, Stammliste liste, std::size_t pos, bool nachOben);

// --- The list window ---

struct StammlistenZustand {
    bool neu = false;
    bool bearbeiten = false;
    bool loeschen = false;
    bool nachOben = false;
    bool nachUnten = false;
    std::string grenzmeldung;       // the limit message while "Neu" is disabled by it
    VerwendungsFusszeile fusszeile; // cost centres: the use of the selected entry
};
/// Buttons and footer for the selected entry; nothing selected means the root item.
StammlistenZustand StammlistenZustandBerechnen(const Datenspeicher& dm, Stammliste liste,
                                               std::optional<std::size_t> auswahl);

// --- Cost-centre look-ups ---

/// Number of the cost centre with this name (ignoring case); -1 when none, 0 for an empty text.
std::int32_t KostenstelleNachName(const Datenspeicher& dm, std::string_view name);
/// Number of the cost centre with this abbreviation (ignoring case); -1 when none, 0 for an empty text.
std::int32_t KostenstelleNachAbkuerzung(const Datenspeicher& dm, std::string_view abkuerzung);
/// The name for a number (O(1)), empty when unknown.
std::string KostenstellenName(const Datenspeicher& dm, std::int32_t nr);
/// Records of the four booking lists whose cost centre is `nr`.
Verwendung KostenstelleVerwendung(const Datenspeicher& dm, std::int32_t nr);

} // namespace kontorix
