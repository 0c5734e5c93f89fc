/*
 * A wrapping QLayout that keeps its items in one list, with a parallel list of flags marking items
 * hung on the item before. An item and the flagged items after it form a group. A group has kInnen
 * between its parts and waagrecht_ before the next group, and it wraps to the next line as a
 * whole. setGeometry and heightForWidth share anordnen, which either places the items or only
 * measures the height a width needs.
 */
#include "gui/shell/flusslayout.h"

#include <QWidget>

#include <algorithm>

namespace kontorix::gui {

namespace {
constexpr int kInnen = 4; // between the parts of a group
} // namespace

TFlussLayout::TFlussLayout(QWidget* parent, int abstandWaagrecht, int abstandSenkrecht)
    : QLayout(parent), waagrecht_(abstandWaagrecht), senkrecht_(abstandSenkrecht) {
    setContentsMargins(0, 0, 0, 0);
}

TFlussLayout::~TFlussLayout() {
    while (QLayoutItem* item = takeAt(0))
        delete item;
}

void TFlussLayout::addItem(QLayoutItem* item) {
    items_.append(item);
    // Every added item starts unflagged, keeping both lists the same length; takeAt removes from
    // both at one index.
    angehaengt_.append(false);
}

void TFlussLayout::AnhaengenAnVoriges(QWidget* w) {
    addWidget(w);
    // The first item is never flagged, since it has nothing to hang on.
    if (angehaengt_.size() > 1) angehaengt_.back() = true;
}

int TFlussLayout::count() const {
    return static_cast<int>(items_.size());
}

QLayoutItem* TFlussLayout::itemAt(int index) const {
    return index >= 0 && index < items_.size() ? items_.at(index) : nullptr;
}

QLayoutItem* TFlussLayout::takeAt(int index) {
    if (index < 0 || index >= items_.size()) return nullptr;
    angehaengt_.removeAt(index);
    return items_.takeAt(index);
}

Qt::Orientations TFlussLayout::expandingDirections() const {
    return {};
}

bool TFlussLayout::hasHeightForWidth() const {
    return true;
}

int TFlussLayout::heightForWidth(int breite) const {
    return anordnen(QRect(0, 0, breite, 0), true);
}

QSize TFlussLayout::minimumSize() const {
    // As narrow as the widest group: every other group may go to a line of its own.
    QSize groesse;
    int gruppe = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        const QLayoutItem* item = items_[i];
        if (item->isEmpty()) continue;
        // A flagged item widens the running group by kInnen plus its width: a caption of 50 and a
        // value of 30 give 84.
        gruppe = angehaengt_[i] ? gruppe + kInnen + item->sizeHint().width() : item->sizeHint().width();
        groesse = groesse.expandedTo(QSize(gruppe, item->sizeHint().height()));
    }
    const QMargins r = contentsMargins();
    return groesse + QSize(r.left() + r.right(), r.top() + r.bottom());
}

QSize TFlussLayout::sizeHint() const {
    // Everything on one line.
    int breite = 0, hoehe = 0, sichtbar = 0;
    for (const QLayoutItem* item : items_) {
        if (item->isEmpty()) continue;
        breite += item->sizeHint().width();
        hoehe = std::max(hoehe, item->sizeHint().height());
        ++sichtbar;
    }
    const QMargins r = contentsMargins();
    // Here waagrecht_ is counted between every pair of visible items, flagged or not.
    return {breite + std::max(0, sichtbar - 1) * waagrecht_ + r.left() + r.right(),
            hoehe + r.top() + r.bottom()};
}

void TFlussLayout::setGeometry(const QRect& rect) {
    QLayout::setGeometry(rect);
    anordnen(rect, false);
}

int TFlussLayout::anordnen(const QRect& rect, bool nurMessen) const {
    const QMargins r = contentsMargins();
    const QRect flaeche = rect.adjusted(r.left(), r.top(), -r.right(), -r.bottom());
    int x = flaeche.x();
    int y = flaeche.y();
    int zeilenhoehe = 0;
    for (qsizetype i = 0; i < items_.size(); ++i) {
        if (items_[i]->isEmpty() || angehaengt_[i]) continue;
        // A group (an item with those hung on it) goes whole to the next line when it does not fit.
        int gruppe = items_[i]->sizeHint().width();
        qsizetype ende = i + 1;
        for (; ende < items_.size() && angehaengt_[ende]; ++ende)
            if (!items_[ende]->isEmpty()) gruppe += kInnen + items_[ende]->sizeHint().width();
        // A wrap happens only when the line already holds something, so a group wider than the
        // area still gets a line of its own.
        if (x > flaeche.x() && x + gruppe > flaeche.right() + 1) {
            x = flaeche.x();
            y += zeilenhoehe + senkrecht_;
            zeilenhoehe = 0;
        }
        for (qsizetype j = i; j < ende; ++j) {
            QLayoutItem* item = items_[j];
            if (item->isEmpty()) continue;
            const QSize g = item->sizeHint();
            if (!nurMessen) item->setGeometry(QRect(QPoint(x, y), g));
            x += g.width() + kInnen;
            zeilenhoehe = std::max(zeilenhoehe, g.height());
        }
        // kInnen was already added after the last part, so this leaves exactly waagrecht_ before
        // the next group. Parts of 50 and 30 starting at x 0 sit at 0 and 54, and the next group
        // starts at 96.
        x += waagrecht_ - kInnen;
    }
    // The height is measured from the top of rect and includes the bottom margin.
    return y + zeilenhoehe - rect.y() + r.bottom();
}

} // namespace kontorix::gui
