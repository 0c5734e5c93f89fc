#pragma once
// The data windows that live in the panels of the page control. Each is created the first time its
// tab is shown and kept until the file is closed. A window is described once, in its own folder:
// its command (caption, shortcut, icon, place in menu and tool bar), its tab, its node in the
// navigation tree, its help page and its factory. The folder enters the description into the
// main window's register; menus, tool bar, tree and help are built from what is registered.

#include "data/aenderung.h"
#include "gui/shell/symbole.h"
#include "shell/farbschemata.h"

#include <array>
#include <cstddef>
#include <functional>
#include <optional>
#include <span>
#include <vector>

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

/// The data windows, as the program's own code names them (to show one, or to hand it a booking).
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

/// When a command may run.
enum class Bindung {
    Immer,     ///< also without an open file
    Datei,     ///< needs an open file
    Schreiben, ///< needs an open file that is not write-protected
    Mwst,      ///< needs an open file with VAT support, and is hidden without it
};

/// One command of the main window: menu, tool bar, navigation tree and keyboard run the same action.
struct Befehl {
    const char* name;      ///< object name of the action
    const char* text;      ///< caption; empty for actions that no menu shows
    const char* kuerzel;   ///< shortcut in portable notation, empty for none
    const char* kategorie; ///< the menu it belongs to ("Datei", "Buchen", ...); empty for the page switches
    Bindung bindung;
    Bild bild;
    const char* hinweis; ///< status-bar hint
    /// Order in its menu and on the tool bar; 0: not there. Where the hundreds change, a separator
    /// stands between two commands.
    int menueplatz = 0;
    int leistenplatz = 0;
};

/// A node of the navigation tree. Its number says where it hangs: 10, 20, 30 under the root, 11 under
/// 10, 221 under 22; the tree lists the numbers in the order of their digits.
struct Navigationsknoten {
    int nummer;
    const char* text;
};
/// The level of a node number in the tree (1 for 10, 2 for 11, 3 for 221).
int Knotenebene(int nummer);
/// True when node `a` comes before node `b` in the tree.
bool KnotenVor(int a, int b);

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

/// Everything the program needs to know of a data window, written once in the window's folder.
struct Fensterbeschreibung {
    Datenfenster fenster;
    Befehl befehl; ///< the command that shows it
    Reiter reiter;
    int unterseite; ///< 0 for tabs with one window
    Navigationsknoten knoten;
    const char* hilfeseite;     ///< the page F1 opens anywhere in the window
    const char* erzeugungstext; ///< shown in the status label while it is created
    Fensterfabrik fabrik;
};

/// The data windows the folders described, filled at start.
class Fensterregister {
public:
    void Eintragen(Fensterbeschreibung beschreibung);
    /// Puts another factory in place for a window described before (a folder above adds its hooks).
    void FabrikSetzen(Datenfenster f, Fensterfabrik fabrik);

    /// The description of `f`; nullptr while none was entered.
    [[nodiscard]] const Fensterbeschreibung* Beschreibung(Datenfenster f) const;
    /// The window shown on a tab (and sub-page); nullptr for an evaluation tab without a sub-page.
    [[nodiscard]] const Fensterbeschreibung* Auf(Reiter r, int unterseite) const;
    /// Every description, in the order of `Datenfenster`.
    [[nodiscard]] std::vector<const Fensterbeschreibung*> Alle() const;

    /// Builds the window of `f` and gives it the help page of its description.
    [[nodiscard]] QWidget* Erzeugen(Datenfenster f, const FensterKontext& k) const;

private:
    std::array<std::optional<Fensterbeschreibung>, kAnzahlDatenfenster> fenster_{};
};

/// The windows created, in this order, when a file is opened.
std::span<const Datenfenster> Erzeugungsreihenfolge();

} // namespace kontorix::gui
