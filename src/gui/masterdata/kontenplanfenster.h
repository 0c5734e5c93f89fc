#pragma once
// "Konten und Rubriken": the chart of accounts as a tree under its four groups, with New, Edit,
// Delete, the two arrows and printing. The rows, the buttons the selection allows and every change
// come from the core (kontenplan.h); the window shows them and asks the questions.

#include "gui/masterdata/baumfenster.h"
#include "masterdata/kontenplan.h"

#include <QWidget>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

class QPushButton;
class QTreeView;

namespace kontorix::gui {

class KontenplanFenster : public TBaumfenster {
    Q_OBJECT
public:
    KontenplanFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    ~KontenplanFenster() override;

    /// Runs after an entry was created by hand (the start assistant stops offering the example chart).
    std::function<void()> EintragAngelegt;
    /// Reorganises a category (number); true when the category tree changed. Without it
    /// "&Organisieren" stays disabled.
    void OrganisierenSetzen(std::function<bool(std::int32_t)> f);
    void organisierenBtnClick();

    void Aktualisieren() override;

    void EinfgBtnClick() override;
    void BearbeitenBtnClick() override;
    void LoeschenBtnClick() override;
    void NachObenBtnClick() override;
    void NachUntenBtnClick() override;
    void DruckBtnClick() override;

    /// Selects the row of an entry (0: the group row of `art`).
    void Auswaehlen(std::int32_t nr, std::int32_t art = 0);
    [[nodiscard]] std::optional<std::size_t> Auswahl() const;

    [[nodiscard]] QTreeView* TreeList1() const noexcept { return baum_; }
    [[nodiscard]] QPushButton* OrganisierenBtn() const noexcept { return organisieren_; }

protected:
    void ZeileGewaehlt(const QModelIndex& i) override;
    [[nodiscard]] bool EintragGewaehlt() const override;
    void Doppelklick() override { BearbeitenBtnClick(); }

private:
    void ZustandAktualisieren();
    void Bearbeiten(std::optional<std::size_t> pos, const kontotyp& k);

    std::vector<KontenplanZeile> zeilen_;
    std::int32_t auswahlNr_ = 0;  // the selected entry, or 0 for a group row
    std::int32_t auswahlArt_ = 1; // the group of the selected row
    QPushButton* organisieren_ = nullptr;
    std::function<bool(std::int32_t)> organisierenMit_;
};

} // namespace kontorix::gui
