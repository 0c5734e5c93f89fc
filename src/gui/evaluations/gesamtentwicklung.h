#pragma once
// "Auswertung - Gesamtentwicklung": the balances of the asset accounts month by month or year by
// year, as the balance at each period's end or the change within it, as a table per account and as
// a bar chart of the totals. The numbers come from `GesamtentwicklungBerechnen`.

#include "gui/evaluations/auswertungsfenster.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QStackedWidget;

namespace kontorix::gui {

class TBalkenDiagramm;

class GesamtentwicklungFenster final : public TAuswertungsfenster {
public:
    explicit GesamtentwicklungFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    void DruckBtnClick();
    /// "&Tabelle" (false) or "Diagram&m" (true).
    void DiagrammZeigen(bool an);

    [[nodiscard]] QComboBox* ZeitBox() const noexcept { return zeit_; }
    [[nodiscard]] QRadioButton* TabelleStandBtn() const noexcept { return tStand_; }
    [[nodiscard]] QRadioButton* TabelleSaldoBtn() const noexcept { return tSaldo_; }
    [[nodiscard]] QRadioButton* DiagrammBeidesBtn() const noexcept { return dBeides_; }
    [[nodiscard]] QRadioButton* DiagrammStandBtn() const noexcept { return dStand_; }
    [[nodiscard]] QRadioButton* DiagrammSaldoBtn() const noexcept { return dSaldo_; }
    [[nodiscard]] QRadioButton* TabelleBtn() const noexcept { return tabelleZeigen_; }
    [[nodiscard]] QRadioButton* DiagrammBtn() const noexcept { return diagrammZeigen_; }
    [[nodiscard]] QCheckBox* DreiDBox() const noexcept { return dreiD_; }
    [[nodiscard]] TBalkenDiagramm* Diagramm() const noexcept { return diagramm_; }

protected:
    void Neuberechnen() override;
    void AnsichtUebernehmen() override;
    void AnsichtMerken() override;

private:
    void Optionen();
    [[nodiscard]] bool Saldo() const;

    QComboBox* zeit_ = nullptr;
    QWidget* tabellenwahl_ = nullptr;
    QWidget* diagrammwahl_ = nullptr;
    QRadioButton* tStand_ = nullptr;
    QRadioButton* tSaldo_ = nullptr;
    QRadioButton* dBeides_ = nullptr;
    QRadioButton* dStand_ = nullptr;
    QRadioButton* dSaldo_ = nullptr;
    QRadioButton* tabelleZeigen_ = nullptr;
    QRadioButton* diagrammZeigen_ = nullptr;
    QCheckBox* dreiD_ = nullptr;
    QStackedWidget* stapel_ = nullptr;
    TBalkenDiagramm* diagramm_ = nullptr;
};

} // namespace kontorix::gui
