#pragma once
// The data windows that live in the panels of the page control. Each is created the first time its
// tab is shown and kept until the file is closed; the windows themselves come from their own units,
// which register a factory in the main window's register.

#include "data/aenderung.h"
#include "shell/farbschemata.h"

#include <array>
#include <cstddef>
#include <functional>
#include <span>

class QAction;
class QWidget;

namespace kontorix {
class Datenspeicher;
class Dokument;
class IniDatei;
} // namespace kontorix

namespace kontorix::gui {

class BuchungsDialog;
class DateimenueSteuerung;

/// The tabs of the main window's page control, each with a panel for its window.
enum class Reiter {
    Liste,
    Faellig,
    Suchen,
    Termin,
    Regelmaessig,
    Einnahmen,
    Kontostaende,
    Buchungsuebersicht,
    Rubrikauswertung,
    Kontenplan,
    Vorlagen,
    Filter,
    Kostenstellen,
    Textbausteine,
    Mwst,
};

enum class Datenfenster {
    Kontenplan,
    Vorlagen,
    Filter,
    Kostenstellen,
    Textbausteine,
    Mwst,
    Journal,
    Suchen,
    Faellig,
    Termin,
    Regelmaessig,
    Einnahmen,
    Kontenabgleich,
    Gesamtentwicklung,
    WasWaereWenn,
    Buchungsuebersicht,
    Kontenblatt,
    Rubrikenblatt,
    Kostenstellenblatt,
    RubrikKonto,
    RubrikZeit,
    RubrikKostenstelle,
};
inline constexpr std::size_t kAnzahlDatenfenster =
    static_cast<std::size_t>(Datenfenster::RubrikKostenstelle) + 1;

struct DatenfensterEintrag {
    Datenfenster fenster;
    const char* aktion; ///< the action that shows it
    Reiter reiter;
    int unterseite;             ///< 0 for tabs with one window
    const char* erzeugungstext; ///< shown in the status label while it is created
};

std::span<const DatenfensterEintrag> Datenfenstertabelle();
const DatenfensterEintrag& DatenfensterDaten(Datenfenster f);
/// The window shown on a tab (and sub-page); nothing for an evaluation tab without a sub-page.
const DatenfensterEintrag* DatenfensterAuf(Reiter r, int unterseite);

/// The windows created, in this order, when a file is opened.
std::span<const Datenfenster> Erzeugungsreihenfolge();

/// What a data window offers the main window beyond being a widget.
class IDatenfenster {
public:
    virtual ~IDatenfenster() = default;
    /// Shows the current state of the store (called when its tab is chosen again).
    virtual void Aktualisieren() = 0;
    /// Follows a change of the data row by row; false when the window would rather refresh (or be
    /// marked for it while out of sight), which is what most windows do.
    virtual bool AenderungUebernehmen(const Aenderungsereignis&) { return false; }
    /// True when the window has nothing to show (the due bookings step back behind the journal).
    [[nodiscard]] virtual bool Leer() const { return false; }
    /// Recolours the window from a new scheme (list colour, buttons, panels).
    virtual void FarbenAnwenden(const Farbschema&) {}

    /// Needs-refresh flag: the store changed while the window was out of sight.
    void VeraltetSetzen(bool veraltet) noexcept { veraltet_ = veraltet; }
    [[nodiscard]] bool Veraltet() const noexcept { return veraltet_; }

private:
    bool veraltet_ = false;
};

/// What a factory gets to build its window: everything a window may use of the program around it,
/// so that no window needs to know the main window.
struct FensterKontext {
    QWidget* panel = nullptr; ///< the window's parent; the main window puts it into the panel's layout
    QAction* aktion = nullptr;
    DateimenueSteuerung* datei = nullptr;
    Datenspeicher* daten = nullptr;
    Dokument* dokument = nullptr;
    IniDatei* einstellungen = nullptr; ///< the program's settings file (column widths, splitters)
    /// The one booking dialog every window posts through; made on first use.
    std::function<BuchungsDialog&()> buchungsdialog;
    /// Steps the start assistant back once the user builds a chart of his own.
    std::function<void()> startassistentVerbergen;
};

using Fensterfabrik = std::function<QWidget*(const FensterKontext&)>;

/// The factories of the data windows, filled by the units of the windows at start.
class Fensterregister {
public:
    void Setzen(Datenfenster f, Fensterfabrik fabrik) {
        fabriken_[static_cast<std::size_t>(f)] = std::move(fabrik);
    }
    [[nodiscard]] const Fensterfabrik& Fabrik(Datenfenster f) const {
        return fabriken_[static_cast<std::size_t>(f)];
    }

private:
    std::array<Fensterfabrik, kAnzahlDatenfenster> fabriken_{};
};

} // namespace kontorix::gui
