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

/// The header role under which a model names the widest text a column of dates or amounts can hold
/// ("99.99.9999", "-999.999,99"): such a column is never narrower than that text and its rows.
inline constexpr int kBreitesterInhaltRolle = Qt::UserRole + 0x4B42;

/// Whether a cell's text is a date ("01.11.2026", "01.01.2026-31.12.2026"), an amount ("-1.249,95",
/// "12,40 €") or a rate ("19,0 %") and nothing else.
[[nodiscard]] bool IstDatumOderBetrag(const QString& text);

/// Widens every shown column of dates or amounts to its widest cell among the first rows and, where
/// its header names it (kBreitesterInhaltRolle), to the widest text it can hold, whatever width was
/// set or saved before: a date or an amount is never cut. A column counts as one of dates or amounts
/// when its header says so or its first filled cells are such texts. Other columns keep their width.
/// True when a column was widened.
bool DatumUndBetragGanz(QAbstractItemView* liste);
/// Keeps `liste` so: after every new set of rows (and once now) DatumUndBetragGanz runs, right after
/// the window has set its own widths.
void DatumUndBetragImmerGanz(QAbstractItemView* liste);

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
