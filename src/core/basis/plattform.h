#pragma once
// The operating system's file calls that the lock, the file identity and the save path need, behind
// one small interface, so that another platform replaces this file and nothing else.

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

namespace kontorix {

/// What identifies a file's contents on disk without reading them: device, inode, size and the time
/// of the last change. A save by anyone gives a new inode (atomic rename) or a new time and size.
struct DateiKennung {
    bool vorhanden = false;
    std::uint64_t geraet = 0;
    std::uint64_t inode = 0;
    std::int64_t groesse = 0;
    std::int64_t geaendertNs = 0;
    bool operator==(const DateiKennung&) const = default;
};

namespace plattform {

/// The identity of the file a path names (links followed); `vorhanden` false when there is none.
DateiKennung Kennung(const std::string& pfad);
/// The identity of an open descriptor.
DateiKennung KennungVon(int fd);

/// What a path names, for messages that say what is wrong.
enum class Pfadart { Fehlt, Datei, Verzeichnis, KeinZugriff, Anderes };
/// Follows links; `KeinZugriff` when the file exists but this user may not read it.
Pfadart Art(const std::string& pfad);

/// The path a chain of symbolic links ends at (relative targets taken from the link's folder);
/// the path itself when it is no link. A dangling link gives the path it points to.
std::string LinkAufgeloest(const std::string& pfad);

/// Exclusive advisory lock on a lock file, held by the open descriptor.
enum class Sperrstand { Genommen, Belegt, Unmoeglich };
/// Creates or opens the lock file and tries once to lock it. On `Genommen`, `fd` holds the lock.
/// A lock file another user made (and may not be written by us) is locked through a read-only
/// descriptor: the lock is what counts, not the holder's name in it. `Unmoeglich` only when the
/// file can neither be made nor opened. With `anlegen` false a missing lock file is `Unmoeglich`.
Sperrstand SperreVersuchen(const std::string& sperrpfad, int& fd, bool anlegen = true);
/// Replaces the lock file's contents (who holds it) through the held descriptor.
void SperreBeschriften(int fd, std::string_view inhalt);
/// Removes the lock file and gives the lock up.
void SperreLoesen(int fd, const std::string& sperrpfad);

/// Wall-clock time in nanoseconds, on the same scale as the change times of files.
std::int64_t JetztNs();
/// "user (Prozess 1234 auf host)": who this process is, for the lock file.
std::string Prozessinhaber();
/// Waits the given number of milliseconds.
void Schlafen(int millisekunden);
/// Whether this user may create files in the folder.
bool VerzeichnisBeschreibbar(const std::string& verzeichnis);
/// How many names (hard links) the file a path names has; 0 when there is none.
std::uint64_t Verknuepfungen(const std::string& pfad);

struct Verzeichniseintrag {
    std::string name;
    bool regulaer = false; // a regular file, not a link
    bool eigener = false;  // owned by the user this process runs as
    std::int64_t geaendertNs = 0;
};
/// The entries of a folder (without "." and ".."); empty when it cannot be read.
std::vector<Verzeichniseintrag> Eintraege(const std::string& verzeichnis);
bool Entfernen(const std::string& pfad);

} // namespace plattform
} // namespace kontorix
