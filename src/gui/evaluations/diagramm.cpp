#include "gui/evaluations/diagramm.h"

#include "evaluations/auswertungen.h"

#include <QBarCategoryAxis>
#include <QBarSeries>
#include <QBarSet>
#include <QChart>
#include <QLegendMarker>
#include <QPainter>
#include <QValueAxis>

#include <algorithm>
#include <cmath>

namespace kontorix::gui {

namespace {

double alsZahl(const Betragssumme& b) {
    return static_cast<double>(b.einheiten()) / static_cast<double>(Betrag::kProEinheit);
}

QValueAxis* Werteachse(const QString& titel, double kleinst, double groesst) {
    auto* a = new QValueAxis;
    a->setTitleText(titel);
    a->setLabelFormat(QStringLiteral("%.0f"));
    if (kleinst == groesst) groesst = kleinst + 1;
    a->setRange(std::min(0.0, kleinst), std::max(0.0, groesst));
    a->applyNiceNumbers();
    return a;
}

// A series of the chart with a set of zero bars beside its own, so that two series on their own axes
// stand side by side in each period instead of on top of each other.
QBarSeries* Reihe(QBarSet* eigene, bool eigeneZuerst) {
    auto* r = new QBarSeries;
    auto* leer = new QBarSet(QString());
    leer->setColor(Qt::transparent);
    leer->setBorderColor(Qt::transparent);
    for (int i = 0; i < eigene->count(); ++i) leer->append(0.0);
    if (eigeneZuerst) {
        r->append(eigene);
        r->append(leer);
    } else {
        r->append(leer);
        r->append(eigene);
    }
    return r;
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
    c->removeAllSeries();
    for (QAbstractAxis* a : c->axes()) {
        c->removeAxis(a);
        delete a;
    }
    stand_ = saldo_ = nullptr;
    QStringList kennungen;
    double sMin = 0, sMax = 0, dMin = 0, dMax = 0;
    QList<int> negativeBalken;
    if (wahl.stand) stand_ = new QBarSet(wahl.standName);
    if (wahl.saldo) saldo_ = new QBarSet(QStringLiteral("Saldo"));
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
        stand_->selectBars(negativeBalken);
        QBarSeries* r = saldo_ ? Reihe(stand_, true) : new QBarSeries;
        if (!saldo_) r->append(stand_);
        c->addSeries(r);
        QValueAxis* y = Werteachse(wahl.achseLinks, sMin, sMax);
        c->addAxis(y, Qt::AlignLeft);
        r->attachAxis(x);
        r->attachAxis(y);
    }
    if (saldo_) {
        saldo_->setColor(Qt::white);
        saldo_->setBorderColor(Qt::black);
        QBarSeries* r = stand_ ? Reihe(saldo_, false) : new QBarSeries;
        if (!stand_) r->append(saldo_);
        c->addSeries(r);
        QValueAxis* y = Werteachse(wahl.achseRechts, dMin, dMax);
        c->addAxis(y, stand_ ? Qt::AlignRight : Qt::AlignLeft);
        r->attachAxis(x);
        r->attachAxis(y);
    }
    // Only the two real series in the legend.
    for (QLegendMarker* m : c->legend()->markers())
        m->setVisible(m->label() == wahl.standName || m->label() == QStringLiteral("Saldo"));
    c->legend()->setVisible(stand_ && saldo_);
    viewport()->update();
}

void TBalkenDiagramm::DreiDSetzen(bool an) {
    dreiD_ = an;
    viewport()->update();
}

void TBalkenDiagramm::drawForeground(QPainter* maler, const QRectF& bereich) {
    QChartView::drawForeground(maler, bereich);
    if (!dreiD_) return;
    QChart* c = chart();
    maler->save();
    maler->setRenderHint(QPainter::Antialiasing);
    // Each bar of a series of n sets lies in its category from i - w/2 + j w/n to i - w/2 + (j + 1) w/n.
    for (QAbstractSeries* s : c->series()) {
        auto* r = qobject_cast<QBarSeries*>(s);
        if (!r) continue;
        const QList<QBarSet*> sets = r->barSets();
        const double w = r->barWidth();
        const auto n = static_cast<double>(sets.size());
        for (qsizetype j = 0; j < sets.size(); ++j) {
            QBarSet* set = sets[j];
            if (set != stand_ && set != saldo_) continue;
            for (int i = 0; i < set->count(); ++i) {
                const double links = i - w / 2 + static_cast<double>(j) * w / n, rechts = links + w / n;
                const QPointF a = c->mapToScene(c->mapToPosition(QPointF(links, 0), r));
                const QPointF b = c->mapToScene(c->mapToPosition(QPointF(rechts, set->at(i)), r));
                const QRectF balken = QRectF(a, b).normalized();
                const QPointF tiefe(balken.width() * 0.35, -balken.width() * 0.35);
                const QColor farbe = set->isBarSelected(i) ? set->selectedColor() : set->color();
                const QPolygonF oben({balken.topLeft(), balken.topLeft() + tiefe, balken.topRight() + tiefe,
                                      balken.topRight()});
                const QPolygonF seite({balken.topRight(), balken.topRight() + tiefe, balken.bottomRight() + tiefe,
                                       balken.bottomRight()});
                maler->setPen(QPen(set->borderColor(), 0.8));
                maler->setBrush(farbe.lighter(115));
                maler->drawPolygon(oben);
                maler->setBrush(farbe == Qt::white ? QColor(Qt::lightGray) : farbe.darker(140));
                maler->drawPolygon(seite);
            }
        }
    }
    maler->restore();
}

} // namespace kontorix::gui
