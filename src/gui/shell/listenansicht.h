#pragma once
// What every list window does with its views beyond showing rows: columns as wide as what they
// show, the position of a splitter kept in the settings file, and the open nodes of a tree kept
// across a rebuild of its rows.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>

class QSplitter;
class QTableView;
class QTreeView;

namespace kontorix {
class IniDatei;
}

namespace kontorix::gui {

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
