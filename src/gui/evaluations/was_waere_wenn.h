#pragma once
// "Was-wäre-wenn-Analyse": per account of the chosen node a monthly income and expense (typed, or
// averaged over the last months) and the balances projected over up to 24 months, as a table and as
// a bar chart of the totals. The numbers come from `WasWaereWennBerechnen`; the typed amounts are
// kept with the accounts, each edit an undoable step.

#include "gui/evaluations/auswertungsfenster.h"

class QCheckBox;
class QComboBox;
class QRadioButton;
class QSpinBox;
class QStackedWidget;

namespace kontorix::gui {

class TBalkenDiagramm;

class WasWaereWennFenster final : public TAuswertungsfenster {
public:
    explicit WasWaereWennFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    bool AenderungUebernehmen(const Aenderungsereignis& e) override;

    void BerechnenBtnClick();
    void DruckBtnClick();
    void DiagrammZeigen(bool an);

    [[nodiscard]] QComboBox* VarianteBox() const noexcept { return variante_; }
    [[nodiscard]] QSpinBox* MonateBox() const noexcept { return monate_; }
    [[nodiscard]] QSpinBox* VergangenBox() const noexcept { return vergangen_; }
    [[nodiscard]] QPushButton* BerechnenBtn() const noexcept { return berechnen_; }
    [[nodiscard]] TAuswertungsModell* Betragsmodell() const noexcept { return betragModell_; }
    [[nodiscard]] QTableView* Betragsgrid() const noexcept { return betraege_; }
    [[nodiscard]] QRadioButton* TabelleBtn() const noexcept { return tabelleZeigen_; }
    [[nodiscard]] QRadioButton* DiagrammBtn() const noexcept { return diagrammZeigen_; }
    [[nodiscard]] QCheckBox* DreiDBox() const noexcept { return dreiD_; }
    [[nodiscard]] TBalkenDiagramm* Diagramm() const noexcept { return diagramm_; }
    [[nodiscard]] QLabel* Beginn() const noexcept { return beginn_; }
    [[nodiscard]] QLabel* Ende() const noexcept { return ende_; }

protected:
    void Neuberechnen() override;
    void AnsichtUebernehmen() override;
    void AnsichtMerken() override;
    std::vector<QAbstractItemView*> WeitereListen() const override;

private:
    void Optionen();
    bool BetragUebernehmen(int zeile, int spalte, const QString& text);

    std::vector<std::int32_t> zeilenKonten_; // the accounts of the amount grid's rows
    bool eigeneAenderung_ = false;
    QComboBox* variante_ = nullptr;
    QSpinBox* monate_ = nullptr;
    QSpinBox* vergangen_ = nullptr;
    QPushButton* berechnen_ = nullptr;
    QLabel* beginn_ = nullptr;
    QLabel* ende_ = nullptr;
    TAuswertungsModell* betragModell_ = nullptr;
    QTableView* betraege_ = nullptr;
    QRadioButton* tabelleZeigen_ = nullptr;
    QRadioButton* diagrammZeigen_ = nullptr;
    QCheckBox* dreiD_ = nullptr;
    QStackedWidget* stapel_ = nullptr;
    TBalkenDiagramm* diagramm_ = nullptr;
};

} // namespace kontorix::gui
