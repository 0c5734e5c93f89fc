#include "gui/app/navigationsbaum.h"

#include "gui/app/aktionen.h"

#include <QApplication>
#include <QHeaderView>
#include <QKeyEvent>
#include <QScrollBar>
#include <QSignalBlocker>

#include <vector>

namespace kontorix::gui {

namespace {

constexpr KnotenEintrag kKnoten[] = {
    {0, "Meine Finanzen", -1, nullptr, false},
    {1, "Buchen", 10, "BuchenAllgemeinAction", false},
    {2, "Liste", 11, "BuchenListeAction", false},
    {2, "Fällige Buchungen", 12, "BuchenFaelligBuchungAction", false},
    {2, "Suchen", 13, "BuchenSuchenAction", false},
    {2, "Terminbuchungen", 14, "BuchenTerminBuchungAction", false},
    {2, "Regelm. Buchungen", 15, "BuchenrgmBuchungAction", false},
    {1, "Auswertung", 20, "AuswAllgemeinAction", false},
    {2, "Einnahmen-Ausgaben", 21, "AuswGVRAction", false},
    {2, "Kontostände", 22, "AuswKontostandAction", false},
    {3, "Kontenabgleich", 221, "AuswKtoAbgleichAction", false},
    {3, "Gesamtentwicklung", 222, "AuswGesamtentwAction", false},
    {3, "Was-wäre-wenn", 223, "AuswWWWAction", false},
    {2, "Buchungsübersichten", 23, "AuswUebersichtAction", false},
    {3, "Buchungsübersicht", 231, "AuswBuchgUebAction", false},
    {3, "Kontenblatt", 232, "AuswKontenblattAction", false},
    {3, "Rubrikenblatt", 233, "AuswRubrikblattAction", false},
    {3, "Kostenstellenblatt", 234, "AuswKStelleBlattAction", false},
    {2, "Rubrikauswertungen", 24, "AuswRubrikauswAction", false},
    {3, "Rubrik-Konto", 241, "AuswRubrikKontoAction", false},
    {3, "Rubrik-Zeit", 242, "AuswRubrikZeitAction", false},
    {3, "Rubrik-Kostenstelle", 243, "AuswRubrikKstelleAction", false},
    {1, "Stammdaten", 30, "StammAllgemeinAction", false},
    {2, "Konten/Rubriken", 31, "StammKontenPlanAction", false},
    {2, "Vorlagen", 32, "StammVorlageAction", false},
    {2, "Filter", 33, "StammFilterAction", false},
    {2, "Kostenstellen", 34, "StammKStelleAction", false},
    {2, "Textbausteine", 35, "StammTextbausteinAction", false},
    {2, "MWST-Sätze", 36, "StammMWSTAction", true},
};

} // namespace

std::span<const KnotenEintrag> Navigationstabelle() {
    return kKnoten;
}

const char* NavigationsAktion(int nummer) {
    for (const KnotenEintrag& k : kKnoten)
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
    for (const KnotenEintrag& k : kKnoten) {
        if (k.nurMwst && !mwst) continue;
        const auto ebene = static_cast<std::size_t>(k.ebene);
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
    for (const KnotenEintrag& k : kKnoten)
        breite = std::max(breite, k.ebene * indentation() + m.horizontalAdvance(QString::fromUtf8(k.text)));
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
