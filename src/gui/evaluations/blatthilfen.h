#pragma once
// What the sheets and the matrices share on the screen: their selection trees over the core's tree
// rows, the period tree, and their slot of the file's view settings.

#include "bookings/journal.h"
#include "bookings/zeitraeume.h"
#include "gui/shell/datenfenster.h"

#include <QString>
#include <QTreeView>

#include <cstdint>
#include <vector>

class QLabel;
class QSplitter;

namespace kontorix::gui {

class TBaumModell;

/// A label whose mnemonic moves the focus to `fuer`.
QLabel* Beschriftung(const char* text, QWidget* fuer);
/// The window's layout: the selection panel left of the rest, divided by a splitter (`Teiler`).
QSplitter* BlattTeiler(QWidget* fenster, QWidget* links, QWidget* rechts, int linksBreite);
/// A read-only tree of one column without a header.
QTreeView* Blattbaum(TBaumModell* modell, const char* name);
/// Puts the nodes into the tree, opens the first level and what was open, and selects `gewaehlt`.
void BaumFuellen(QTreeView* baum, TBaumModell* modell, const std::vector<Auswahlknoten>& knoten,
                 std::size_t gewaehlt);
/// The period list as tree nodes (their number is their position).
std::vector<Auswahlknoten> Zeitraumknoten(const Zeitraumauswahl& z);
/// The node of the tree's current row, or `vorher` when none is selected.
std::size_t GewaehlterKnoten(const QTreeView* baum, const TBaumModell* modell, std::size_t vorher);
/// The window's view-settings record, or null when the file has too few.
const nutzereinstellungentyp* Ansichtsslot(const Datenspeicher& dm, int slot);
/// Writes the window's view settings without making them a step the user could undo: a view
/// chosen is no change of the data (they are saved with the file's next save).
template <class F> void AnsichtSchreiben(Datenspeicher& dm, int slot, F&& f) {
    if (!Ansichtsslot(dm, slot)) return;
    const Aenderungsprotokoll::Pause pause(dm.Protokoll());
    f(dm.nutzereinstellungen.Bearbeiten(static_cast<std::size_t>(slot)).daten);
}
/// The first (or a missed) refresh of a window just shown, once the main window has settled: it
/// shows and hides every page once while it opens a file, and only the page left in view computes.
void NachDemZeigen(QWidget* fenster, IDatenfenster& daten);
/// "Berechnung läuft..." on the label until the end of the scope.
class Rechenhinweis {
public:
    explicit Rechenhinweis(QLabel* label, QString danach = {});
    ~Rechenhinweis();
    Rechenhinweis(const Rechenhinweis&) = delete;
    Rechenhinweis& operator=(const Rechenhinweis&) = delete;

private:
    QLabel* label_;
    QString danach_;
};

} // namespace kontorix::gui
