#pragma once
// Small system helpers: whole-file reading, atomic writing, path pieces.

#include <string>
#include <string_view>

namespace kontorix {

struct SpeicherErgebnis {
    bool erfolg = false;
    std::string meldung; // the message for the user when it failed
};

/// Reads a whole file; false when it cannot be opened or read.
bool DateiEinlesen(const std::string& pfad, std::string& bytes);

/// Writes bytes to a file atomically: a temporary file in the same folder is written, flushed and
/// synced, then renamed over the target. On failure the old file is left as it was.
SpeicherErgebnis AtomarSchreiben(const std::string& pfad, std::string_view bytes);

bool DateiExistiert(const std::string& pfad);
/// The extension with its dot (".zkx"), case kept; empty when there is none.
std::string Erweiterung(const std::string& pfad);
/// The folder of a path ("." for a bare file name).
std::string Verzeichnis(const std::string& pfad);
std::string Dateiname(const std::string& pfad);
std::string PfadVerbinden(const std::string& verzeichnis, const std::string& name);

} // namespace kontorix
