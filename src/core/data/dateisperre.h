#pragma once
// Keeping two writers apart. Whoever loads a data file to change and save it holds an advisory lock
// on it for the whole load-change-save cycle (the program while the file is open, the command line
// for one command); a second writer waits briefly and then refuses, naming the holder. The lock is a
// lock file ".NAME.lock" beside the data file that holds the holder's name and process.
// Also here: the file's identity taken at load and checked before a save, and the removal of the
// temporary files an interrupted save left behind.

#include "basis/plattform.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace kontorix {

struct SperrErgebnis;
SperrErgebnis DateiSperren(const std::string& datei, int wartenMs);

class Dateisperre {
public:
    Dateisperre() = default;
    ~Dateisperre() { Freigeben(); }
    Dateisperre(Dateisperre&& o) noexcept { *this = std::move(o); }
    Dateisperre& operator=(Dateisperre&& o) noexcept;
    Dateisperre(const Dateisperre&) = delete;
    Dateisperre& operator=(const Dateisperre&) = delete;

    [[nodiscard]] bool Gehalten() const { return fd_ >= 0; }
    /// The data file the lock is for (links followed).
    [[nodiscard]] const std::string& Datei() const { return datei_; }
    /// When the lock was taken: nothing older than this can be a save under way.
    [[nodiscard]] std::int64_t SeitNs() const { return seitNs_; }
    void Freigeben();

private:
    friend SperrErgebnis DateiSperren(const std::string& datei, int wartenMs);
    int fd_ = -1;
    std::string sperrpfad_;
    std::string datei_;
    std::int64_t seitNs_ = 0;
};

struct SperrErgebnis {
    enum class Stand {
        Genommen,
        Belegt,     // another writer holds it; `meldung` names it
        Unmoeglich, // no lock file can be made there (a read-only folder): nobody can save there either
    };
    Stand stand = Stand::Unmoeglich;
    Dateisperre sperre;
    std::string inhaber; // the holder as its lock file names it; empty when unknown
    std::string meldung;
};

/// The lock file of a data file: ".NAME.lock" beside the file a link points to.
std::string Sperrpfad(const std::string& datei);

/// Locks the data file, trying again every 50 ms for up to `wartenMs`. Once locked, temporary files
/// of earlier saves of that file that were interrupted are removed. A lock that cannot be taken in a
/// folder where files can be written (a lock file nobody may open) counts as held by another: the
/// write must not go ahead unguarded. `Unmoeglich` stays for folders where nothing can be saved.
SperrErgebnis DateiSperren(const std::string& datei, int wartenMs);

/// For a command that only reads: when a writer was killed and left its lock file, removes that
/// lock file and the temporary files of its save. Does nothing while a writer holds the lock, and
/// creates no lock file.
void VerwaistesEntfernen(const std::string& datei);

/// "Die Datei ... wird gerade von ... bearbeitet."
std::string SperrMeldung(const std::string& datei, const std::string& inhaber);

/// Removes the temporary files of interrupted saves of the data file (our own naming with its marker,
/// owned by this user) that were last written before `vorNs`; returns how many.
std::size_t VerwaisteTempdateienEntfernen(const std::string& datei, std::int64_t vorNs);

/// The message for a save refused because the file changed on disk since it was loaded.
std::string FremdGeaendertMeldung(const std::string& datei);

/// The copies that sync programs leave beside a file when two computers changed it at once, by name:
/// Dropbox "NAME (... in Konflikt stehende Kopie ...).zkx" (and its English "conflicted
/// copy"), Nextcloud and ownCloud "NAME_conflict-....zkx" and "NAME (conflicted copy ...).zkx",
/// Syncthing "NAME.sync-conflict-....zkx". OneDrive's "NAME-RECHNER.zkx" is too vague to tell from a
/// user's own file and is not looked for.
std::vector<std::string> Konfliktkopien(const std::string& datei);
/// "Neben der Datei liegen Konfliktkopien ..." naming them; empty for none.
std::string KonfliktkopienMeldung(const std::string& datei, const std::vector<std::string>& kopien);

} // namespace kontorix
