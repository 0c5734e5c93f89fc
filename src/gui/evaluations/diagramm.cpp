/*
 * Fills a QChartView with one or two bar series each time Setzen is called, and with "3D" on it
 * paints a top face and a side face over every bar. Setzen discards the previous series and axes,
 * builds one shared category axis from the bars' labels, and gives each series its own value axis.
 * Negative balance bars are marked by selecting them and using the negative colour as the selected
 * colour. stand_ and saldo_ point at the current sets and are null when their series is hidden.
 * DreiDSetzen only sets a flag and repaints; drawForeground works out every bar's rectangle again
 * from the series' geometry.
 */
#include "gui/evaluations/diagramm.h"

#include "evaluations/auswertungen.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kontorix::gui {

namespace {

// Turns the integer unit count into a plain number by dividing it by Betrag::kProEinheit, so the
// chart plots the amount and not its units.
double alsZahl(const Betragssumme& b) {
    return static_cast<double>(b.einheiten()) / static_cast<double>(Betrag::kProEinheit);
}

// Both ends are pulled out to zero, so the bars always grow from the zero line: 50..200 becomes
// 0..200, and -30..-5 becomes -30..0.
QValueAxis* Werteachse(const QString& titel, double kleinst, double groesst) {
    auto* a = new QValueAxis;
    a->setTitleText(titel);
    a->setLabelFormat(QStringLiteral("%.0f"));
    // All values equal, for example all zero, would give an empty range; 0..0 is widened to 0..1.
    if (kleinst == groesst) groesst = kleinst + 1;
    a->setRange(std::min(0.0, kleinst), std::max(0.0, groesst));
    a->applyNiceNumbers();
    return a;
}

} // namespace

TBalkenDiagramm::TBalkenDiagramm(QWidget* parent) : QChartView(new QChart, parent) {
    setRenderHint(QPainter::Antialiasing);
    chart()->setAnimationOptions(QChart::NoAnimation);
    chart()->legend()->setAlignment(Qt::AlignBottom);
    setMinimumSize(320, 220);
}

void TBalkenDiagramm::Setzen(const std::vector<Balken>& balken, const Diagrammwahl& wahl, QColor positiv,
                             QColor negativ) {
    QChart* c = chart();
    // removeAllSeries deletes the series and the bar sets they own, so stand_ and saldo_ point at
    // freed sets until they are reset below.
    c->removeAllSeries();
    // removeAxis only hands the axis back to the caller, so each axis is deleted here to avoid
    // piling up axes on every call.
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    stand_ = saldo_ = nullptr;
    QStringList kennungen;
    // The extremes start at zero, so a range with only positive or only negative values still
    // includes zero.
    double sMin = 0, sMax = 0, dMin = 0, dMax = 0;
    QList<int> negativeBalken;
    if (wahl.stand) stand_ = new QBarSet(wahl.standName);
    if (wahl.saldo) saldo_ = new QBarSet(QStringLiteral("Saldo"));
    // Each Balken appends exactly one value to each shown set, so bar i of a set belongs to
    // category label i.
    for (std::size_t i = 0; i < balken.size(); ++i) {
        const Balken& b = balken[i];
        kennungen << QString::fromStdString(b.kennung);
        const double st = alsZahl(b.stand), sa = alsZahl(b.saldo);
        if (stand_) stand_->append(st);
        if (saldo_) saldo_->append(sa);
        sMin = std::min(sMin, st);
        sMax = std::max(sMax, st);
        dMin = std::min(dMin, sa);
        dMax = std::max(dMax, sa);
        // The indexes collected here are selected later, which makes these bars take the negative
        // colour.
        if (b.negativ) negativeBalken << static_cast<int>(i);
    }
    auto* x = new QBarCategoryAxis;
    x->append(kennungen);
    // Many months: every label would overlap its neighbours; the axis turns them.
    x->setLabelsAngle(kennungen.size() > 12 ? -90 : 0);
    c->addAxis(x, Qt::AlignBottom);
    if (stand_) {
        stand_->setColor(positiv);
        stand_->setBorderColor(positiv.darker(130));
        stand_->setSelectedColor(negativ);
        // Selection serves only as a colour switch here: selected bars are painted in
        // selectedColor, which is `negativ`.
        stand_->selectBars(negativeBalken);
        auto* r = new QBarSeries;
        r->append(stand_);
        c->addSeries(r);
        QValueAxis* y = Werteachse(wahl.achseLinks, sMin, sMax);
        c->addAxis(y, Qt::AlignLeft);
        r->attachAxis(x);
        r->attachAxis(y);
    }
    if (saldo_) {
        // White as the classic chart has it, but a shade off it: a white bar on the white plot would
        // show its frame only.
        saldo_->setColor(QColor(236, 236, 236));
        saldo_->setBorderColor(QColor(90, 90, 90));
        auto* r = new QBarSeries;
        r->append(saldo_);
        c->addSeries(r);
        QValueAxis* y = Werteachse(wahl.achseRechts, dMin, dMax);
        // The saldo axis goes on the right only when the balance series already holds the left
        // side.
        c->addAxis(y, stand_ ? Qt::AlignRight : Qt::AlignLeft);
        r->attachAxis(x);
        r->attachAxis(y);
    }
    // A legend is only needed to tell two series apart.
    c->legend()->setVisible(stand_ && saldo_);
    viewport()->update();
}

