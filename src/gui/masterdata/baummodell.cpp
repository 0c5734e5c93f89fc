/*
 * Implements the read-only tree model. Setzen takes a flat vector of nodes, each naming its parent
 * by index, and derives from it the child list of every node and each node's row under its parent.
 * Every QModelIndex carries the node's position in that vector as its internal id, so index,
 * parent and data look nodes up directly without walking the tree. Auswahlbaumknoten and
 * Auswahlbaum supply the one-column nodes and the headerless view of the selection trees.
 */
#include "gui/masterdata/baummodell.h"

#include "bookings/journal.h"

#include <QFont>
#include <QTreeView>

#include <utility>

namespace kontorix::gui {

TBaumModell::TBaumModell(QStringList koepfe, QObject* parent)
    : QAbstractItemModel(parent), koepfe_(std::move(koepfe)) {}

// Builds the child lists in one pass in vector order. A node whose parent is missing or not before
// it (eltern >= i) goes to the top level, so a bad parent index can neither form a loop nor point
// at a list not yet filled. Example: nodes 0 (no parent), 1 (parent 0), 2 (parent 0) and 3 (parent
// 5) give the roots [0, 3], the children of 0 as [1, 2], and the rows 0, 0, 1, 1.
void TBaumModell::Setzen(std::vector<Baumknoten> knoten) {
    // The reset tells attached views that every index they hold is stale; the vectors are only
    // replaced between these two calls.
    beginResetModel();
    knoten_ = std::move(knoten);
    kinder_.assign(knoten_.size(), {});
    wurzeln_.clear();
    zeile_.assign(knoten_.size(), 0);
    for (std::size_t i = 0; i < knoten_.size(); ++i) {
        auto& geschwister =
            knoten_[i].eltern && *knoten_[i].eltern < i ? kinder_[*knoten_[i].eltern] : wurzeln_;
        zeile_[i] = static_cast<int>(geschwister.size());
        geschwister.push_back(i);
    }
    endResetModel();
}

// The invalid index stands for the invisible root; for any other index, its internal id names the
// node whose children are wanted.
const std::vector<std::size_t>& TBaumModell::Kinder(const QModelIndex& parent) const {
    if (!parent.isValid()) return wurzeln_;
    return kinder_[static_cast<std::size_t>(parent.internalId())];
}

// Indexes of other models are rejected, so their internal ids are never read as node numbers of
// this one.
std::optional<std::size_t> TBaumModell::KnotenVon(const QModelIndex& index) const {
    if (!index.isValid() || index.model() != this) return std::nullopt;
    return static_cast<std::size_t>(index.internalId());
}

// The row comes from zeile_ as computed in Setzen; a node number out of range yields an invalid
// index.
QModelIndex TBaumModell::IndexVon(std::size_t knoten, int spalte) const {
    if (knoten >= knoten_.size()) return {};
    return createIndex(zeile_[knoten], spalte, static_cast<quintptr>(knoten));
}

// Rows beyond the parent's child list and columns beyond the captions give an invalid index; the
// internal id is the node number taken from the child list.
QModelIndex TBaumModell::index(int row, int column, const QModelIndex& parent) const {
    const auto& k = Kinder(parent);
    if (row < 0 || column < 0 || column >= koepfe_.size() || static_cast<std::size_t>(row) >= k.size())
        return {};
    return createIndex(row, column, static_cast<quintptr>(k[static_cast<std::size_t>(row)]));
}

QModelIndex TBaumModell::parent(const QModelIndex& child) const {
    const auto k = KnotenVon(child);
    // Applies the same rule as Setzen: a parent not before its child counts as none, so such a
    // node reports the root, which is where Setzen placed it.
    if (!k || !knoten_[*k].eltern || *knoten_[*k].eltern >= *k) return {};
    return IndexVon(*knoten_[*k].eltern);
}

int TBaumModell::rowCount(const QModelIndex& parent) const {
    // Only column 0 has children, so the other cells of a row report none.
    if (parent.isValid() && parent.column() != 0) return 0;
    return static_cast<int>(Kinder(parent).size());
}

int TBaumModell::columnCount(const QModelIndex&) const {
    return static_cast<int>(koepfe_.size());
}

// Text past a node's own columns is empty, a bold node is bold in every column, a colour applies
// only where farben holds a valid entry, and right alignment only for the columns given to
// RechtsbuendigSetzen; everything else falls back to the view.
QVariant TBaumModell::data(const QModelIndex& index, int role) const {
    const auto k = KnotenVon(index);
    if (!k) return {};
    const Baumknoten& n = knoten_[*k];
    const auto spalte = static_cast<std::size_t>(index.column());
    switch (role) {
    case Qt::DisplayRole:
        return index.column() < n.spalten.size() ? n.spalten[index.column()] : QString();
    case Qt::FontRole:
        if (n.fett) {
            QFont f;
            f.setBold(true);
            return f;
        }
        return {};
    case Qt::ForegroundRole:
        if (spalte < n.farben.size() && n.farben[spalte].isValid()) return n.farben[spalte];
        return {};
    case Qt::TextAlignmentRole:
        for (int r : rechts_)
            if (r == index.column())
                return QVariant::fromValue(Qt::Alignment(Qt::AlignRight | Qt::AlignVCenter));
        return {};
    default:
        return {};
    }
}

QVariant TBaumModell::headerData(int section, Qt::Orientation orientation, int role) const {
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0 && section < koepfe_.size())
        return koepfe_[section];
    return {};
}

std::vector<Baumknoten> Auswahlbaumknoten(const std::vector<Auswahlknoten>& knoten) {
    std::vector<Baumknoten> k;
    k.reserve(knoten.size());
    for (const Auswahlknoten& a : knoten) {
        Baumknoten n;
        n.spalten << QString::fromStdString(a.text);
        // A negative parent from the core marks a top-level node and leaves eltern empty; nr is
        // kept so the window can find the row again.
        if (a.eltern >= 0) n.eltern = static_cast<std::size_t>(a.eltern);
        n.nr = a.nr;
        k.push_back(std::move(n));
    }
    return k;
}

QTreeView* Auswahlbaum(TBaumModell* modell, const char* name) {
    // The view is returned without a parent, so the caller owns it until it is placed in a widget
    // or layout.
    auto* t = new QTreeView;
    t->setObjectName(QString::fromLatin1(name));
    t->setModel(modell);
    t->setHeaderHidden(true);
    t->setSelectionMode(QAbstractItemView::SingleSelection);
    t->setEditTriggers(QAbstractItemView::NoEditTriggers);
    t->setUniformRowHeights(true);
    return t;
}

} // namespace kontorix::gui
