/*
 * Provides the shared plumbing of the command-line commands. User errors are thrown as Fehler
 * through fehler. Passwords come from the --password-file text or a terminal prompt without echo,
 * both inside KonsolenRueckfragen. Loading runs ladenVorbereiten, then DateiLaden or
 * Dokument::Oeffnen, then ladefehler to explain a failure, then schreibschutzPruefen to refuse
 * write access to a protected file. The globals are set from the command line before a command
 * runs, and are read here when loading, locking and prompting. Argumente removes options as they
 * are asked for, so positionen must be called after all option and wert calls.
 */
#include "cli_gemeinsam.h"

#include "data/einstellungen.h"
#include "data/verschluesselung.h"

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <fcntl.h>
#include <iostream>
#include <memory>
#include <termios.h>
#include <unistd.h>

namespace kontorix::cli {

// Read only by ladenVorbereiten; while it is empty, the store keeps the settings it already has.
std::string gEinstellungsdatei;
// While this is non-empty, Kennwort takes the password from this file instead of the terminal, and
// a wrong one is a user error rather than a retry.
std::string gKennwortdatei;
// Milliseconds, handed to DateiSperren and, through Schreibauftrag, to DateienSperren; 10000
// matches the help text's default of 10 seconds.
int gWartenMs = 10000;

// Throwing lets a failure at any depth of loading or parsing end in main's catch, which prints the
// text as one line and exits with 1.
void fehler(const std::string& text) {
    throw Fehler{text};
}

std::string kennwortAusDatei() {
    std::string text;
    // An unreadable file, a failed read or text over 4096 bytes all give the same generic message;
    // the specific reason from LesefehlerMeldung is not shown here.
    if (!LesefehlerMeldung(gKennwortdatei).empty() || !DateiEinlesen(gKennwortdatei, text) ||
        text.size() > 4096)
        fehler("Die Kennwortdatei " + gKennwortdatei + " kann nicht gelesen werden.");
    // Only the first line counts, so "geheim\r\n" yields "geheim"; an empty file gives an empty
    // password.
    const auto ende = text.find_first_of("\r\n");
    return ende == std::string::npos ? text : text.substr(0, ende);
}

namespace {

// Messages may contain line breaks; replacing them keeps each console report on a single prefixed
// stderr line.
std::string einzeilig(std::string t) {
    for (char& c : t)
        if (c == '\r' || c == '\n') c = ' ';
    return t;
}

// Verschluesselung, like any value not named in the switch, reaches the generic name after it.
const char* kennwortName(KennwortArt art) {
    switch (art) {
    case KennwortArt::Dateikennwort:
        return "Dateikennwort";
    case KennwortArt::Schreibschutzkennwort:
        return "Schreibschutzkennwort";
    case KennwortArt::Verschluesselung:
        break;
    }
    return "Kennwort der Verschlüsselung";
}

/// Asks on the terminal without echo; nothing when there is no terminal or the user gives up.
std::optional<std::string> kennwortAmTerminal(const std::string& frage) {
    // The check is on stdin, but the prompt and the answer go through /dev/tty, so redirected
    // stdout and stderr do not receive them.
    if (!::isatty(STDIN_FILENO)) return std::nullopt;
    const int tty = ::open("/dev/tty", O_RDWR | O_CLOEXEC);
    if (tty < 0) return std::nullopt;
    termios alt{};
    // When the attributes cannot be read, echo stays on and nothing is restored afterwards.
    const bool echoAus = ::tcgetattr(tty, &alt) == 0;
    if (echoAus) {
        termios neu = alt;
        // Only ECHO is cleared; canonical line editing stays, so the bytes arrive once the user
        // presses Enter.
        neu.c_lflag &= ~static_cast<tcflag_t>(ECHO);
        ::tcsetattr(tty, TCSAFLUSH, &neu);
    }
    (void)!::write(tty, frage.data(), frage.size());
    std::string eingabe;
    bool ende = false;
    char c = 0;
    // The answer is capped at 256 bytes; anything typed beyond that is not part of the password.
    while (eingabe.size() < 256) {
        const ssize_t n = ::read(tty, &c, 1);
        // A signal that interrupts the read is retried instead of being taken as end of input.
        if (n < 0 && errno == EINTR) continue;
        // Zero bytes (end of input) or a read error ends the prompt.
        if (n <= 0) {
            ende = true;
            break;
        }
        if (c == '\n' || c == '\r') break;
        eingabe.push_back(c);
    }
    // Restored before the descriptor closes, so the user's terminal does not keep echo switched
    // off.
    if (echoAus) ::tcsetattr(tty, TCSAFLUSH, &alt);
    (void)!::write(tty, "\n", 1);
    ::close(tty);
    // Only end of input with nothing typed counts as giving up; text typed before end of input is
    // still returned.
    if (ende && eingabe.empty()) return std::nullopt;
    return eingabe;
}

} // namespace

void KonsolenRueckfragen::Fehler(const std::string& text) {
    std::cerr << "kontorix-cli: " << einzeilig(text) << "\n";
}

// Tried in order: the read-only shortcut, then one check of the password file, then up to three
// terminal prompts.
KennwortAntwort KonsolenRueckfragen::Kennwort(KennwortArt art,
                                              const std::function<bool(const std::string&)>& pruefen) {
    const bool schutz = art == KennwortArt::Schreibschutzkennwort;
    // A command that only reads opens a write-protected file write-protected, as the window offers.
    if (schutz && !schreiben_) return KennwortAntwort::Schreibgeschuetzt;
    // Giving up on a write-protection password still opens the file read-only; giving up on any
    // other kind aborts the opening.
    const KennwortAntwort aufgeben =
        schutz ? KennwortAntwort::Schreibgeschuetzt : KennwortAntwort::Abgebrochen;
    if (!gKennwortdatei.empty()) {
        // The file password is checked once per request; a wrong one throws and so never falls
        // through to the terminal.
        if (pruefen(kennwortAusDatei())) return KennwortAntwort::Richtig;
        fehler(std::string("Das ") + kennwortName(art) + " aus " + gKennwortdatei + " ist falsch.");
    }
    // An empty entry or a missing terminal ends at once with aufgeben; only a wrong entry uses up
    // a try.
    for (int versuch = 0; versuch < 3; ++versuch) {
        const auto eingabe = kennwortAmTerminal(std::string(kennwortName(art)) + ": ");
        if (!eingabe || eingabe->empty()) return aufgeben;
        if (pruefen(*eingabe)) return KennwortAntwort::Richtig;
        std::cerr << "kontorix-cli: Kennwort falsch.\n";
    }
    return aufgeben;
}

// Whether or not the warning is printed, the returned button always comes from
// StilleRueckfragen::Melden.
int KonsolenRueckfragen::Melden(const Meldungsanfrage& anfrage) {
    // Only notices reach the console; a question is answered with its default button.
    if (anfrage.knoepfe == knopf::Ok && anfrage.typ == MeldungsTyp::Warnung)
        std::cerr << "kontorix-cli: Warnung: " << einzeilig(anfrage.text) << "\n";
    return StilleRueckfragen::Melden(anfrage);
}

namespace {

/// Why a file could not be loaded, as a user error; `gelesen` is the store it was read into.
[[noreturn]] void ladefehler(const std::string& pfad, const Datenspeicher& gelesen) {
    // The checks run in order and each fehler throws, so the first that matches wins: encryption
    // header, file password, the operating system's reason, then the generic text.
    std::string anfang;
    if (DateiAnfangLesen(pfad, anfang, kVerschluesseltKopf) && IstVerschluesselt(anfang))
        fehler("Die Datei " + pfad +
               " ist verschlüsselt. Kennwort am Terminal eingeben oder mit --password-file DATEI angeben.");
    // A file password found in the partly read store means reading got that far and stopped at the
    // password.
    if (!gelesen.stammdaten.dateikennwort.empty())
        fehler("Die Datei " + pfad +
               " ist mit einem Kennwort geschützt. Kennwort am Terminal eingeben oder mit "
               "--password-file DATEI "
               "angeben.");
    if (const std::string grund = LesefehlerMeldung(pfad); !grund.empty()) fehler(grund);
    fehler("Die Datei " + pfad + " kann nicht gelesen werden (beschädigt oder kein Kontorix-Datenbestand).");
}

/// The settings a command loads with; a user error for a file that cannot be opened at all.
void ladenVorbereiten(Datenspeicher& dm, const std::string& pfad) {
    // Without --settings the store's current settings are used unchanged.
    if (!gEinstellungsdatei.empty())
        dm.einstellungen = EinstellungenLesen(IniDatei(gEinstellungsdatei), {}, ".");
    // Typing suggestions are for the booking dialog; no command of ours types.
    dm.einstellungen.textvorschlaege = false;
    // An unreadable file is reported here, before any password is asked for.
    if (const std::string grund = LesefehlerMeldung(pfad); !grund.empty()) fehler(grund);
}

void schreibschutzPruefen(const Datenspeicher& dm, const std::string& pfad, Zugriff zugriff) {
    // A read-only command may go on with a write-protected store; a command that writes may not.
    if (zugriff == Zugriff::Schreiben && dm.schreibgeschuetzt)
        fehler("Die Datei " + pfad +
               " ist schreibgeschützt. Schreibschutzkennwort am Terminal eingeben oder mit --password-file "
               "DATEI "
               "angeben.");
}

} // namespace

void laden(Datenspeicher& dm, const std::string& pfad, Zugriff zugriff, DateiKennung* kennung) {
    ladenVorbereiten(dm, pfad);
    // The write flag decides whether Kennwort asks for the write-protection password or answers
    // Schreibgeschuetzt at once.
    KonsolenRueckfragen fragen(zugriff == Zugriff::Schreiben);
    const int r = DateiLaden(dm, pfad, false, fragen, kennung);
    if (r == kNichtGeladen) ladefehler(pfad, dm);
    schreibschutzPruefen(dm, pfad, zugriff);
}

// The store is a function-local static, so each call reloads the same object, and a reference from
// an earlier call sees the newly loaded file.
Datenspeicher& NurLesenLaden(const std::string& pfad) {
#if defined(__SANITIZE_ADDRESS__)
    // The leak checker cannot follow the text pointers packed into the records: here the store goes.
    static const auto besitz = std::make_unique<Datenspeicher>();
    Datenspeicher* const dm = besitz.get();
#else
    static Datenspeicher* const dm = new Datenspeicher; // never freed, see the header
#endif
    VerwaistesEntfernen(pfad);
    laden(*dm, pfad);
    return *dm;
}

Dateisperre sperren(const std::string& pfad) {
    SperrErgebnis r = DateiSperren(pfad, gWartenMs);
    if (r.stand == SperrErgebnis::Stand::Belegt) fehler(r.meldung);
    // Without a lock file (a folder nobody may write to) the save reports its own error.
    return std::move(r.sperre);
}

// The lock is taken before the existing data file is checked; if the check throws, the sperre
// local is destroyed on unwinding.
Dateisperre ausgabeSperren(const std::string& ziel) {
    Dateisperre sperre = sperren(ziel);
    if (DatenbestandVorhanden(ziel)) {
        // Loaded as for a change: its file password and its write protection are asked for.
        Datenspeicher vorhanden;
        // The loaded data is discarded; the load only forces the password prompts and the
        // write-protection check on the existing file.
        laden(vorhanden, ziel, Zugriff::Schreiben);
    }
    return sperre;
}

void keinDatenbestandErsetzen(const std::string& ziel, const char* was) {
    if (DatenbestandVorhanden(ziel))
        fehler("Die Datei " + ziel + " ist ein Kontorix-Datenbestand und wird nicht durch " + was +
               " ersetzt. Bitte einen anderen Namen angeben.");
}

namespace {

// A failure throws before any hint is printed, so a hint only appears after a successful save.
void hinweisMelden(const SpeicherErgebnis& r) {
    if (!r.erfolg) fehler(r.meldung);
    if (!r.hinweis.empty()) std::cerr << "kontorix-cli: Hinweis: " << r.hinweis << "\n";
}

} // namespace

void speichern(Datenspeicher& dm, const std::string& pfad, DateiKennung* kennung) {
    hinweisMelden(DateiSpeichern(dm, pfad, kennung));
}

void laden(Dokument& dok, const std::string& pfad, Zugriff zugriff) {
    Datenspeicher& dm = dok.Daten();
    ladenVorbereiten(dm, pfad);
    KonsolenRueckfragen fragen(zugriff == Zugriff::Schreiben);
    Oeffnungswunsch wunsch;
    // With belegtAblehnen, a file held by another writer comes back as r.belegt instead of being
    // waited on indefinitely.
    wunsch.belegtAblehnen = true;
    const Oeffnungsergebnis r = dok.Oeffnen(pfad, fragen, wunsch);
    if (r.belegt) fehler(r.sperrMeldung);
    if (r.ergebnis == kNichtGeladen) {
        // The document's store is left as it was; the reason comes from a quiet second reading,
        // which asks for no password again.
        Datenspeicher probe;
        // The same settings make the second reading parse the file as the first one did.
        probe.einstellungen = dm.einstellungen;
        // StilleRueckfragen answers without prompting, so the user is not asked for a password
        // twice.
        StilleRueckfragen still;
        DateiLaden(probe, pfad, false, still);
        ladefehler(pfad, probe);
    }
    schreibschutzPruefen(dm, pfad, zugriff);
    // Conflict copies are reported as a hint only; they do not stop the command.
    if (const std::string k = KonfliktkopienMeldung(pfad, r.konfliktkopien); !k.empty())
        std::cerr << "kontorix-cli: Hinweis: " << einzeilig(k) << "\n";
}

void speichern(Dokument& dok, const std::string& pfad) {
    hinweisMelden(dok.Speichern(pfad));
}

bool gleicheDatei(const std::string& a, const std::string& b) {
    const DateiKennung ka = plattform::Kennung(a), kb = plattform::Kennung(b);
    // Comparing device and inode makes two spellings of one path, or links to one file, count as
    // equal.
    return ka.vorhanden && kb.vorhanden && ka.geraet == kb.geraet && ka.inode == kb.inode;
}

void ausgabePruefen() {
    // Both the C++ stream and the C stdio buffer may hold unwritten output, so both are flushed;
    // errno then picks the message, with ENOSPC meaning a full target.
    std::cout.flush();
    if (!std::cout || std::fflush(stdout) != 0 || std::ferror(stdout))
        fehler(std::string("Fehler beim Schreiben der Ausgabe: ") +
               (errno == ENOSPC ? "kein Platz mehr auf dem Ziel." : "die Ausgabe ist unvollständig."));
}

std::int64_t zahl(const std::string& text, const char* was) {
    char* ende = nullptr;
    errno = 0;
    // The number is read in base 10 and must cover the whole text: "12x" fails at ende, "" fails,
    // and a value too large for long long fails through errno (ERANGE).
    const long long v = std::strtoll(text.c_str(), &ende, 10);
    if (text.empty() || *ende != '\0' || errno != 0)
        fehler(std::string("Ungültige Zahl für ") + was + ": " + text);
    return v;
}

// Only the first occurrence is removed; a repeated switch stays in rest_ and later fails
// positionen as an unknown option.
bool Argumente::option(const std::string& name) {
    for (std::size_t i = 0; i < rest_.size(); ++i)
        if (rest_[i] == name) {
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i));
            return true;
        }
    return false;
}

// The following word is taken as the value even if it starts with "--", so "--seed --vat" yields
// "--vat".
std::optional<std::string> Argumente::wert(const std::string& name) {
    for (std::size_t i = 0; i < rest_.size(); ++i)
        if (rest_[i] == name) {
            if (i + 1 >= rest_.size()) fehler("Zu " + name + " fehlt der Wert.");
            std::string w = rest_[i + 1];
            rest_.erase(rest_.begin() + static_cast<std::ptrdiff_t>(i),
                        rest_.begin() + static_cast<std::ptrdiff_t>(i) + 2);
            return w;
        }
    return std::nullopt;
}

// Any word still starting with "--" is unknown at this point, because known options have already
// been removed; "-5" passes as a positional argument.
const std::vector<std::string>& Argumente::positionen(std::size_t n) {
    for (const auto& r : rest_)
        if (r.starts_with("--")) fehler("Unbekannte Option: " + r);
    if (rest_.size() != n)
        fehler("Falsche Anzahl von Argumenten für " + befehl_ + ". Hilfe: kontorix-cli --help");
    return rest_;
}

} // namespace kontorix::cli
