#pragma once
// Every command of the main window is one action: those of this list and those the data windows
// describe. Menu, tool bar, navigation tree and keyboard all run the same action.

#include "gui/shell/datenfenster.h"

#include <QHash>
#include <QString>

#include <span>
#include <vector>

class QAction;
class QActionGroup;
class QMenu;
class QMenuBar;
class QToolBar;
class QWidget;

namespace kontorix::gui {

/// The commands of the main window that show no data window (those come with their window's
/// description).
std::span<const Befehl> Aktionstabelle();

/// The colour schemes of the "Design" submenu, by number.
std::span<const char* const> Designnamen();

class TAktionen {
public:
    /// Creates every action of the table and of the windows in `fenster` as a child of `fenster`,
    /// so that its shortcut works wherever the focus is in the window.
    TAktionen(QWidget* fenster, const Fensterregister& register_);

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
    /// The commands of a menu (or, for nullptr, of the tool bar) in their order, "-" between groups.
    [[nodiscard]] std::vector<const char*> Folge(const char* kategorie) const;

    std::vector<Befehl> befehle_;
    QHash<QString, QAction*> aktionen_;
    QActionGroup* designs_ = nullptr;
};

} // namespace kontorix::gui
