#pragma once
// The open file as one document: the store, the file's path, whether it differs from what was last
// saved, and the history of steps for undo and redo. Every change of the data is a step recorded by
// the store's lists; the document keeps the steps and takes them back or applies them again.
// The document also owns what keeps the file safe on disk, for the window and the command line
// alike: the lock against other writers, the identity of the file as it was read (a file changed
// elsewhere is not saved over unasked), the write protection, and the save itself (backups, the
// encryption key, the atomic write, the note about other hard links).

#include "aenderung.h"
#include "dateiformat.h"
#include "dateisperre.h"
#include "datenspeicher.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {

class IRueckfragen;
class Wiederherstellungsdatei;
struct Wiederherstellungsinhalt;

/// What a caller wants when it opens a file.
struct Oeffnungswunsch {
    /// A file another writer holds is not read at all (the command line); otherwise it opens
    /// write-protected.
    bool belegtAblehnen = false;
    /// Runs after the file was read and before it takes the place of the open one (the window lets
    /// its views of the old file go here, so they are not refreshed for nothing).
    std::function<void()> vorTausch;
};

struct Oeffnungsergebnis {
    int ergebnis = kNichtGeladen; ///< as `DateiLaden`; the open file is untouched when it is `kNichtGeladen`
    /// Another writer holds the file: opened write-protected, or refused unread.
    bool belegt = false;
    std::string sperrMeldung; ///< names that writer
    /// Copies that sync programs left beside the file after a conflict: changes may be in them.
    std::vector<std::string> konfliktkopien;
    /// A recovery file that a crash left beside the file: the unsaved steps it holds and the bookings
    /// they touch (`Wiederherstellen` applies them, `WiederherstellungVerwerfen` drops them). A damaged
    /// or foreign one is ignored and `wiederherstellungHinweis` says so.
    std::size_t wiederherstellbareSchritte = 0;
    std::size_t wiederherstellbareBuchungen = 0;
    std::string wiederherstellungHinweis;
};

struct Speicherwunsch {
    /// The user chose to save over a file that changed on disk since it was read.
    bool fremdAenderungUeberschreiben = false;
};

class Dokument {
public:
    /// Steps kept for undo: at least this many, fewer only when the records they hold pass
    /// `kHoechstSaetze` (a few huge steps such as imports must not exhaust the memory).
    static constexpr std::size_t kTiefe = 100;
    static constexpr std::size_t kHoechstSaetze = 4'000'000;

    Dokument();
    ~Dokument();
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;

    Datenspeicher& Daten() noexcept { return dm_; }
    [[nodiscard]] const Datenspeicher& Daten() const noexcept { return dm_; }

    // ---- The file ---------------------------------------------------------------------------------
    [[nodiscard]] const std::string& Pfad() const noexcept { return pfad_; }
    void PfadSetzen(std::string pfad) { pfad_ = std::move(pfad); }
    /// Reads a data file (as `DateiLaden`) straight into the store, for a template or a new start;
    /// the history starts afresh and the document is unmodified. Holds no lock.
    int Laden(const std::string& pfad, bool alsVorlage, IRueckfragen& fragen,
              DateiKennung* kennung = nullptr);
    /// Opens a data file in place of the open one. It is read into a second store first: when it
    /// cannot be read, a password is wrong or cancelled, or another writer holds it and the caller
    /// refuses that, the open file stays exactly as it was (data, history, path, lock). On success the
    /// history starts afresh, the lock and identity of the new file are held and the path is taken.
    Oeffnungsergebnis Oeffnen(const std::string& pfad, IRueckfragen& fragen, const Oeffnungswunsch& w = {});
    /// A new empty file; the history starts afresh. The lock of a file open before is let go.
    void Neu(bool mitMwSt);
    /// Saves the store under `pfad`, the policy for every front end:
    /// - the open file when it is write-protected is refused ("Datei ist schreibgeschützt ...");
    /// - another name is locked first (while the document holds its files); another writer there refuses;
    /// - the open file, when it changed on disk since it was read or last saved, is not saved over
    ///   (`fremdGeaendert`) unless the caller asked for it;
    /// - backups, encryption, the atomic write and the hard-link note as `DateiSpeichern`.
    /// On success the path, lock and identity are those of the file written and this is the clean point.
    SpeicherErgebnis Speichern(const std::string& pfad, const Speicherwunsch& w = {});
    /// The store as a backup copy under another name: the document's path, lock and state stay.
    SpeicherErgebnis KopieSpeichern(const std::string& pfad);
    /// Closes the file: the lock is let go and the store is what a closed file leaves behind.
    void Schliessen();
    /// The file became something new without a name (the closing's new period): no lock, no path.
    void Unbenannt();

