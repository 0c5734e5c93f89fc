/*
 * Reads whole files into a buffer from the large allocator or into a string, reads the start of a
 * file, and writes files by renaming a synced temporary in the same folder over them; it also
 * splits and joins slash-separated paths. DateiEinlesen fills a DateiPuffer through anfordern and
 * vergroessern and sets its size only at the end. AtomarSchreiben names its temporary with
 * TempdateiVorlage, which is built from Verzeichnis and Dateiname. Failures come back as false, or
 * as a German sentence naming the path the caller gave.
 */
#include "dateisystem.h"

#include "basis/grossspeicher.h"

#include <cerrno>
#include <cstdio>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace kontorix {
namespace {

// Only the first "%s" is replaced; a text without one comes back unchanged.
std::string ersetze(std::string text, const std::string& pfad) {
    const auto p = text.find("%s");
    if (p != std::string::npos) text.replace(p, 2, pfad);
    return text;
}

} // namespace

char* DateiPuffer::anfordern(std::size_t kapazitaet) {
    freigeben();
    // A request for zero bytes still gets one byte, so daten_ is never null after this;
    // kapazitaet_ records the real size so that deallocate receives the same count.
    daten_ = static_cast<char*>(GrossAllocator<char>().allocate(kapazitaet == 0 ? 1 : kapazitaet));
    kapazitaet_ = kapazitaet == 0 ? 1 : kapazitaet;
    return daten_;
}

char* DateiPuffer::vergroessern(std::size_t kapazitaet, std::size_t behalten) {
    char* neu = static_cast<char*>(GrossAllocator<char>().allocate(kapazitaet));
    // The caller must keep behalten within both the old and the new capacity; the old block is
    // freed only after the copy.
    std::memcpy(neu, daten_, behalten);
    freigeben();
    daten_ = neu;
    kapazitaet_ = kapazitaet;
    return daten_;
}

void DateiPuffer::freigeben() noexcept {
    if (daten_) GrossAllocator<char>().deallocate(daten_, kapazitaet_);
    daten_ = nullptr;
    groesse_ = kapazitaet_ = 0;
}

