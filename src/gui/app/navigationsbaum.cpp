#include "gui/app/navigationsbaum.h"

#include "gui/shell/datenfenster.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <algorithm>
#include <utility>
#include <vector>

namespace kontorix::gui {

namespace {

constexpr KnotenEintrag kGruppen[] = {
    {-1, "Meine Finanzen", nullptr, false},
    {10, "Buchen", "BuchenAllgemeinAction", false},
    {20, "Auswertung", "AuswAllgemeinAction", false},
    {22, "Kontostände", "AuswKontostandAction", false},
    {23, "Buchungsübersichten", "AuswUebersichtAction", false},
    {24, "Rubrikauswertungen", "AuswRubrikauswAction", false},
    {30, "Stammdaten", "StammAllgemeinAction", false},
};

} // namespace

std::span<const KnotenEintrag> Gruppenknoten() {
    return kGruppen;
}

void TNavigationsbaum::KnotenSetzen(std::vector<KnotenEintrag> knoten) {
    std::stable_sort(knoten.begin(), knoten.end(), [](const KnotenEintrag& a, const KnotenEintrag& b) {
        return KnotenVor(a.nummer, b.nummer);
    });
    knoten_ = std::move(knoten);
}

const char* TNavigationsbaum::Aktion(int nummer) const {
    for (const KnotenEintrag& k : knoten_)
        if (k.nummer == nummer) return k.aktion;
    return nullptr;
}

TNavigationsbaum::TNavigationsbaum(QWidget* parent) : QTreeWidget(parent) {
    setObjectName(QStringLiteral("Navigationsbaum"));
    setHeaderHidden(true);
    setColumnCount(1);
    // The root is always open; without its branch mark the narrow panel shows more of every text.
    setRootIsDecorated(false);
    setIndentation(14);
    setUniformRowHeights(true);
    setSelectionMode(QAbstractItemView::SingleSelection);
    header()->setStretchLastSection(true);

    // A change by keyboard runs the command at once; a mouse click runs it on the press, which also
    // catches a click on the node that is already selected.
    connect(this, &QTreeWidget::currentItemChanged, this, [this](QTreeWidgetItem* knoten) {
        if (QApplication::mouseButtons() == Qt::NoButton) Melden(knoten);
    });
    connect(this, &QTreeWidget::itemPressed, this, [this](QTreeWidgetItem* knoten) {
        if (QApplication::mouseButtons() & Qt::LeftButton) Melden(knoten);
    });
}

void TNavigationsbaum::Aufbauen(bool mwst) {
    const QSignalBlocker still(this);
    clear();
    std::vector<QTreeWidgetItem*> eltern;
    for (const KnotenEintrag& k : knoten_) {
        if (k.nurMwst && !mwst) continue;
        const auto ebene = static_cast<std::size_t>(Knotenebene(k.nummer));
        eltern.resize(ebene);
        auto* knoten = ebene == 0 ? new QTreeWidgetItem(this) : new QTreeWidgetItem(eltern.back());
        knoten->setText(0, QString::fromUtf8(k.text));
        knoten->setToolTip(0, knoten->text(0)); // the whole text when the panel is narrow
        knoten->setData(0, Qt::UserRole, k.nummer);
        // Greyed like its menu entry while its window is still to come.
        eltern.push_back(knoten);
    }
    expandAll();
}

QTreeWidgetItem* TNavigationsbaum::Knoten(int nummer) const {
    std::vector<QTreeWidgetItem*> offen;
    for (int i = 0; i < topLevelItemCount(); ++i)
        offen.push_back(topLevelItem(i));
    while (!offen.empty()) {
        QTreeWidgetItem* knoten = offen.back();
        offen.pop_back();
        if (knoten->data(0, Qt::UserRole).toInt() == nummer) return knoten;
        for (int i = 0; i < knoten->childCount(); ++i)
            offen.push_back(knoten->child(i));
    }
    return nullptr;
}

int TNavigationsbaum::Breitenbedarf() const {
    // Measured on the full table, so that the width does not depend on whether a file has VAT.
    int breite = 0;
    const QFontMetrics m(font());
    for (const KnotenEintrag& k : knoten_)
        breite = std::max(breite, Knotenebene(k.nummer) * indentation() +
                                      m.horizontalAdvance(QString::fromUtf8(k.text)));
    const int rand =
        2 * frameWidth() + verticalScrollBar()->sizeHint().width() + 16; // item margins, focus frame
    return breite + rand;
}

void TNavigationsbaum::keyPressEvent(QKeyEvent* event) {
    if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && currentItem()) {
        Melden(currentItem());
        return;
    }
    QTreeWidget::keyPressEvent(event);
}

void TNavigationsbaum::Melden(const QTreeWidgetItem* knoten) {
    if (!knoten) return;
    const int nummer = knoten->data(0, Qt::UserRole).toInt();
    if (nummer >= 0) emit befehl(nummer);
}

} // namespace kontorix::gui
