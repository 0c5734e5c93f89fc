#pragma once
// The recovery file: while the open file has unsaved changes, every finished step, undo and redo is
// appended to ".NAME.wiederherstellung" beside it, so that a crash of the program or the computer costs
// no typing. The file names the state of the data file the steps apply to (its identity on disk); each
// entry is a block of its own with a checksum, sealed with the file's key when the file is encrypted.
// A file that does not belong to the data file as it is now, or any damaged block, makes the whole
// file unusable: steps are never applied in part.

#include "aenderung.h"
#include "basis/plattform.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace kontorix {

class Datenspeicher;
struct Dateischluessel;

/// ".NAME.wiederherstellung" beside the file a link points to.
std::string Wiederherstellungspfad(const std::string& datei);

/// One entry: a step as it was applied to the data (an undo is written as the step turned round), so
/// that the entries replayed in order on the file as it is on disk give the unsaved state.
struct Protokolleintrag {
    enum class Art : std::uint8_t { Schritt };
    Art art = Art::Schritt;
    Schritt schritt;
};

/// The step that takes `s` back: its changes in reverse order, each turned round.
Schritt UmgekehrterSchritt(const Schritt& s);
/// True when the entries can be applied in order to `dm` (every position exists when it is used).
bool Anwendbar(const std::vector<Protokolleintrag>& eintraege, const Datenspeicher& dm);

/// Appends entries to the recovery file of one data file.
class Wiederherstellungsdatei {
public:
    /// Starts a new recovery file for `datei` in the state `kennung` (replacing an old one); the
    /// entries are sealed with `schluessel` when there is one. False when it cannot be written.
    static std::unique_ptr<Wiederherstellungsdatei>
    Beginnen(const std::string& datei, const DateiKennung& kennung,
             std::shared_ptr<const Dateischluessel> schluessel);
    ~Wiederherstellungsdatei();
    Wiederherstellungsdatei(const Wiederherstellungsdatei&) = delete;
    Wiederherstellungsdatei& operator=(const Wiederherstellungsdatei&) = delete;

    /// Appends and syncs one step; false when it could not be written.
    bool Anhaengen(const Schritt& s);
    /// Closes and removes the file.
    void Entfernen();
    [[nodiscard]] const std::string& Pfad() const noexcept { return pfad_; }

private:
    Wiederherstellungsdatei() = default;
    int fd_ = -1;
    std::string pfad_;
    std::shared_ptr<const Dateischluessel> schluessel_;
};

/// What a recovery file holds.
struct Wiederherstellungsinhalt {
    enum class Stand { Keiner, Brauchbar, Fremd, Beschaedigt };
    Stand stand = Stand::Keiner;
    std::vector<Protokolleintrag> eintraege;
    /// Bookings the entries touch, each counted once.
    std::size_t buchungen = 0;
    /// For `Fremd` and `Beschaedigt`: why it is ignored, as a German sentence.
    std::string hinweis;
};

/// Reads the recovery file of `datei`, which was just read in the state `kennung` (and opened with
/// `schluessel` when encrypted).
Wiederherstellungsinhalt WiederherstellungLesen(const std::string& datei, const DateiKennung& kennung,
                                                const Dateischluessel* schluessel);

/// The bytes of one entry and back (what a block holds before sealing); the reading throws
/// `std::runtime_error` on anything it cannot read. Exposed for the fuzz and unit tests.
std::string EintragBytes(const Schritt& s);
Protokolleintrag EintragLesen(std::string_view bytes);

} // namespace kontorix
