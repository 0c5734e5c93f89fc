#pragma once
// Shared pieces of the command-line commands: arguments, loading and saving, errors.

#include "data/dateiformat.h"
#include "data/dateisperre.h"
#include "data/dokument.h"

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {
class TBuchungDatenModell;
}

namespace kontorix::cli {

/// A user error: printed as one line on stderr, exit status 1.
struct Fehler {
    std::string text;
};
[[noreturn]] void fehler(const std::string& text);

/// Answers on the command line: errors and warnings go to stderr. A password comes from the file
/// named with --password-file or is asked on the terminal; without either the file is not opened
/// (file password) or opened write-protected.
class KonsolenRueckfragen : public StilleRueckfragen {
public:
    /// `schreiben`: the command changes the file, so a write-protection password is asked for.
    explicit KonsolenRueckfragen(bool schreiben = false) : schreiben_(schreiben) {}
    void Fehler(const std::string& text) override;
    KennwortAntwort Kennwort(KennwortArt art,
                             const std::function<bool(const std::string&)>& pruefen) override;
    int Melden(const Meldungsanfrage& anfrage) override;

private:
    bool schreiben_;
};

/// The first line of the file named with --password-file; a user error when it cannot be read.
std::string kennwortAusDatei();

/// The settings file named with --settings, or empty.
extern std::string gEinstellungsdatei;
/// The file named with --password-file, or empty.
extern std::string gKennwortdatei;
/// How long a writer waits for another one to finish (--wait, seconds).
extern int gWartenMs;

/// What a command does with the file it loads.
enum class Zugriff { Lesen, Schreiben };

/// Loads a data file (with the settings of --settings, if any); a user error when it cannot. With
/// `Schreiben` a write-protected file needs its password. `kennung` gets the file's identity.
void laden(Datenspeicher& dm, const std::string& pfad, Zugriff zugriff = Zugriff::Lesen,
           DateiKennung* kennung = nullptr);
/// Loads a file for a command that only reads it. The store lives to the end of the process: freeing
/// a million records takes longer than most reports, and nothing is left to clean up after them.
Datenspeicher& NurLesenLaden(const std::string& pfad);
/// Locks the file a command is about to write, waiting --wait seconds for another writer; a user
/// error naming the holder when it stays locked.
Dateisperre sperren(const std::string& pfad);
/// Locks a file a command writes without having loaded it (an output named beside the input, a new
/// file): an existing data file there is only replaced with its passwords, as if it were loaded to be
/// changed, so an output path cannot undo another file's protection.
Dateisperre ausgabeSperren(const std::string& ziel);
/// For outputs that are no data file (a chart of accounts, an export): refuses to put them in the
/// place of an existing data file. `was` names the kind of output ("eine Kontenrahmendatei").
void keinDatenbestandErsetzen(const std::string& ziel, const char* was);
/// Saves atomically; a user error with the file layer's message when it cannot. With `kennung` a
/// file changed on disk since it was loaded is not overwritten.
void speichern(Datenspeicher& dm, const std::string& pfad, DateiKennung* kennung = nullptr);
/// The same for the document that commands changing a file post through, as the window does. The
/// document keeps the file's identity: saving over the file it was loaded from is refused when that
/// changed on disk meanwhile (its own earlier saves excepted). When the document holds its files
/// (`DateienSperren`), another writer holding this one is a user error, and nothing is read.
void laden(Dokument& dok, const std::string& pfad, Zugriff zugriff = Zugriff::Lesen);
void speichern(Dokument& dok, const std::string& pfad);
/// True when both paths name the same file (also through links); false when one does not exist.
bool gleicheDatei(const std::string& a, const std::string& b);
/// Checks and flushes standard output; a user error when what was printed did not all arrive.
void ausgabePruefen();
std::int64_t zahl(const std::string& text, const char* was);

/// The arguments after the command name. Options are taken out as they are asked for; what is left
/// must be exactly the positional arguments.
class Argumente {
public:
    Argumente(std::string befehl, std::vector<std::string> rest)
        : befehl_(std::move(befehl)), rest_(std::move(rest)) {}
    /// A switch without value ("--vat").
    bool option(const std::string& name);
    /// An option with a value ("--seed 5"); a user error when the value is missing.
    std::optional<std::string> wert(const std::string& name);
    /// The remaining arguments, which must be exactly `n` and no unknown option.
    const std::vector<std::string>& positionen(std::size_t n);
    [[nodiscard]] const std::string& befehl() const { return befehl_; }
    /// How many arguments are left (positional ones and options not yet asked for).
    [[nodiscard]] std::size_t Verbleibend() const { return rest_.size(); }

private:
    std::string befehl_;
    std::vector<std::string> rest_;
};

/// One command of the tool: its name, its line in the help text and what it does.
struct Befehl {
    const char* name;
    const char* hilfe;
    int (*ausfuehren)(Argumente&);
};

/// A command that changes a file: the lock on the file it writes, the document loaded for writing,
/// and saving over the file it came from (not overwriting it when it changed on disk meanwhile) or
/// into the file named with --out. A second writer started at the same time waits for this one and
/// then loads what it saved.
struct Schreibauftrag {
    Schreibauftrag(const std::string& pfad, const std::optional<std::string>& ausgabe)
        : ziel(ausgabe.value_or(pfad)), selbst(!ausgabe || gleicheDatei(pfad, ziel)) {
        if (selbst) {
            // The document holds the file it changes, as the window does.
            dok.DateienSperren(gWartenMs);
            laden(dok, pfad, Zugriff::Schreiben);
        } else {
            Dateisperre ausgabeSperre = ausgabeSperren(ziel);
            laden(dok, pfad, Zugriff::Schreiben);
            dok.SperreUebernehmen(std::move(ausgabeSperre));
        }
    }
    void Speichern() { speichern(dok, ziel); }
    Datenspeicher& Daten() { return dok.Daten(); }

