#pragma once
// Small system helpers: whole-file reading, atomic writing, path pieces.

#include "basis/plattform.h"

#include <string>
#include <string_view>

namespace kontorix {

struct SpeicherErgebnis {
    bool erfolg = false;
    std::string meldung;         // the message for the user when it failed
    std::string hinweis;         // after a save that went through: what the user should know about it
    bool fremdGeaendert = false; // refused: the file on disk changed since it was read
};

/// A whole file in memory, without zero-filling it first (data files can be hundreds of megabytes).
class DateiPuffer {
public:
    DateiPuffer() = default;
    DateiPuffer(const DateiPuffer&) = delete;
    DateiPuffer& operator=(const DateiPuffer&) = delete;
    ~DateiPuffer() { freigeben(); }
    [[nodiscard]] std::string_view view() const noexcept { return {daten_, groesse_}; }
    char* anfordern(std::size_t kapazitaet);
    /// A larger block holding the first `behalten` bytes of the old one.
    char* vergroessern(std::size_t kapazitaet, std::size_t behalten);
    void groesseSetzen(std::size_t n) noexcept { groesse_ = n; }
    [[nodiscard]] std::size_t kapazitaet() const noexcept { return kapazitaet_; }

private:
    void freigeben() noexcept;
    char* daten_ = nullptr;
    std::size_t groesse_ = 0;
    std::size_t kapazitaet_ = 0;
};

/// Reads a whole file; false when it cannot be opened or read. `kennung` gets the identity of the
/// file that was read.
bool DateiEinlesen(const std::string& pfad, DateiPuffer& puffer, DateiKennung* kennung = nullptr);
bool DateiEinlesen(const std::string& pfad, std::string& bytes);
/// The first `hoechstens` bytes of a regular file (all of a shorter one); false when it cannot be read.
bool DateiAnfangLesen(const std::string& pfad, std::string& bytes, std::size_t hoechstens);

/// Writes bytes to a file atomically: a temporary file in the same folder is written, flushed and
/// synced, then renamed over the target. On failure the old file is left as it was. A symbolic link
/// stays a link: the file it points to is replaced.
SpeicherErgebnis AtomarSchreiben(const std::string& pfad, std::string_view bytes);

/// The name a save gives its temporary file beside `pfad`: ".NAME.kontorix-" and six characters that
/// make it unique. The marker lets the clean-up after an interrupted save tell our files from a
/// user's ".NAME.backup".
inline constexpr const char* kTempdateiMarke = ".kontorix-";
std::string TempdateiVorlage(const std::string& pfad);

bool DateiExistiert(const std::string& pfad);
/// Why a file cannot be opened for reading, as one German sentence ("nicht gefunden", a folder,
/// no permission); empty when it can.
std::string LesefehlerMeldung(const std::string& pfad);
/// The extension with its dot (".zkx"), case kept; empty when there is none.
std::string Erweiterung(const std::string& pfad);
/// The folder of a path ("." for a bare file name).
std::string Verzeichnis(const std::string& pfad);
std::string Dateiname(const std::string& pfad);
std::string PfadVerbinden(const std::string& verzeichnis, const std::string& name);

} // namespace kontorix