    // ---- Holding the file -------------------------------------------------------------------------
    /// From now on opened and saved files are held against other writers, waiting up to `wartenMs`
    /// for one to finish. Off by default: a caller that guards its files itself (a command that locks
    /// before it reads) does not lock twice.
    void DateienSperren(int wartenMs) {
        sperrt_ = true;
        wartenMs_ = wartenMs;
    }
    /// The lock of a file the caller took itself to save to (a command's output beside its input).
    void SperreUebernehmen(Dateisperre sperre) { sperre_ = std::move(sperre); }
    [[nodiscard]] const Dateisperre& Sperre() const noexcept { return sperre_; }
    /// The identity of the file on disk as last read or written.
    [[nodiscard]] const DateiKennung& Kennung() const noexcept { return kennung_; }
    /// True when `pfad` names the open file (also through another spelling or a link).
    [[nodiscard]] bool IstOffeneDatei(const std::string& pfad) const;
    /// True when the open file on disk is no longer what was read or last saved.
    [[nodiscard]] bool AufDerPlatteGeaendert() const;

    // ---- Recovery after a crash -------------------------------------------------------------------
    /// From now on, while the open file has unsaved changes, every finished step (and every undo and
    /// redo) is written to its recovery file at once; a save or `Schliessen` removes the file.
    void WiederherstellungSchreiben(bool an) { wiederherstellungAn_ = an; }
    /// Applies the steps of the recovery file `Oeffnen` found, as steps of the history (undo takes
    /// them back); the file counts as modified. False when there were none.
    bool Wiederherstellen();
    /// Leaves the steps `Oeffnen` found unused and removes their recovery file.
    void WiederherstellungVerwerfen();

    // ---- End of a command -------------------------------------------------------------------------
    /// To be called when a command is done: false (and, in a debug build, a failed assertion) when it
    /// left changes that no `Aenderungsmeldung` closed.
    bool BefehlBeendet() const;
    /// The store was replaced by other means (closing a file, an import of a whole file): forget the
    /// history, take this state as saved and tell the windows to rebuild.
    void Neuaufbau();

    // ---- Modified state ---------------------------------------------------------------------------
    /// The data differ from the last save: the history is not at its clean point, or settings the file
    /// keeps (view and print settings) were changed.
    [[nodiscard]] bool Geaendert() const noexcept;
    /// The current state is what the file holds.
    void SauberSetzen();
    /// Settings that the file keeps but that are no step of the history changed.
    void EinstellungGeaendert();

    // ---- Undo and redo ----------------------------------------------------------------------------
    [[nodiscard]] bool KannRueckgaengig() const noexcept { return stand_ > 0; }
    [[nodiscard]] bool KannWiederholen() const noexcept { return stand_ < verlauf_.size(); }
    /// The name of the step an undo (redo) would take back (apply again); empty when there is none.
    [[nodiscard]] std::string RueckgaengigName() const;
    [[nodiscard]] std::string WiederholenName() const;
    bool Rueckgaengig();
    bool Wiederholen();
    /// Forgets every step (a file was opened, created or closed).
    void VerlaufLeeren();
    [[nodiscard]] std::size_t Schritte() const noexcept { return verlauf_.size(); }
    /// Steps applied (what undo can take back).
    [[nodiscard]] std::size_t Stand() const noexcept { return stand_; }
    /// Keeps up to `tiefe` steps (at least one).
    void TiefeSetzen(std::size_t tiefe) noexcept { tiefe_ = tiefe < 1 ? 1 : tiefe; }

    /// Called whenever the modified state or what undo and redo offer may have changed.
    using Zustandsbeobachter = std::function<void()>;
    void ZustandsbeobachterHinzufuegen(Zustandsbeobachter b) { zustandsbeobachter_.push_back(std::move(b)); }

private:
    void Ablegen(Schritt&& s);
    void Anwenden(bool rueckwaerts);
    void ZustandMelden();

    /// Locks `pfad` unless the lock held is for it already; the outcome, with an empty lock when none is
    /// needed or taken.
    SperrErgebnis SperreFuer(const std::string& pfad) const;

    /// Writes a step as it was applied to the data into the recovery file, starting it when needed.
    void Protokollieren(const Schritt& s);
    /// The open file's recovery file goes (a save, a close, another file opened).
    void WiederherstellungEntfernen();

    Datenspeicher dm_;
    std::string pfad_;
    Dateisperre sperre_;
    bool wiederherstellungAn_ = false;
    // A step could not be written: no more until the next save, since a recovery file that lacks a step
    // would restore a wrong state.
    bool wiederherstellungGestoert_ = false;
    std::unique_ptr<Wiederherstellungsdatei> wiederherstellung_; // being written for the open file
    std::unique_ptr<Wiederherstellungsinhalt> gefunden_;         // found by `Oeffnen`, not yet decided
    DateiKennung kennung_;
    bool sperrt_ = false;
    int wartenMs_ = 0;
    std::deque<Schritt> verlauf_;
    std::size_t stand_ = 0;                 // steps applied, from the oldest kept
    std::optional<std::size_t> sauber_ = 0; // the `stand_` that was saved; none when no longer reachable
    bool einstellungGeaendert_ = false;
    std::size_t saetze_ = 0; // records held by the kept steps
    std::size_t tiefe_ = kTiefe;
    std::vector<Zustandsbeobachter> zustandsbeobachter_;
};

} // namespace kontorix
