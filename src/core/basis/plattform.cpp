/*
 * Wraps the POSIX calls the program needs around files: stat-based identities, path kinds,
 * resolving symbolic link chains, an flock-based lock file, directory listings, hard links and
 * clock, user and host queries. The lock functions form a sequence: SperreVersuchen opens or
 * creates the lock file and locks it, SperreBeschriften writes the holder's text into it, and
 * SperreLoesen removes the name before closing the descriptor. Failures come back as an empty or
 * default value, false or 0 rather than as errno.
 */
#include "plattform.h"

#include <cerrno>
#include <climits>
#include <cstdio>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kontorix::plattform {
namespace {

DateiKennung ausStat(const struct stat& st) {
    DateiKennung k;
    k.vorhanden = true;
    k.geraet = static_cast<std::uint64_t>(st.st_dev);
    k.inode = static_cast<std::uint64_t>(st.st_ino);
    k.groesse = static_cast<std::int64_t>(st.st_size);
    // Nanoseconds since the epoch: 2 s and 500 ns give 2000000500.
    k.geaendertNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
    return k;
}

// "/a/b" gives "/a", "/b" gives "/", and "b" gives an empty string, so a relative link target in
// the working folder stays as it is.
std::string verzeichnisVon(const std::string& pfad) {
    const auto p = pfad.rfind('/');
    if (p == std::string::npos) return {};
    return p == 0 ? std::string("/") : pfad.substr(0, p);
}

} // namespace

DateiKennung Kennung(const std::string& pfad) {
    struct stat st {};
    // A failed stat gives a default-constructed DateiKennung, not one filled by ausStat.
    if (::stat(pfad.c_str(), &st) != 0) return {};
    return ausStat(st);
}

DateiKennung KennungVon(int fd) {
    struct stat st {};
    if (::fstat(fd, &st) != 0) return {};
    return ausStat(st);
}

Pfadart Art(const std::string& pfad) {
    struct stat st {};
    // Only EACCES is told apart; any other stat error, ENOTDIR for one, counts as missing.
    if (::stat(pfad.c_str(), &st) != 0) return errno == EACCES ? Pfadart::KeinZugriff : Pfadart::Fehlt;
    if (S_ISDIR(st.st_mode)) return Pfadart::Verzeichnis;
    // Sockets, devices and pipes are Anderes; read access is checked only for regular files, and
    // access checks it with the real user id.
    if (!S_ISREG(st.st_mode)) return Pfadart::Anderes;
    if (::access(pfad.c_str(), R_OK) != 0) return Pfadart::KeinZugriff;
    return Pfadart::Datei;
}

// Follows the chain of symbolic links without requiring the final target to exist, as realpath
// would, and leaves the path's other components unresolved.
std::string LinkAufgeloest(const std::string& pfad) {
    std::string p = pfad;
    // The system's own limit on link chains; a loop ends here and the save then fails on its own.
    for (int schritt = 0; schritt < 40; ++schritt) {
        struct stat st {};
        if (::lstat(p.c_str(), &st) != 0 || !S_ISLNK(st.st_mode)) return p;
        std::string ziel(PATH_MAX, '\0');
        const ssize_t n = ::readlink(p.c_str(), ziel.data(), ziel.size());
        if (n <= 0) return p;
        ziel.resize(static_cast<std::size_t>(n));
        // A relative target is taken relative to the link's folder: link "/d/x" pointing to "y"
        // gives "/d/y".
        if (ziel.front() != '/') {
            const std::string dir = verzeichnisVon(p);
            if (!dir.empty()) ziel = (dir == "/" ? dir : dir + "/") + ziel;
        }
        p = ziel;
    }
    return p;
}

// On Genommen fd holds the open, locked descriptor; on every other result fd is -1.
Sperrstand SperreVersuchen(const std::string& sperrpfad, int& fd, bool anlegen) {
    // The holder removes the lock file as it lets go; whoever opened the old file then locks a file
    // nobody else sees, so the lock counts only when the path still names the locked file.
    for (int versuch = 0; versuch < 8; ++versuch) {
        bool nurLesend = false;
        // O_NOFOLLOW refuses a symbolic link at the lock path; without anlegen a missing file ends
        // in Unmoeglich.
        fd = ::open(sperrpfad.c_str(), O_RDWR | (anlegen ? O_CREAT : 0) | O_CLOEXEC | O_NOFOLLOW, 0644);
        if (fd < 0 && errno == EACCES) {
            // Another user's lock file: flock needs no write access, and ignoring the lock would let
            // two writers save over each other.
            fd = ::open(sperrpfad.c_str(), O_RDONLY | O_CLOEXEC | O_NOFOLLOW);
            nurLesend = true;
        }
        if (fd < 0) return Sperrstand::Unmoeglich;
        // Non-blocking: a lock held elsewhere gives EWOULDBLOCK and Belegt, any other flock error
        // Unmoeglich.
        if (::flock(fd, LOCK_EX | LOCK_NB) != 0) {
            const int fehler = errno;
            ::close(fd);
            fd = -1;
            return fehler == EWOULDBLOCK ? Sperrstand::Belegt : Sperrstand::Unmoeglich;
        }
        const DateiKennung gesperrt = KennungVon(fd);
        struct stat st {};
        // Device and inode of the path now must equal those of the locked descriptor; if the
        // holder unlinked the file and someone created a new one in between, they differ and the
        // attempt is repeated.
        if (::lstat(sperrpfad.c_str(), &st) == 0 && ausStat(st).inode == gesperrt.inode &&
            ausStat(st).geraet == gesperrt.geraet) {
            // A stale lock file of another user would go on naming that user as the holder: while it
            // is ours, it is replaced by one of our own (where the folder lets us remove it).
            if (nurLesend && anlegen && ::unlink(sperrpfad.c_str()) == 0) {
                ::close(fd);
                fd = -1;
                continue;
            }
            return Sperrstand::Genommen;
        }
        ::close(fd);
        fd = -1;
    }
    // After eight attempts in which the file kept changing, the lock counts as taken by someone
    // else.
    return Sperrstand::Belegt;
}

