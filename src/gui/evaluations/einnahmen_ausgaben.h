#pragma once
// "Einnahmen-Ausgaben-Übersicht": for an account node and a period, how each asset account got from
// its opening to its closing balance, with the transfers apart. The grid comes from `GvrTabelle`.

#include "gui/evaluations/auswertungsfenster.h"

namespace kontorix::gui {

class EinnahmenAusgabenFenster final : public TAuswertungsfenster {
public:
    explicit EinnahmenAusgabenFenster(Datenspeicher& dm, QWidget* parent = nullptr);
    void DruckBtnClick();

protected:
    void Neuberechnen() override;
    void AnsichtMerken() override;
    void SpaltenbreitenLesen() override;
    void SpaltenbreitenSchreiben() override;
};

} // namespace kontorix::gui
