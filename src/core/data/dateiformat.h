#pragma once
// The data file: a sequence of tagged values (version record, sections 2 to 12, master data).
// Also the notes file and the account framework file, which use the same value encoding.

#include "dateisystem.h"
#include "datenspeicher.h"
#include "rueckfragen.h"

#include <optional>
#include <string>
#include <string_view>

namespace kontorix {

/// Results of DateiLaden.
inline constexpr int kGeladen = 0;
inline constexpr int kKonvertiert = 1;
inline constexpr int kSicherungGeladen = 2;
inline constexpr int kNichtGeladen = -1;

inline constexpr const char* kFremdeDateiMeldung =
    "Diese Datei kann nur im Programm\rZahlwerk\rbearbeitet werden.";

/// The extension block after the master data record holds what the format has no place for (the
/// statement import's assignment rules; budgets from version 2). A file without extensions has no block, so
/// that it stays byte for byte what the format describes; a build refuses a block of a later version.
inline constexpr std::int32_t kErweiterungsVersion = 2;
/// "Die Datei PFAD enthält Erweiterungen der Version N, ..." for a block of a version not known here.
std::string UnbekannteErweiterungMeldung(const std::string& pfad, std::int32_t version);

/// The message for a file in the current format whose body cannot be read: the file and the reason.
std::string BeschaedigtMeldung(const std::string& pfad, const std::string& grund);

struct VersionErgebnis {
    bool erfolg = false;
    versionstyp version;
};

/// Reads only the version record. A path without a file is a success with version number -1.
VersionErgebnis VersionLesen(const std::string& pfad);

/// True when the path names a data file of this program (its version record reads as the current
/// format): what a command must not replace unasked by another kind of file.
bool DatenbestandVorhanden(const std::string& pfad);

/// The number of bookings a data file holds, read from its start only; nothing for another file.
std::optional<std::size_t> BuchungenZaehlen(const std::string& pfad);

/// Fills the store from a data file. Returns kGeladen, kKonvertiert, kSicherungGeladen or kNichtGeladen.
/// `kennung` gets the identity of the file read, for the check before saving over it.
/// Bytes after the file's end are reported as a warning.
int DateiLaden(Datenspeicher& dm, const std::string& pfad, bool alsVorlage, IRueckfragen& fragen,
               DateiKennung* kennung = nullptr);
/// The same for file contents already in memory; `pfad` decides the extension rules.
int DateiLadenAusSpeicher(Datenspeicher& dm, std::string_view bytes, const std::string& pfad, bool alsVorlage,
                          IRueckfragen& fragen);

/// Writes the whole store atomically: a failed save leaves the old file as it was. With `kennung`
/// (taken when the file was loaded) a file that has changed on disk since is not overwritten, and
/// after the save `kennung` is the identity of the new file.
SpeicherErgebnis DateiSpeichern(Datenspeicher& dm, const std::string& pfad, DateiKennung* kennung = nullptr);

/// The warning for bytes after the end of a data file.
std::string UeberhangMeldung(const std::string& pfad, std::size_t bytes);

/// The store as file bytes (what DateiSpeichern writes).
std::string DateiBytes(const Datenspeicher& dm);

/// Reads the notes file into `notizen`; a missing or damaged file gives no notes.
bool NotizenLaden(Datenspeicher& dm, const std::string& pfad);
SpeicherErgebnis NotizenSpeichern(const Datenspeicher& dm, const std::string& pfad);

/// Converts a file of an older version (3 or 4) into the store. Reports its own errors.
bool AltdateiKonvertieren(Datenspeicher& dm, const std::string& pfad, IRueckfragen& fragen);

} // namespace kontorix