void SperreBeschriften(int fd, std::string_view inhalt) {
    // Replaces the whole content from offset 0; a short write goes on where it stopped, EINTR is
    // retried, any other error or zero-byte write stops quietly.
    if (::ftruncate(fd, 0) != 0) return;
    std::size_t geschrieben = 0;
    while (geschrieben < inhalt.size()) {
        const ssize_t n = ::pwrite(fd, inhalt.data() + geschrieben, inhalt.size() - geschrieben,
                                   static_cast<off_t>(geschrieben));
        if (n < 0 && errno == EINTR) continue;
        if (n <= 0) return;
        geschrieben += static_cast<std::size_t>(n);
    }
}

// The name goes first while the lock is still held, so a process that opened the old file
// meanwhile fails the inode check in SperreVersuchen and retries.
void SperreLoesen(int fd, const std::string& sperrpfad) {
    if (fd < 0) return;
    ::unlink(sperrpfad.c_str());
    ::close(fd);
}

std::int64_t JetztNs() {
    struct timespec t {};
    ::clock_gettime(CLOCK_REALTIME, &t);
    return static_cast<std::int64_t>(t.tv_sec) * 1'000'000'000 + t.tv_nsec;
}

std::string Prozessinhaber() {
    std::string name;
    struct passwd pw {};
    struct passwd* ergebnis = nullptr;
    char puffer[1024];
    if (::getpwuid_r(::getuid(), &pw, puffer, sizeof puffer, &ergebnis) == 0 && ergebnis) name = pw.pw_name;
    // Without a passwd entry the user appears as "uid N"; the host name buffer keeps its last byte
    // zero, so a cut-off name stays terminated.
    if (name.empty()) name = "uid " + std::to_string(::getuid());
    char rechner[256] = {};
    ::gethostname(rechner, sizeof rechner - 1);
    return name + " (Prozess " + std::to_string(::getpid()) + " auf " + rechner + ")";
}

// 1500 ms become 1 s and 500000000 ns; nanosleep writes the remaining time into t when
// interrupted, so a retry sleeps only the rest.
void Schlafen(int millisekunden) {
    struct timespec t {
        millisekunden / 1000, static_cast<long>(millisekunden % 1000) * 1'000'000
    };
    while (::nanosleep(&t, &t) != 0 && errno == EINTR) {
    }
}

bool VerzeichnisBeschreibbar(const std::string& verzeichnis) {
    // Creating or removing an entry in a folder needs both write and search permission on it.
    return ::access(verzeichnis.c_str(), W_OK | X_OK) == 0;
}

std::uint64_t Verknuepfungen(const std::string& pfad) {
    struct stat st {};
    if (::stat(pfad.c_str(), &st) != 0) return 0;
    return static_cast<std::uint64_t>(st.st_nlink);
}

// A folder that cannot be opened gives an empty list, like an empty folder. Entries that vanish
// before fstatat are skipped, and AT_SYMLINK_NOFOLLOW reports a link as itself, so a link is never
// regulaer.
std::vector<Verzeichniseintrag> Eintraege(const std::string& verzeichnis) {
    std::vector<Verzeichniseintrag> r;
    DIR* d = ::opendir(verzeichnis.c_str());
    if (!d) return r;
    const int dfd = ::dirfd(d);
    while (const dirent* e = ::readdir(d)) {
        const std::string name = e->d_name;
        if (name == "." || name == "..") continue;
        struct stat st {};
        if (::fstatat(dfd, e->d_name, &st, AT_SYMLINK_NOFOLLOW) != 0) continue;
        Verzeichniseintrag v;
        v.name = name;
        v.regulaer = S_ISREG(st.st_mode);
        // Ownership is compared with the effective user id.
        v.eigener = st.st_uid == ::geteuid();
        v.geaendertNs = static_cast<std::int64_t>(st.st_mtim.tv_sec) * 1'000'000'000 + st.st_mtim.tv_nsec;
        v.groesse = static_cast<std::int64_t>(st.st_size);
        r.push_back(std::move(v));
    }
    ::closedir(d);
    return r;
}

bool Entfernen(const std::string& pfad) {
    return ::unlink(pfad.c_str()) == 0;
}

bool OrdnerAnlegen(const std::string& pfad) {
    // An existing folder counts as success, an existing file of that name does not; the umask
    // reduces mode 0777.
    if (::mkdir(pfad.c_str(), 0777) == 0) return true;
    struct stat st {};
    return errno == EEXIST && ::stat(pfad.c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool HartVerknuepfen(const std::string& datei, const std::string& neuerName) {
    return ::link(datei.c_str(), neuerName.c_str()) == 0;
}

// Local time as "YYYY-MM-DD HH-MM-SS" with hyphens in the time part; the nanoseconds are cut to
// whole seconds.
std::string OrtszeitFuerNamen(std::int64_t ns) {
    const auto sekunden = static_cast<time_t>(ns / 1'000'000'000);
    struct tm t {};
    if (!::localtime_r(&sekunden, &t)) return "0000-00-00 00-00-00";
    char text[96];
    std::snprintf(text, sizeof text, "%04d-%02d-%02d %02d-%02d-%02d", t.tm_year + 1900, t.tm_mon + 1,
                  t.tm_mday, t.tm_hour, t.tm_min, t.tm_sec);
    return text;
}

} // namespace kontorix::plattform