bool DateiEinlesen(const std::string& pfad, DateiPuffer& puffer, DateiKennung* kennung) {
    // The size is reset first, so every early return leaves an empty view.
    puffer.groesseSetzen(0);
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    // Directories, devices and pipes are refused, because the buffer is sized from st_size.
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode)) {
        ::close(fd);
        return false;
    }
    if (kennung) *kennung = plattform::KennungVon(fd);
    // One byte more than the size tells us whether the file grew while we read it.
    std::size_t kapazitaet = static_cast<std::size_t>(st.st_size) + 1;
    char* ziel = puffer.anfordern(kapazitaet);
    std::size_t gelesen = 0;
    while (true) {
        // For a 100-byte file the capacity is 101; only if the file grew and 101 bytes arrive does
        // it double to 202, keeping the 101 bytes already read.
        if (gelesen == kapazitaet) ziel = puffer.vergroessern(kapazitaet *= 2, gelesen);
        const ssize_t n = ::read(fd, ziel + gelesen, kapazitaet - gelesen);
        if (n < 0) {
            if (errno == EINTR) continue;
            ::close(fd);
            puffer.groesseSetzen(0);
            return false;
        }
        // A zero read is end of file; thanks to the spare byte, a file that did not grow ends here
        // with room left.
        if (n == 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    puffer.groesseSetzen(gelesen);
    return true;
}

bool DateiEinlesen(const std::string& pfad, std::string& bytes) {
    DateiPuffer p;
    if (!DateiEinlesen(pfad, p)) {
        bytes.clear();
        return false;
    }
    bytes.assign(p.view());
    return true;
}

bool DateiAnfangLesen(const std::string& pfad, std::string& bytes, std::size_t hoechstens) {
    bytes.clear();
    const int fd = ::open(pfad.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return false;
    struct stat st {};
    bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode);
    // The string is sized first and then cut to the bytes read, or emptied on failure; with
    // hoechstens 0 the loop is skipped and only the regular-file check decides.
    bytes.resize(hoechstens);
    std::size_t gelesen = 0;
    while (ok && gelesen < hoechstens) {
        const ssize_t n = ::read(fd, bytes.data() + gelesen, hoechstens - gelesen);
        if (n < 0 && errno == EINTR) continue;
        if (n < 0) ok = false;
        if (n <= 0) break;
        gelesen += static_cast<std::size_t>(n);
    }
    ::close(fd);
    bytes.resize(ok ? gelesen : 0);
    return ok;
}

SpeicherErgebnis AtomarSchreiben(const std::string& angegeben, std::string_view bytes) {
    // Renaming over a link would put a plain file in its place and leave the real file unchanged.
    const std::string pfad = plattform::LinkAufgeloest(angegeben);
    const std::string verzeichnis = Verzeichnis(pfad);
    std::string vorlage = TempdateiVorlage(pfad);
    // mkstemp replaces the trailing XXXXXX in place, so vorlage then names the file it created.
    const int fd = ::mkstemp(vorlage.data());
    if (fd < 0) return {false, ersetze("Datei %s kann nicht erstellt werden.", angegeben), {}};

    // The new file keeps the permissions of the one it replaces (or the usual ones for a new file).
    struct stat alt {};
    mode_t modus = 0;
    if (::stat(pfad.c_str(), &alt) == 0) {
        modus = alt.st_mode & 07777;
    } else {
        // The umask can only be read by setting it, so it is restored at once; a mask of 022 gives
        // 0644.
        const mode_t maske = ::umask(0);
        ::umask(maske);
        modus = 0666 & ~maske;
    }
    ::fchmod(fd, modus);

    std::size_t geschrieben = 0;
    bool ok = true;
    while (ok && geschrieben < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.data() + geschrieben, bytes.size() - geschrieben);
        if (n < 0 && errno == EINTR) continue;
        // A write that returns 0 counts as failure, so the loop cannot spin forever.
        if (n <= 0)
            ok = false;
        else
            geschrieben += static_cast<std::size_t>(n);
    }
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    // The rename happens only after the data is synced and closed, and a failing close also counts
    // as failure.
    if (ok && ::rename(vorlage.c_str(), pfad.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(vorlage.c_str());
        return {false, ersetze("Fehler beim Schreiben der Datei %s.", angegeben), {}};
    }
    // Syncing the folder makes the rename itself durable; if the folder cannot be opened, the save
    // still reports success.
    const int dfd = ::open(verzeichnis.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return {true, {}, {}};
}

std::string TempdateiVorlage(const std::string& pfad) {
    // "/a/b.zkx" gives "/a/.b.zkx.kontorix-XXXXXX".
    return PfadVerbinden(Verzeichnis(pfad), "." + Dateiname(pfad) + kTempdateiMarke + "XXXXXX");
}

bool DateiExistiert(const std::string& pfad) {
    struct stat st {};
    return ::stat(pfad.c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

std::string LesefehlerMeldung(const std::string& pfad) {
    switch (plattform::Art(pfad)) {
    case plattform::Pfadart::Datei:
        return {};
    case plattform::Pfadart::Fehlt:
        return "Datei " + pfad + " nicht gefunden.";
    case plattform::Pfadart::Verzeichnis:
        return pfad + " ist ein Ordner und keine Datei.";
    case plattform::Pfadart::KeinZugriff:
        return "Keine Berechtigung, die Datei " + pfad + " zu lesen.";
    case plattform::Pfadart::Anderes:
        break;
    }
    // Anderes, and any value not listed above, ends here.
    return pfad + " ist keine gewöhnliche Datei.";
}

std::string Erweiterung(const std::string& pfad) {
    const std::string name = Dateiname(pfad);
    const auto p = name.rfind('.');
    // Only the last component is searched, so dots in folder names do not count; "a/b.tar.gz"
    // gives ".gz" and ".profile" gives ".profile".
    return p == std::string::npos ? std::string() : name.substr(p);
}

std::string Verzeichnis(const std::string& pfad) {
    const auto p = pfad.rfind('/');
    if (p == std::string::npos) return ".";
    // "/x" keeps the root as "/" rather than returning an empty string.
    if (p == 0) return "/";
    return pfad.substr(0, p);
}

std::string Dateiname(const std::string& pfad) {
    const auto p = pfad.rfind('/');
    return p == std::string::npos ? pfad : pfad.substr(p + 1);
}

std::string PfadVerbinden(const std::string& verzeichnis, const std::string& name) {
    if (verzeichnis.empty()) return name;
    // Avoids a doubled slash when the folder already ends in one.
    if (verzeichnis.back() == '/') return verzeichnis + name;
    return verzeichnis + "/" + name;
}

} // namespace kontorix
