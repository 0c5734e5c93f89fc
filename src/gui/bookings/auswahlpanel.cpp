/*
 * Shows a list of rows as a tree in a popup frame placed below a field, and reports the chosen row
 * through a callback. Zeigen rebuilds the model from flat rows whose level decides the nesting,
 * stores each row's position in its item, selects the preselected row and places the frame on
 * screen. A click, Enter or Uebernehmen hands that position to the callback, which decides whether
 * the panel closes. Any hiding emits Geschlossen.
 */
#include "gui/bookings/auswahlpanel.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QScreen>
#include <QStandardItemModel>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {
namespace {
constexpr int kZeilenRolle = Qt::UserRole + 1;
}

// Qt::Popup makes the frame a top-level popup that closes when the user clicks outside it.
TAuswahlPanel::TAuswahlPanel(QWidget* parent) : QFrame(parent, Qt::Popup) {
    setObjectName(QStringLiteral("AuswahlPanel"));
    setFrameShape(QFrame::Box);
    auto* l = new QVBoxLayout(this);
    l->setContentsMargins(1, 1, 1, 1);
    baum_ = new QTreeView;
    baum_->setObjectName(QStringLiteral("AuswahlBaum"));
    baum_->setHeaderHidden(true);
    baum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baum_->setSelectionMode(QAbstractItemView::SingleSelection);
    baum_->setUniformRowHeights(true);
    baum_->setExpandsOnDoubleClick(false);
    modell_ = new QStandardItemModel(this);
    baum_->setModel(modell_);
    baum_->installEventFilter(this);
    l->addWidget(baum_);
    connect(baum_, &QTreeView::clicked, this, &TAuswahlPanel::nehmen);
}

void TAuswahlPanel::Zeigen(QWidget* feld, const std::vector<Zeile>& zeilen,
                           std::optional<std::size_t> vorgewaehlt, Nehmen nehmen, int hoehe) {
    nehmen_ = std::move(nehmen);
    modell_->clear();
    // The last item of each level: a row hangs below the nearest one of a lower level.
    std::vector<QStandardItem*> letzte(3, nullptr);
    QStandardItem* vor = nullptr;
    for (std::size_t i = 0; i < zeilen.size(); ++i) {
        const Zeile& z = zeilen[i];
        auto* item = new QStandardItem(z.text);
        // The row's position in `zeilen` is stored in the item, so it comes back unchanged
        // whatever the nesting.
        item->setData(static_cast<qulonglong>(i), kZeilenRolle);
        if (z.fett || z.ebene == 0) {
            QFont f = baum_->font();
            f.setBold(true);
            item->setFont(f);
        }
        // Levels outside 0 to 2 are clamped, so a level of 5 is treated as 2 and -1 as 0.
        const int ebene = std::clamp(z.ebene, 0, 2);
        QStandardItem* eltern = nullptr;
        for (int e = ebene - 1; e >= 0 && !eltern; --e)
            eltern = letzte[static_cast<std::size_t>(e)];
        (eltern ? eltern : modell_->invisibleRootItem())->appendRow(item);
        letzte[static_cast<std::size_t>(ebene)] = item;
        for (int e = ebene + 1; e < 3; ++e)
            letzte[static_cast<std::size_t>(e)] = nullptr;
        if (vorgewaehlt && *vorgewaehlt == i) vor = item;
    }
    baum_->expandAll();
    // With no rows the first index is invalid, so nothing is current and taking a row does
    // nothing.
    const QModelIndex start = vor ? vor->index() : modell_->index(0, 0);
    baum_->setCurrentIndex(start);
    baum_->scrollTo(start);

    const QPoint unten = feld->mapToGlobal(QPoint(0, feld->height()));
    const int breite = std::max(feld->width(), 320);
    QRect r(unten, QSize(breite, hoehe));
    // Keep the tree on the screen: above the field when there is no room below it.
    if (const QScreen* s = feld->screen()) {
        const QRect frei = s->availableGeometry();
        // Moves the frame so its bottom is one pixel above the field's top edge.
        if (r.bottom() > frei.bottom()) r.moveBottom(feld->mapToGlobal(QPoint(0, 0)).y() - 1);
        if (r.right() > frei.right()) r.moveRight(frei.right());
    }
    setGeometry(r);
    show();
    baum_->setFocus(Qt::PopupFocusReason);
}

std::optional<std::size_t> TAuswahlPanel::AktuelleZeile() const {
    const QModelIndex i = baum_->currentIndex();
    if (!i.isValid()) return std::nullopt;
    return static_cast<std::size_t>(i.data(kZeilenRolle).toULongLong());
}

void TAuswahlPanel::Uebernehmen() {
    nehmen(baum_->currentIndex());
}

void TAuswahlPanel::nehmen(const QModelIndex& index) {
    if (!index.isValid() || !nehmen_) return;
    // The callback runs from a copy. If it calls Zeigen and replaces nehmen_, the function being
    // run is not destroyed under it.
    const Nehmen n = nehmen_;
    if (n(static_cast<std::size_t>(index.data(kZeilenRolle).toULongLong()))) {
        close();
    } else if (modell_->rowCount(index) > 0) {
        baum_->setExpanded(index, !baum_->isExpanded(index));
    }
}

bool TAuswahlPanel::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == baum_ && e->type() == QEvent::KeyPress) {
        const auto* k = static_cast<QKeyEvent*>(e);
        if (k->key() == Qt::Key_Return || k->key() == Qt::Key_Enter) {
            Uebernehmen();
            return true;
        }
        if (k->key() == Qt::Key_Escape) {
            close();
            return true;
        }
    }
    return QFrame::eventFilter(objekt, e);
}

void TAuswahlPanel::hideEvent(QHideEvent* e) {
    QFrame::hideEvent(e);
    // Emitted on every hide: when a row was taken, when Escape was pressed, or when the popup
    // closed after a click outside.
    emit Geschlossen();
}

} // namespace kontorix::gui
