#pragma once
// Data files of the program's versions 3 and 4: read and converted into the store, never written.

#include "data/datenspeicher.h"
#include "data/rueckfragen.h"

#include <string>
#include <string_view>

namespace kontorix {

inline constexpr const char* kAltdateiNichtGefunden = "Datei nicht gefunden!";
inline constexpr const char* kAltdateiUngueltig = "Ungültige Datei!\rÖffnen nicht möglich!";

/// Version codes of the old layout; any other code counts as 220.
inline constexpr std::int32_t kAltVersion220 = 220;
inline constexpr std::int32_t kAltVersion221 = 221;
inline constexpr std::int32_t kAltVersion222 = 222;
inline constexpr std::int32_t kAltVersion411 = 411;

/// The old files kept their passwords with every character code shifted by this amount (mod 256).
inline constexpr int kAltKennwortVerschiebung = 5;

/// The typed password behind an old stored one (UTF-8 in, UTF-8 out).
std::string AltKennwortEntschluesseln(std::string_view gespeichert);
/// The old stored form of a password; only the tests write old files.
std::string AltKennwortVerschluesseln(std::string_view klartext);

/// Reads the bytes of an old file into a store that `NeuerDatenbestand(false)` has just prepared.
/// A damaged file is reported ("Ungültige Datei!\rÖffnen nicht möglich!") and gives false; what was
/// read so far stays. Old passwords are kept as the salted hash the store keeps: the prompts are
/// those `DateiLaden` asks for every opened file, so a converted file asks once, not twice.
bool AltdateiLesen(Datenspeicher& dm, std::string_view bytes, IRueckfragen& fragen);

} // namespace kontorix
