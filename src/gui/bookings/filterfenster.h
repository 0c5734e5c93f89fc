#pragma once
// "Filter": the stored filters as a tree under one root, with New, Edit, Delete, the two arrows and
// printing. The rows and the buttons the selection allows come from the core (filterdaten.h); every
// change is one undoable step of the document.

#include "gui/masterdata/baumfenster.h"

#include <cstdint>
#include <optional>
#include <vector>

namespace kontorix {
struct buchungstyp;
}

namespace kontorix::gui {

class FilterDialog;

/// Edits the stored filter `nr` (0: a new one) in the filter dialog, refusing names another filter
/// has (and, with `suchEintragReserviert`, the search entry's name); one undoable step on OK. The
/// number of the filter stored, or 0 when cancelled.
std::int32_t FilterBearbeiten(Datenspeicher& dm, QWidget* parent, std::int32_t nr,
                              bool suchEintragReserviert);
/// Stores a copy of `f` as a new filter, its name checked as for a new one; the new number or 0.
/// The dialog has been shown already: `satz` is its record.
std::int32_t FilterNeuAnlegen(Datenspeicher& dm, const buchungstyp& satz);
/// Asks "Soll Filter ... wirklich gelöscht werden?" and removes the filter on Yes.
bool FilterLoeschenFragen(Datenspeicher& dm, QWidget* parent, std::int32_t nr);

class FilterFenster : public TSatzlistenfenster {
    Q_OBJECT
public:
    explicit FilterFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    ~FilterFenster() override;

    void EinfgBtnClick() override;
    void BearbeitenBtnClick() override;
    void DruckBtnClick() override;

    [[nodiscard]] QTreeView* TreeList1() const noexcept { return baum_; }

protected:
    [[nodiscard]] std::vector<Baumknoten> Zeilen() const override;
    bool SatzLoeschen(std::size_t pos) override;
    bool SatzVerschieben(std::size_t pos, bool nachOben) override;
    void ZustandAktualisieren() override;
};

} // namespace kontorix::gui
