#pragma once
// The file menu's commands of this folder: export, import with its list, the year-end closing and
// the printer set-up. None is a tab window; each runs its dialogs from the menu.

#include <functional>

class QAction;
class QWidget;

namespace kontorix {
class Datenspeicher;
class IniDatei;
struct Uebernahme;
} // namespace kontorix

namespace kontorix::gui {

class BuchungsDialog;
class DateimenueSteuerung;

struct Austauschumgebung {
    QWidget* haupt = nullptr;
    Datenspeicher* daten = nullptr;
    IniDatei* ini = nullptr;
    DateimenueSteuerung* datei = nullptr;
    /// The booking dialog every window shares (unclear and listed lines are edited there).
    std::function<BuchungsDialog&()> buchungsdialog;
    /// Starts the new period in the main window: the data part of the closing with the switches,
    /// then the start assistant. True when started.
    std::function<bool(const Uebernahme&)> neubeginn;
};

/// Connects "&Exportieren...", "&Importieren...", "&Abschluß und Neuanfang..." and
/// "Drucker &einrichten..." (any of them may be missing).
void AustauschEinrichten(QAction* exportieren, QAction* importieren, QAction* abschluss, QAction* drucker,
                         const Austauschumgebung& u);

/// The commands themselves, as the menu runs them.
void Exportieren(const Austauschumgebung& u);
void Importieren(const Austauschumgebung& u);
/// False when the user stopped at one of the questions (the open file stays as it was).
bool AbschlussUndNeubeginn(const Austauschumgebung& u);
void DruckerEinrichten(QWidget* haupt);

} // namespace kontorix::gui
