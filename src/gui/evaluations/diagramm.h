#pragma once
// The bar chart of the development and the what-if windows: one or two bar series over the periods,
// the balance on the left axis in the sign colours, the saldo on the right axis in white; with "3D"
// every bar gets a top and a side face, drawn over the flat chart.

#include <QChartView>
#include <QColor>
#include <QString>

#include <vector>

QT_BEGIN_NAMESPACE
class QBarSet;
QT_END_NAMESPACE

namespace kontorix {
struct Balken;
}

namespace kontorix::gui {

struct Diagrammwahl {
    bool stand = true;
    bool saldo = false;
    QString standName;   // "KtoStand", "Gesamt"
    QString achseLinks;  // "Kontostand", "Gesamtguthaben"
    QString achseRechts; // "Saldo"
};

class TBalkenDiagramm final : public QChartView {
public:
    explicit TBalkenDiagramm(QWidget* parent = nullptr);

    void Setzen(const std::vector<Balken>& balken, const Diagrammwahl& wahl, QColor positiv, QColor negativ);
    void DreiDSetzen(bool an);
    [[nodiscard]] bool DreiD() const noexcept { return dreiD_; }

    /// The bars as shown, for the tests: nothing when the series is hidden.
    [[nodiscard]] QBarSet* Standbalken() const noexcept { return stand_; }
    [[nodiscard]] QBarSet* Saldobalken() const noexcept { return saldo_; }

protected:
    void drawForeground(QPainter* maler, const QRectF& bereich) override;

private:
    bool dreiD_ = false;
    QBarSet* stand_ = nullptr;
    QBarSet* saldo_ = nullptr;
};

} // namespace kontorix::gui
