/*
 * Serializes writers of a data file through an advisory lock on a ".NAME.lock" file beside the
 * file's link target. DateiSperren polls that lock until it is taken or time runs out. On success
 * it hands the descriptor, paths and start time to a Dateisperre, writes the holder's name into
 * the lock file and removes older orphaned temporary files. Freigeben, the destructor and move
 * assignment are the only places that give the lock back. The same directory scan also finds
 * conflict copies left by sync programs, and the messages are built here.
 */
#include "dateisperre.h"

#include "dateisystem.h"

#include <algorithm>
#include <string_view>
#include <utility>

namespace kontorix {
namespace {

// Both the sleep and the `gewartet` counter advance by this step, so wartenMs 120 gives tries at
// 0, 50, 100 and 150 ms (four), and wartenMs 0 gives exactly one.
constexpr int kTakt = 50;

// For datei "buch.zkx" the name must be '.', then "buch.zkx", then the marker, then exactly six
// ASCII letters or digits; any other length or character rejects it.
bool istTempname(std::string_view name, std::string_view datei) {
    // ".NAME.kontorix-" followed by the six characters the temporary-file call fills in
    const std::string_view marke = kTempdateiMarke;
    const std::size_t vorn = 1 + datei.size() + marke.size();
    if (name.size() != vorn + 6 || name[0] != '.' || name.substr(1, datei.size()) != datei ||
        name.substr(1 + datei.size(), marke.size()) != marke)
        return false;
    for (char c : name.substr(vorn))
        if (!((c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9'))) return false;
    return true;
}

// Trailing CR/LF is trimmed first, so "name\n" gives "name". An unreadable file, a text over 200
// characters or one with an inner line break gives an empty string, which SperrMeldung turns into
// "another program".
std::string inhaberLesen(const std::string& sperrpfad) {
    std::string text;
    if (!DateiEinlesen(sperrpfad, text)) return {};
    while (!text.empty() && (text.back() == '\n' || text.back() == '\r'))
        text.pop_back();
    // Only a line of a reasonable length: the file is outside input.
    if (text.size() > 200 || text.find('\n') != std::string::npos) return {};
    return text;
}

} // namespace

// The current lock is released before taking over, or its descriptor would leak. The self-check
// stops a self-move from releasing the very lock it then keeps. The move constructor relies on
// this with fd_ still -1, so Freigeben returns at once.
Dateisperre& Dateisperre::operator=(Dateisperre&& o) noexcept {
    if (this != &o) {
        Freigeben();
        fd_ = std::exchange(o.fd_, -1);
        sperrpfad_ = std::move(o.sperrpfad_);
        datei_ = std::move(o.datei_);
        seitNs_ = o.seitNs_;
    }
    return *this;
}

// Resetting fd_ to -1 makes a second call, including the destructor's after an explicit release,
// do nothing.
void Dateisperre::Freigeben() {
    if (fd_ < 0) return;
    plattform::SperreLoesen(fd_, sperrpfad_);
    fd_ = -1;
}

// Resolving the link first makes every path to the same file share one lock file.
std::string Sperrpfad(const std::string& datei) {
    const std::string ziel = plattform::LinkAufgeloest(datei);
    return PfadVerbinden(Verzeichnis(ziel), "." + Dateiname(ziel) + ".lock");
}

SperrErgebnis DateiSperren(const std::string& datei, int wartenMs) {
    SperrErgebnis r;
    const std::string ziel = plattform::LinkAufgeloest(datei);
    const std::string sperrpfad = Sperrpfad(datei);
    for (int gewartet = 0;; gewartet += kTakt) {
        int fd = -1;
        const plattform::Sperrstand s = plattform::SperreVersuchen(sperrpfad, fd);
        if (s == plattform::Sperrstand::Genommen) {
            r.stand = SperrErgebnis::Stand::Genommen;
            r.sperre.fd_ = fd;
            r.sperre.sperrpfad_ = sperrpfad;
            r.sperre.datei_ = ziel;
            r.sperre.seitNs_ = plattform::JetztNs();
            plattform::SperreBeschriften(fd, plattform::Prozessinhaber() + "\n");
            // Any temporary file last written before this moment cannot belong to a save under
            // way, because this caller now holds the lock.
            VerwaisteTempdateienEntfernen(ziel, r.sperre.seitNs_);
            return r;
        }
        // A failed open in a writable folder falls through to the retry and, after the timeout, is
        // reported as Belegt.
        if (s == plattform::Sperrstand::Unmoeglich) {
            // Where files can be made but the lock file cannot be opened, someone else's lock is in
            // the way; only a folder closed to writing leaves the save to fail on its own.
            if (!plattform::VerzeichnisBeschreibbar(Verzeichnis(ziel))) {
                r.stand = SperrErgebnis::Stand::Unmoeglich;
                return r;
            }
        }
        if (gewartet >= wartenMs) break;
        plattform::Schlafen(kTakt);
    }
    // Reached only after the wait ran out.
    r.stand = SperrErgebnis::Stand::Belegt;
    r.inhaber = inhaberLesen(sperrpfad);
    r.meldung = SperrMeldung(datei, r.inhaber);
    return r;
}

std::string SperrMeldung(const std::string& datei, const std::string& inhaber) {
    return "Die Datei " + datei + " wird gerade " +
           (inhaber.empty() ? std::string("von einem anderen Programm") : "von " + inhaber) +
           " bearbeitet. Bitte später noch einmal versuchen.";
}

// A file is removed only when it is regular, owned by this user, written before `vorNs` and named
// by istTempname. Only successful removals are counted.
std::size_t VerwaisteTempdateienEntfernen(const std::string& datei, std::int64_t vorNs) {
    const std::string ziel = plattform::LinkAufgeloest(datei);
    const std::string verzeichnis = Verzeichnis(ziel);
    const std::string name = Dateiname(ziel);
    std::size_t n = 0;
    for (const plattform::Verzeichniseintrag& e : plattform::Eintraege(verzeichnis))
        if (e.regulaer && e.eigener && e.geaendertNs < vorNs && istTempname(e.name, name) &&
            plattform::Entfernen(PfadVerbinden(verzeichnis, e.name)))
            ++n;
    return n;
}

void VerwaistesEntfernen(const std::string& datei) {
    const std::string ziel = plattform::LinkAufgeloest(datei);
    const std::string sperrpfad = Sperrpfad(datei);
    int fd = -1;
    // When the lock cannot be taken, a writer is active and nothing is touched. JetztNs is passed
    // as the cutoff so every matching temporary file counts.
    if (plattform::SperreVersuchen(sperrpfad, fd, false) != plattform::Sperrstand::Genommen) return;
    // Nobody holds the lock the file is named for: its writer is gone.
    VerwaisteTempdateienEntfernen(ziel, plattform::JetztNs());
    plattform::SperreLoesen(fd, sperrpfad);
}

std::string FremdGeaendertMeldung(const std::string& datei) {
    return "Die Datei " + datei +
           " wurde seit dem Öffnen von einem anderen Programm geändert. Damit nichts verloren geht, wird sie "
           "nicht überschrieben; bitte unter einem anderen Namen speichern.";
}

namespace {

// With stamm "buch" and endung ".zkx", "buch_conflict-1.zkx" gives mitte "_conflict-1" and
// matches. "buch (conflicted copy x).zkx" matches through the bracket rule. The size test keeps
// mitte non-empty.
bool istKonfliktkopie(std::string_view name, std::string_view stamm, std::string_view endung) {
    if (name.size() <= stamm.size() + endung.size() || !name.starts_with(stamm) || !name.ends_with(endung))
        return false;
    const std::string_view mitte = name.substr(stamm.size(), name.size() - stamm.size() - endung.size());
    if (mitte.starts_with("_conflict-") || mitte.starts_with(".sync-conflict-")) return true;
    // Dropbox and newer Nextcloud: " (" ... ")" around the words they use.
    if (!mitte.starts_with(" (") || !mitte.ends_with(")")) return false;
    return mitte.find("in Konflikt stehende Kopie") != std::string_view::npos ||
           mitte.find("conflicted copy") != std::string_view::npos;
}

} // namespace

std::vector<std::string> Konfliktkopien(const std::string& datei) {
    const std::string ziel = plattform::LinkAufgeloest(datei);
    const std::string verzeichnis = Verzeichnis(ziel);
    const std::string name = Dateiname(ziel);
    const std::string endung = Erweiterung(name);
    const std::string stamm = name.substr(0, name.size() - endung.size());
    std::vector<std::string> kopien;
    // A name with no stem before its extension is not searched.
    if (stamm.empty()) return kopien;
    for (const plattform::Verzeichniseintrag& e : plattform::Eintraege(verzeichnis))
        if (e.regulaer && istKonfliktkopie(e.name, stamm, endung))
            kopien.push_back(PfadVerbinden(verzeichnis, e.name));
    // Sorting gives the message a stable order regardless of directory order.
    std::sort(kopien.begin(), kopien.end());
    return kopien;
}

std::string KonfliktkopienMeldung(const std::string& datei, const std::vector<std::string>& kopien) {
    if (kopien.empty()) return {};
    // "\r" serves as the line break here, as in the program's other multi-line messages.
    std::string t = "Neben der Datei " + datei +
                    " liegen Konfliktkopien eines Synchronisierungsprogramms. Sie können Änderungen "
                    "enthalten, die in dieser Datei fehlen:\r";
    for (const std::string& k : kopien)
        t += "\r" + Dateiname(k);
    t += "\r\rBitte die Kopien öffnen und vergleichen; was übernommen ist, kann gelöscht werden.";
    return t;
}

} // namespace kontorix