    const std::string ziel;
    const bool selbst;
    Dokument dok;
};

// ---- Posting through the booking dialog's model (book, recurring) --------------------------------

/// The dialog's questions without a user: errors are reported by the dialog's result; a question
/// counts as Yes only when the caller said so beforehand (--yes), and nothing is ever ticked.
class BuchungsRueckfragen : public KonsolenRueckfragen {
public:
    explicit BuchungsRueckfragen(bool ja) : ja_(ja) {}
    int Melden(const Meldungsanfrage& anfrage) override {
        if (!(anfrage.knoepfe & knopf::Ja)) return Vorgabeergebnis(anfrage.knoepfe);
        return ja_ ? mrJa : mrNein;
    }

private:
    bool ja_;
};

/// The booking fields a command takes: --account, --category and --amount (required), --text,
/// --receipt, --remark, --costcentre, --rate, --net.
struct Buchungsfelder {
    std::string konto, rubrik, betrag;
    std::optional<std::string> text, beleg, bemerkung, kostenstelle, satz;
    bool netto = false;
};
Buchungsfelder BuchungsfelderLesen(Argumente& a, const char* befehl);
/// Types the fields into the dialog as a user would, in the dialog's order; a user error for an
/// amount the field cannot hold or a net entry the row does not allow.
void BuchungsfelderSetzen(TBuchungDatenModell& dialog, const Buchungsfelder& f, int dezimalstellen);
/// OK of the dialog; a user error with the dialog's message when it stays open.
void DialogBestaetigen(TBuchungDatenModell& dialog, BuchungsRueckfragen& fragen);
/// "TT.MM.JJJJ, ABK -> ABK, Brutto ..." of a posted record.
std::string BuchungsZeile(const Datenspeicher& dm, const buchungstyp& s);

/// The commands of each group; main.cpp lists the groups.
std::vector<Befehl> DatenBefehle();
std::vector<Befehl> AustauschBefehle();
std::vector<Befehl> AuswertungsBefehle();
std::vector<Befehl> BuchungsBefehle();
std::vector<Befehl> TerminBefehle();
std::vector<Befehl> RegelBefehle();

} // namespace kontorix::cli
