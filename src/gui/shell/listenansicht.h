#pragma once
// What every list window does with its views beyond showing rows: columns as wide as what they
// show, the position of a splitter kept in the settings file, and the open nodes of a tree kept
// across a rebuild of its rows.

#include <QAbstractItemView>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>
#include <string>

class QAction;
class QMenu;
class QPushButton;
class QSplitter;
class QTableView;
class QTreeView;

namespace kontorix {
class IniDatei;
}

namespace kontorix::gui {

/// A read-only table of whole rows over `modell`: rows of fixed height, so that the view never
/// measures a million of them, column heads that sort on a click, spare width left empty.
QTableView* Tabellenansicht(QAbstractItemModel* modell, QAbstractItemView::SelectionMode auswahl,
                            const char* name);
/// Makes row `zeile` the current and selected one and scrolls to it; nothing clears the selection.
void ZeileZeigen(QTableView* liste, std::optional<int> zeile);
/// The list a window is about: at least `zeilen` rows in sight however small the window, heads
/// that stay plain while a row is selected, and `menue` as its popup.
void Hauptliste(QTableView* liste, QMenu* menue, int zeilen = 6);
/// A popup entry that does what the button beside the list does, and only when the button may.
QAction* KnopfEintrag(QMenu* menue, const QString& text, QPushButton* knopf);
/// The keys of a list: Enter edits, Delete deletes, Insert makes a new entry.
void ListenTasten(QAbstractItemView* liste, std::function<void()> bearbeiten, std::function<void()> loeschen,
                  std::function<void()> neu);
/// What a window does on the user's actions in its table.
struct Tabellenaktionen {
    std::function<void()> bearbeiten;   ///< Enter and a double-click
    std::function<void()> loeschen;     ///< Delete
    std::function<void()> neu;          ///< Insert
    std::function<void(int)> sortieren; ///< a click on a column head
    std::function<void(int)> breiteNeu; ///< a column was resized
};
void TabelleBedienen(QTableView* liste, Tabellenaktionen a);

/// Sets every shown column for which `behalten` is false to the width of its widest cell among the
/// first rows and of its caption, between `mindestens` and `hoechstens` pixels. Only a sample of
/// rows is measured, so that a list of 100,000 rows opens as fast as one of ten. The last column
/// keeps its width too: spare width stays empty rather than stretching one column.
void SpaltenNachInhalt(QTableView* liste, const std::function<bool(int)>& behalten, int mindestens = 24,
                       int hoechstens = 360);

/// Restores the sizes of a splitter from `abschnitt`/`schluessel` ("120;380"); nothing stored or a
/// value that does not fit the splitter leaves the sizes as they are. Sizes smaller than a part's
/// minimum are raised to it.
void SplitterLesen(QSplitter* splitter, const IniDatei* ini, const std::string& abschnitt,
                   const std::string& schluessel);
void SplitterSpeichern(const QSplitter* splitter, IniDatei* ini, const std::string& abschnitt,
                       const std::string& schluessel);

/// The open nodes of a tree as paths of their captions ("2025/2. Quartal"), and opening them again
/// in a rebuilt tree; paths that no longer exist are passed over.
QStringList OffeneKnoten(const QTreeView* baum);
void KnotenOeffnen(QTreeView* baum, const QStringList& pfade);

} // namespace kontorix::gui
