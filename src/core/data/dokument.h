#pragma once
// The open file as one document: the store, the file's path, whether it differs from what was last
// saved, and the history of steps for undo and redo. Every change of the data is a step recorded by
// the store's lists; the document keeps the steps and takes them back or applies them again.

#include "aenderung.h"
#include "dateiformat.h"
#include "datenspeicher.h"

#include <cstddef>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace kontorix {

class IRueckfragen;

class Dokument {
public:
    /// Steps kept for undo: at least this many, fewer only when the records they hold pass
    /// `kHoechstSaetze` (a few huge steps such as imports must not exhaust the memory).
    static constexpr std::size_t kTiefe = 100;
    static constexpr std::size_t kHoechstSaetze = 4'000'000;

    Dokument();
    Dokument(const Dokument&) = delete;
    Dokument& operator=(const Dokument&) = delete;

    Datenspeicher& Daten() noexcept { return dm_; }
    [[nodiscard]] const Datenspeicher& Daten() const noexcept { return dm_; }

    // ---- The file ---------------------------------------------------------------------------------
    [[nodiscard]] const std::string& Pfad() const noexcept { return pfad_; }
    void PfadSetzen(std::string pfad) { pfad_ = std::move(pfad); }
    /// Reads a data file (as `DateiLaden`); the history starts afresh and the document is unmodified.
    int Laden(const std::string& pfad, bool alsVorlage, IRueckfragen& fragen,
              DateiKennung* kennung = nullptr);
    /// A new empty file; the history starts afresh.
    void Neu(bool mitMwSt);
    /// Writes the store (as `DateiSpeichern`); on success the path is taken and this is the clean point.
    /// `kennung`: as `DateiSpeichern`, a file changed on disk since it was read is not overwritten.
    SpeicherErgebnis Speichern(const std::string& pfad, DateiKennung* kennung = nullptr);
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

    Datenspeicher dm_;
    std::string pfad_;
    std::deque<Schritt> verlauf_;
    std::size_t stand_ = 0;                 // steps applied, from the oldest kept
    std::optional<std::size_t> sauber_ = 0; // the `stand_` that was saved; none when no longer reachable
    bool einstellungGeaendert_ = false;
    std::size_t saetze_ = 0; // records held by the kept steps
    std::size_t tiefe_ = kTiefe;
    std::vector<Zustandsbeobachter> zustandsbeobachter_;
};

} // namespace kontorix