void TBalkenDiagramm::DreiDSetzen(bool an) {
    dreiD_ = an;
    viewport()->update();
}

// The flat chart is painted first, and the faces are drawn over it in scene coordinates.
void TBalkenDiagramm::drawForeground(QPainter* maler, const QRectF& bereich) {
    QChartView::drawForeground(maler, bereich);
    if (!dreiD_) return;
    QChart* c = chart();
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    // Bar series share each category side by side: series i of n takes the n-th part of the bar
    // width, from its own offset; within it set j of m takes the m-th part.
    const QList<QAbstractSeries*> reihen = c->series();
    const auto n = static_cast<double>(reihen.size());
    for (qsizetype i = 0; i < reihen.size(); ++i) {
        auto* r = qobject_cast<QBarSeries*>(reihen[i]);
        if (!r) continue;
        const QList<QBarSet*> sets = r->barSets();
        const double breite = r->barWidth() / n;
        // Example with two series: breite is half the bar width, and versatz is -0.25 for series 0
        // and +0.25 for series 1, around the category's centre.
        const double versatz = (static_cast<double>(i) - (n - 1) / 2) / n;
        const auto m = static_cast<double>(sets.size());
        for (qsizetype j = 0; j < sets.size(); ++j) {
            QBarSet* set = sets[j];
            for (int k = 0; k < set->count(); ++k) {
                // Category k is centred on x = k. With one series and one set and barWidth 0.5,
                // breite is 0.5 and the bar runs from k-0.25 to k+0.25.
                const double links = versatz + k - breite / 2 + static_cast<double>(j) / m * breite;
                const double rechts = links + breite / m;
                // This maps the corner at value 0 and the corner at the bar's value. For a
                // negative value the second corner lies below the first, and normalized() puts
                // them back in order.
                const QPointF a = c->mapToScene(c->mapToPosition(QPointF(links, 0), r));
                const QPointF b = c->mapToScene(c->mapToPosition(QPointF(rechts, set->at(k)), r));
                const QRectF balken = QRectF(a, b).normalized();
                // Depth by the bar's width, but never more than a shadow: one wide bar stays inside the plot.
                const double t = std::min(balken.width() * 0.35, 12.0);
                const QPointF tiefe(t, -t);
                // The colour is chosen the same way as in the flat chart, so a negative bar's
                // faces match its front.
                const QColor farbe = set->isBarSelected(k) ? set->selectedColor() : set->color();
                const QPolygonF oben({balken.topLeft(), balken.topLeft() + tiefe, balken.topRight() + tiefe,
                                      balken.topRight()});
                const QPolygonF seite({balken.topRight(), balken.topRight() + tiefe,
                                       balken.bottomRight() + tiefe, balken.bottomRight()});
                maler->setPen(QPen(set->borderColor(), 0.8));
                // A lighter top face and a darker side face give the look of depth.
                maler->setBrush(farbe.lighter(115));
                maler->drawPolygon(oben);
                maler->setBrush(farbe.darker(140));
                maler->drawPolygon(seite);
            }
        }
    }
    maler->restore();
}

} // namespace kontorix::gui
