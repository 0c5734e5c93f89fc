#pragma once
// Accounts and categories: the look-ups the rest of the program resolves bookings against,
// the hierarchy rules of the two category levels, the use count that protects entries still in use,
// and the deletion of an entry.
//
// Look-ups by number go through the list's index and are O(1): evaluations call them per booking.
// A missing entry is a normal result (-1, 0, empty text or false), never an error.

#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// Numbers from here on never name an entry: they select groups (all accounts, current accounts, ...).
inline constexpr std::int32_t kErsteGruppenNr = 5000;

/// Captions of the two account groups (and of the account kinds).
inline constexpr const char* kGruppeBestandskonto = "Bestandskonto";
inline constexpr const char* kGruppeSparkonto = "Sparkonto";

/// Separator of a category path: parent name, two blanks, backslash, two blanks, own name.
inline constexpr std::string_view kPfadTrenner = "  \\  ";

/// How often an entry is named by the records of the four booking lists; a record counts once.
struct Verwendung {
    int gesamt = 0;
    int buchungen = 0;
    int terminbuchungen = 0;
    int rgmbuchungen = 0;
    int vorlagen = 0;
    bool operator==(const Verwendung&) const = default;
};

/// Counts the records of bookings, scheduled and recurring bookings and templates that `trifft` accepts.
template <class Praedikat> Verwendung VerwendungZaehlen(const Datenspeicher& dm, Praedikat trifft) {
    auto zaehle = [&](const Liste<TBuchungObject>& liste) {
        int n = 0;
        for (const TBuchungObject& b : liste)
            if (trifft(b.daten)) ++n;
        return n;
    };
    Verwendung v;
    v.buchungen = zaehle(dm.buchungen);
    v.terminbuchungen = zaehle(dm.terminbuchungen);
    v.rgmbuchungen = zaehle(dm.rgmbuchungen);
    v.vorlagen = zaehle(dm.vorlagen);
    v.gesamt = v.buchungen + v.terminbuchungen + v.rgmbuchungen + v.vorlagen;
    return v;
}

/// One row of a picker: the entry's number and its name or path.
struct KontoEintrag {
    std::int32_t nr = 0;
    std::string text;
    bool operator==(const KontoEintrag&) const = default;
};

// --- Look-ups by number (O(1)) ---

/// Position in `konten`, or -1.
std::int64_t KontoIndex(const Datenspeicher& dm, std::int32_t nr);
/// Kind (1..4), or -1.
std::int32_t KontoArt(const Datenspeicher& dm, std::int32_t nr);
std::string KontoName(const Datenspeicher& dm, std::int32_t nr);
std::string KontoAbk(const Datenspeicher& dm, std::int32_t nr);
/// "Auto  \  Benzin" for a sub-category, the name for any other entry, empty when unknown.
std::string KontoPfad(const Datenspeicher& dm, std::int32_t nr);
/// Group caption of the kind, " \ " and the path; the caption alone for number 0.
std::string KontoPfadMitGruppe(const Datenspeicher& dm, std::int32_t nr, std::int32_t art);
/// Caption of a kind's group: the income or expense label of the master data, "Bestandskonto",
/// "Sparkonto"; empty for any other kind.
std::string GruppenName(const Datenspeicher& dm, std::int32_t art);
bool KontoIstSystem(const Datenspeicher& dm, std::int32_t nr);
bool KontoIstArt(const Datenspeicher& dm, std::int32_t nr, std::int32_t art);
/// Parent number, 0 for a top-level or unknown entry.
std::int32_t KontoVater(const Datenspeicher& dm, std::int32_t nr);
/// The default VAT rate text of the entry, or `ersatz` when it has none.
std::string KontoStandardSatz(const Datenspeicher& dm, std::int32_t nr, std::string_view ersatz);

// --- Look-ups by text and over the list ---

/// The first entry (list order) whose abbreviation or path equals the text, ignoring case; -1 if none.
/// An empty text names no entry (the VAT system categories have empty names).
std::int32_t KontoNachPfad(const Datenspeicher& dm, std::string_view text);
/// The entry a typed abbreviation names: an exact match (ignoring case) of an entry that passes the
/// kind rule (kind `art`, or any kind with `andereArten`, or kind `art2`), the first in list order;
/// else the first entry whose abbreviation begins with the longest possible prefix of the text; -1 if none.
std::int32_t KontoNachAbk(const Datenspeicher& dm, std::string_view text, std::int32_t art, bool andereArten,
                          std::int32_t art2 = -1);
/// The first entry whose parent is `nr`, or -1.
std::int32_t ErstesUnterkonto(const Datenspeicher& dm, std::int32_t nr);
/// Uses of the entry as first account or as category/second account.
Verwendung KontoVerwendung(const Datenspeicher& dm, std::int32_t nr);
/// The accounts, current accounts first, then savings accounts, each in list order, with their names.
std::vector<KontoEintrag> KontenListe(const Datenspeicher& dm, bool mitSystem);
/// Categories in list order with their paths. `art` 0 takes both kinds. With `alle` every category,
/// else with `nurBlaetter` the sub-categories and the top-level categories without any, else only
/// the top-level categories. `ohneInaktive` drops entries excluded from the income/expense evaluation.
std::vector<KontoEintrag> RubrikenListe(const Datenspeicher& dm, std::int32_t art, bool alle,
                                        bool ohneInaktive, bool mitSystem, bool nurBlaetter);

// --- Hierarchy and use rules ---

/// May a sub-category be created under this entry? Only under a top-level category that is not a
/// system entry and carries no entries itself, so that entries only ever hang on leaf categories.
bool UnterrubrikMoeglich(const Datenspeicher& dm, std::int32_t nr);
/// The use count footer of an entry or cost centre: "Keine Einträge vorhanden", or the total and
/// the four counts followed by " - Löschen nicht möglich!" (shown in bold).
struct VerwendungsFusszeile {
    std::string text;
    bool fett = false;
};
VerwendungsFusszeile VerwendungsText(const Verwendung& v);
/// May the entry be deleted? Not a system entry, not used, and for a top-level category none of
/// its sub-categories used either.
bool KontoLoeschbar(const Datenspeicher& dm, std::int32_t nr);
/// Asks "Soll Eintrag "name" wirklich gelöscht werden?" and on Yes removes the entry together with
/// its (unused) sub-categories. False when the entry may not be deleted or the user said No.
bool KontoLoeschen(Datenspeicher& dm, IRueckfragen& fragen, std::int32_t nr);

} // namespace kontorix
