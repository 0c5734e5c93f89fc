#pragma once
// Help: the program's own German help pages, shown in the help window. A data window carries its
// page from its description; dialogs and tool windows reach theirs through one table (object name
// and help topic to page). F1 anywhere opens the page of the window in front.

#include <QString>

#include <span>

class QWidget;

namespace kontorix::gui {

inline constexpr int kHilfeHauptthema = 100;

struct Hilfeseite {
    const char* fenster; ///< object name of the window (compared without case); "" for a topic only
    int thema;           ///< help topic that its "Hilfe" button asks for; 0 for none
    const char* seite;   ///< the help page
};
std::span<const Hilfeseite> Hilfetabelle();

/// Gives `w` (and everything in it) the help page `seite`, ahead of the table.
void HilfeseiteSetzen(QWidget* w, const char* seite);

/// The page of a help topic; the main page for a topic without one.
QString HilfeseiteZuThema(int thema);
/// The page of the innermost window around `w` (itself or a parent) that has one; the main page
/// when none has.
QString HilfeseiteFuer(const QWidget* w);

/// The "Hilfe" button of a dialog: the page of the topic.
void HilfeZeigen(QWidget* parent, int thema = kHilfeHauptthema);
/// "Hilfe > Index...": the main page with the index.
void HilfeIndexZeigen();
/// F1: the page of the window that holds the focus (or of `w`).
void HilfeZumFenster(const QWidget* w);
/// Makes F1 open the help of the window in front everywhere in the program (once is enough).
void HilfetasteEinrichten();

} // namespace kontorix::gui
