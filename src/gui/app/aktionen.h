#pragma once
// Every command of the main window is one action of this list; menu, tool bar, navigation tree and
// keyboard all run the same action.

#include "gui/shell/symbole.h"

#include <QHash>
#include <QString>

#include <span>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace kontorix::gui {

/// When an action may run.
enum class Bindung {
    Immer,     ///< also without an open file
    Datei,     ///< needs an open file
    Schreiben, ///< needs an open file that is not write-protected
    Mwst,      ///< needs an open file with VAT support, and is hidden without it
};

struct AktionsEintrag {
    const char* name;      ///< object name of the action
    const char* text;      ///< caption; empty for actions that no menu shows
    const char* kuerzel;   ///< shortcut in portable notation, empty for none
    const char* kategorie; ///< empty for the page switches
    Bindung bindung;
    Bild bild;
    const char* hinweis; ///< status-bar hint
};

std::span<const AktionsEintrag> Aktionstabelle();

/// The commands whose window or dialog this version does not have yet: they stay disabled in every
/// state of the main window. A window's unit takes its command off this list when it arrives.

/// The colour schemes of the "Design" submenu, by number.
std::span<const char* const> Designnamen();

class TAktionen {
public:
    /// Creates every action of the table as a child of `fenster`, so that its shortcut works
    /// wherever the focus is in the window.
    explicit TAktionen(QWidget* fenster);

    /// The action of this name; the program stops on a name that is not in the table.
    [[nodiscard]] QAction* operator[](const char* name) const;
    [[nodiscard]] QAction* Suchen(const QString& name) const { return aktionen_.value(name, nullptr); }

    /// Enables and shows the actions for the state of the main window.
    void Freigeben(bool dateiOffen, bool schreibgeschuetzt, bool mwst);

    void MenuesAufbauen(QMenuBar* leiste, const QString& versionstext);
    void SymbolleisteAufbauen(QToolBar* leiste) const;

    [[nodiscard]] QActionGroup* Designgruppe() const noexcept { return designs_; }
    /// Ticks the scheme `nr` in the "Design" submenu without running it.
    void DesignAnzeigen(int nr);

private:
    QHash<QString, QAction*> aktionen_;
    QActionGroup* designs_ = nullptr;
};

} // namespace kontorix::gui
