#pragma once
// New-file defaults: the account framework file and the templates a new file can start from.

#include "datenspeicher.h"

#include <string>
#include <vector>

namespace kontorix {

inline constexpr const char* kKontenrahmenDatei = "ktorahmen.zks";

/// Replaces `konten` by the accounts of an account framework file (count + account records).
/// A missing or damaged file leaves `konten` empty. Returns whether accounts were loaded.
bool KontenrahmenLaden(Datenspeicher& dm, const std::string& pfad);
/// Writes `konten` as an account framework file.
bool KontenrahmenSpeichern(const Datenspeicher& dm, const std::string& pfad);

/// One entry of the new-file dialog.
struct Neuauswahl {
    std::string dateiname; // empty for the empty file
    std::string kurzname;  // caption: short name or, when empty, the file name
    std::string beschreibung;
    int art = 0; // 0 = empty file, 2 = template
    bool leer = false;
};

/// "Leere Datei" first, then every readable, writable "*.zkt" of version 511 in the folder.
std::vector<Neuauswahl> VorlagenSuchen(const std::string& verzeichnis);

} // namespace kontorix
