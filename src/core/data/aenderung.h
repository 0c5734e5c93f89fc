#pragma once
// Changes as values. Every list of the open file that the user edits records each elementary change
// (insert, remove, replace, move) while a document is attached; a step is the sequence of such
// changes one command made. Applying a change forwards or backwards is all that undo and redo need,
// and the same values tell the windows which rows moved.

#include "datensaetze.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <variant>
#include <vector>

namespace kontorix {

/// Which part of the store a change concerns.
enum class Listenart : std::uint8_t {
    Konten,
    Textbausteine,
    Kostenstellen,
    Filter,
    Mwstsaetze,
    Druckeinstellungen,
    Nutzereinstellungen,
    Buchungen,
    Vorlagen,
    Terminbuchungen,
    Rgmbuchungen,
    Notizen,
    Zeitraeume,
    Stammdaten,
    Versionsdaten,
    Zuordnungsregeln,
    Budgets,
};
inline constexpr int kListenarten = 17;

enum class Aenderungsart : std::uint8_t {
    Einfuegen,   ///< `satz` was inserted at `pos`
    Entfernen,   ///< `satz` was removed from `pos`
    Ersetzen,    ///< the element at `pos` went from `*alt` to `satz`
    Verschieben, ///< the element at `pos` moved to `nach`
    Keine,       ///< an edit that turned out to change nothing; dropped when the step closes
};

/// One record of any list, or the master data or version record.
using Datensatz = std::variant<std::monostate, TKontoObject, TTBSObject, TKStelleObject, TBuchungObject,
                               TMWSTObject, TDruckObject, TNutzerObject, TNotizObject, TMonatsObject,
                               stammdatentyp, versionstyp, TRegelObject, TBudgetObject>;

struct Aenderung {
    Listenart liste = Listenart::Buchungen;
    Aenderungsart art = Aenderungsart::Keine;
    std::size_t pos = 0;
    std::size_t nach = 0;
    Datensatz satz;                 ///< inserted, removed or new record
    std::unique_ptr<Datensatz> alt; ///< the record before a replacement (only for `Ersetzen`)
};

/// Where a change happened, without the records: what a window needs to update its rows. For an undo
/// the places come in the order the changes were taken back, with the kinds turned round.
struct Aenderungsort {
    Listenart liste;
    Aenderungsart art;
    std::size_t pos;
    std::size_t nach;
};

/// One user command's changes, applied in order; undone backwards.
struct Schritt {
    std::string name; ///< what the menu shows after "Rückgängig: "
    std::vector<Aenderung> aenderungen;
};

/// What the store announces after a change.
struct Aenderungsereignis {
    enum class Herkunft : std::uint8_t {
        Schritt,      ///< a command changed the data
        Rueckgaengig, ///< a step was undone
        Wiederholen,  ///< a step was redone
        Neuaufbau,    ///< everything may have changed (a file was opened, created or closed)
    };
    Herkunft herkunft = Herkunft::Schritt;
    std::vector<Aenderungsort> orte;

    /// True when the event may concern list `l` (a rebuild concerns every list).
    [[nodiscard]] bool Betrifft(Listenart l) const {
        if (herkunft == Herkunft::Neuaufbau) return true;
        for (const auto& o : orte)
            if (o.liste == l) return true;
        return false;
    }
};

/// The recorder the lists write into while a document is attached.
class Aenderungsprotokoll {
public:
    [[nodiscard]] bool Aufzeichnend() const noexcept { return an_ && pause_ == 0; }
    void Einschalten(bool an) noexcept { an_ = an; }

    std::size_t Aufzeichnen(Aenderung a) {
        offen_.push_back(std::move(a));
        return offen_.size() - 1;
    }
    Aenderung& operator[](std::size_t i) { return offen_[i]; }
    [[nodiscard]] bool Leer() const noexcept { return offen_.empty(); }

    /// Takes the recorded changes out, without the edits that changed nothing.
    std::vector<Aenderung> Entnehmen() {
        std::vector<Aenderung> aus;
        aus.reserve(offen_.size());
        for (auto& a : offen_)
            if (a.art != Aenderungsart::Keine) aus.push_back(std::move(a));
        offen_.clear();
        return aus;
    }
    void Verwerfen() noexcept { offen_.clear(); }

    /// While one lives, nothing is recorded: loading a file, building a new one, applying undo.
    class Pause {
    public:
        explicit Pause(Aenderungsprotokoll& p) noexcept : p_(p) { ++p_.pause_; }
        ~Pause() { --p_.pause_; }
        Pause(const Pause&) = delete;
        Pause& operator=(const Pause&) = delete;

    private:
        Aenderungsprotokoll& p_;
    };

private:
    std::vector<Aenderung> offen_;
    bool an_ = false;
    int pause_ = 0;
};

} // namespace kontorix
