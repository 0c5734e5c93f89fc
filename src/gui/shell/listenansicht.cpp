/*
 * Helpers that set up and run the program's item views. They build a read-only table that selects
 * whole rows, show a row, and connect a context menu, header clicks and the Return, Delete and
 * Insert keys to the caller's callbacks. They also fit column widths and store splitter sizes and
 * expanded tree nodes in an IniDatei. Column fitting comes in two forms: SpaltenNachInhalt sets
 * each visible column the caller does not keep from its contents, while DatumUndBetragGanz only
 * widens columns of dates or amounts, and DatumUndBetragImmerGanz repeats that after model
 * changes. Expanded nodes are stored as caption paths joined by a separator character, written by
 * OffeneKnoten and replayed by KnotenOeffnen.
 */
#include "gui/shell/listenansicht.h"

#include "data/inidatei.h"

#include <QHeaderView>
#include <QKeyEvent>
#include <QMenu>
#include <QPushButton>
#include <QRegularExpression>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace kontorix::gui {

namespace {

// How many rows the size hints look at; content in later rows is not measured.
constexpr int kProbezeilen = 200;
constexpr QChar kPfadtrenner = QLatin1Char('\x1f'); // no caption holds it

// Depth-first walk. Each expanded node adds its path, built from the captions from the root down,
// each with the separator in front, and is then searched further. A collapsed node is skipped with
// all its children, so an open child of a closed node is not recorded.
void Sammeln(const QTreeView* baum, const QModelIndex& eltern, const QString& pfad, QStringList& offen) {
    const QAbstractItemModel* m = baum->model();
    for (int i = 0; i < m->rowCount(eltern); ++i) {
        const QModelIndex k = m->index(i, 0, eltern);
        if (!baum->isExpanded(k)) continue;
        const QString eigen = pfad + kPfadtrenner + k.data().toString();
        offen << eigen;
        Sammeln(baum, k, eigen, offen);
    }
}

// An event filter parented to the list it watches, so it is deleted together with the list.
class TListenTasten final : public QObject {
public:
    TListenTasten(QObject* liste, std::function<void()> bearbeiten, std::function<void()> loeschen,
                  std::function<void()> neu)
        : QObject(liste), bearbeiten_(std::move(bearbeiten)), loeschen_(std::move(loeschen)),
          neu_(std::move(neu)) {}

protected:
    // Return, Enter, Delete and Insert call their callback and are consumed, so the view never
    // sees them; all other events pass on. Modifiers are not checked, so Shift+Delete also calls
    // the delete callback.
    bool eventFilter(QObject* objekt, QEvent* e) override {
        if (e->type() != QEvent::KeyPress) return QObject::eventFilter(objekt, e);
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            bearbeiten_();
            return true;
        case Qt::Key_Delete:
            loeschen_();
            return true;
        case Qt::Key_Insert:
            neu_();
            return true;
        default:
            return QObject::eventFilter(objekt, e);
        }
    }

private:
    std::function<void()> bearbeiten_, loeschen_, neu_;
};

} // namespace

// The caller owns the returned view. Rows are selected whole, cells cannot be edited in place, and
// the fixed row height is the font height plus 6 pixels.
QTableView* Tabellenansicht(QAbstractItemModel* modell, QAbstractItemView::SelectionMode auswahl,
                            const char* name) {
    auto* liste = new QTableView;
    liste->setObjectName(QString::fromUtf8(name));
    liste->setModel(modell);
    liste->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste->setSelectionMode(auswahl);
    liste->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste->setAlternatingRowColors(true);
    liste->setShowGrid(false);
    liste->setWordWrap(false);
    liste->verticalHeader()->hide();
    liste->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste->verticalHeader()->setDefaultSectionSize(liste->fontMetrics().height() + 6);
    liste->horizontalHeader()->setSectionsClickable(true);
    liste->horizontalHeader()->setSortIndicatorShown(true);
    // Spare width stays empty: a last column stretched over it would read as one huge remark.
    liste->horizontalHeader()->setStretchLastSection(false);
    return liste;
}

void ZeileZeigen(QTableView* liste, std::optional<int> zeile) {
    // An empty optional clears the selection but keeps the current index.
    if (!zeile) {
        liste->clearSelection();
        return;
    }
    // The current index is set before the row is selected, so keyboard moves start from that row.
    const QModelIndex i = liste->model()->index(*zeile, 0);
    liste->setCurrentIndex(i);
    liste->selectRow(*zeile);
    liste->scrollTo(i);
}

void Hauptliste(QTableView* liste, QMenu* menue, int zeilen) {
    // The minimum height fits the header, `zeilen` rows and the frame on both sides. With a
    // 24-pixel header, 20-pixel rows, 10 rows and a 1-pixel frame, that is 24 + 200 + 2 = 226.
    liste->setMinimumHeight(liste->horizontalHeader()->sizeHint().height() +
                            zeilen * liste->verticalHeader()->defaultSectionSize() + 2 * liste->frameWidth());
    liste->horizontalHeader()->setHighlightSections(false);
    liste->setContextMenuPolicy(Qt::CustomContextMenu);
    // The menu is the receiver, so the connection ends when the menu is destroyed. The click point
    // is mapped from viewport to screen coordinates.
    QObject::connect(liste, &QTableView::customContextMenuRequested, menue,
                     [liste, menue](const QPoint& p) { menue->popup(liste->viewport()->mapToGlobal(p)); });
}

QAction* KnopfEintrag(QMenu* menue, const QString& text, QPushButton* knopf) {
    // Triggering the entry clicks the button, so the button's own handler runs. Each time the menu
    // opens, the entry is enabled only if the button is.
    QAction* a = menue->addAction(text, knopf, &QPushButton::click);
    QObject::connect(menue, &QMenu::aboutToShow, a, [a, knopf] { a->setEnabled(knopf->isEnabled()); });
    return a;
}

void TabelleBedienen(QTableView* liste, Tabellenaktionen a) {
    // sortieren gets the clicked column and breiteNeu the resized column, without its old and new
    // sizes. bearbeiten is copied for the double click before it is moved into the key filter.
    QObject::connect(liste->horizontalHeader(), &QHeaderView::sectionClicked, liste, std::move(a.sortieren));
    QObject::connect(liste->horizontalHeader(), &QHeaderView::sectionResized, liste,
                     [breiteNeu = std::move(a.breiteNeu)](int spalte) { breiteNeu(spalte); });
    QObject::connect(liste, &QTableView::doubleClicked, liste, [bearbeiten = a.bearbeiten] { bearbeiten(); });
    ListenTasten(liste, std::move(a.bearbeiten), std::move(a.loeschen), std::move(a.neu));
}

void ListenTasten(QAbstractItemView* liste, std::function<void()> bearbeiten, std::function<void()> loeschen,
                  std::function<void()> neu) {
    liste->installEventFilter(
        new TListenTasten(liste, std::move(bearbeiten), std::move(loeschen), std::move(neu)));
}

// Each visible column not kept by `behalten` gets the larger of its header and content size hints,
// clamped between mindestens and hoechstens. When hoechstens is below mindestens, the upper bound
// becomes mindestens. With bounds 40 and 300, a column needing 350 gets 300 and one needing 20
// gets 40. An empty `behalten` keeps no column.
void SpaltenNachInhalt(QTableView* liste, const std::function<bool(int)>& behalten, int mindestens,
                       int hoechstens) {
    QHeaderView* kopf = liste->horizontalHeader();
    // Stretching is switched off so the last column keeps the width set here.
    kopf->setStretchLastSection(false);
    // The table measures as many rows as its vertical header allows.
    liste->verticalHeader()->setResizeContentsPrecision(kProbezeilen);
    for (int spalte = 0; spalte < kopf->count(); ++spalte) {
        if (liste->isColumnHidden(spalte) || (behalten && behalten(spalte))) continue;
        const int platz = std::max(kopf->sectionSizeHint(spalte),
                                   static_cast<const QAbstractItemView*>(liste)->sizeHintForColumn(spalte));
        liste->setColumnWidth(spalte, std::clamp(platz, mindestens, std::max(mindestens, hoechstens)));
    }
}

bool IstDatumOderBetrag(const QString& text) {
    // The whole text must match, with spaces around it allowed. Accepted forms are a date or a
    // date range, a decimal with a comma and an optional €, EUR or %, a whole number with dot
    // thousands and an optional currency, or a whole number followed by €, EUR or %. 12.03.2024,
    // 1.234,56 €, 1.000 and 5 % match; a plain 12 does not.
    static const QRegularExpression muster(QStringLiteral(
        R"(^\s*(\d{1,2}\.\d{1,2}\.\d{2,4}(\s*-\s*\d{1,2}\.\d{1,2}\.\d{2,4})?|[-+]?(\d{1,3}(\.\d{3})+|\d+),\d+\s*(€|EUR|%)?|[-+]?\d{1,3}(\.\d{3})+\s*(€|EUR)?|[-+]?\d+\s*(€|EUR|%))\s*$)"));
    return !text.trimmed().isEmpty() && muster.match(text).hasMatch();
}

namespace {
/// Whether the first filled cells of a column, among the first rows, are dates or amounts.
bool DatenOderBetraege(const QAbstractItemModel* m, int spalte) {
    int gesehen = 0;
    // Looks at up to 8 filled cells within the first 200 rows. Blank cells are skipped, and the
    // first cell that is neither a date nor an amount answers no at once. A column with no filled
    // cell among those rows also answers no.
    for (int z = 0; z < m->rowCount() && z < kProbezeilen && gesehen < 8; ++z) {
        const QString t = m->index(z, spalte).data(Qt::DisplayRole).toString();
        if (t.trimmed().isEmpty()) continue;
        if (!IstDatumOderBetrag(t)) return false;
        ++gesehen;
    }
    return gesehen > 0;
}
} // namespace

// Only table and tree views are handled; the result says whether any column was widened. A column
// takes part when its header gives a widest-content sample under kBreitesterInhaltRolle, or when
// its first filled cells are dates or amounts.
bool DatumUndBetragGanz(QAbstractItemView* liste) {
    const QAbstractItemModel* m = liste->model();
    auto* tabelle = qobject_cast<QTableView*>(liste);
    auto* baum = qobject_cast<QTreeView*>(liste);
    if (!m || (!tabelle && !baum)) return false;
    QHeaderView* kopf = tabelle ? tabelle->horizontalHeader() : baum->header();
    if (tabelle) tabelle->verticalHeader()->setResizeContentsPrecision(kProbezeilen);
    bool breiter = false;
    for (int spalte = 0; spalte < m->columnCount(); ++spalte) {
        if (kopf->isSectionHidden(spalte)) continue;
        const QString muster = m->headerData(spalte, Qt::Horizontal, kBreitesterInhaltRolle).toString();
        if (muster.isEmpty() && !DatenOderBetraege(m, spalte)) continue;
        // The text with the margins a cell puts around it.
        QStyleOptionViewItem o;
        o.initFrom(liste);
        // Sums are shown in bold in several lists: the widest text is measured so.
        o.font = liste->font();
        o.font.setBold(true);
        o.fontMetrics = QFontMetrics(o.font);
        o.text = muster;
        o.features = QStyleOptionViewItem::HasDisplay;
        o.widget = liste;
        // Without a sample, the width comes from the header and content hints alone.
        const int platz =
            muster.isEmpty()
                ? 0
                : liste->style()->sizeFromContents(QStyle::CT_ItemViewItem, &o, QSize(), liste).width();
        const int noetig =
            std::max({platz, kopf->sectionSizeHint(spalte),
                      static_cast<const QAbstractItemView*>(liste)->sizeHintForColumn(spalte)});
        // Columns are only widened, never narrowed, so a width set wider by the user or by saved
        // settings stays.
        if (kopf->sectionSize(spalte) < noetig) {
            kopf->resizeSection(spalte, noetig);
            breiter = true;
        }
    }
    return breiter;
}

void DatumUndBetragImmerGanz(QAbstractItemView* liste) {
    static constexpr const char* kBewacht = "kontorixDatumUndBetragGanz";
    static constexpr const char* kAnstehend = "kontorixDatumUndBetragAnstehend";
    // A property on the view marks it as watched, so a second call for the same view adds no
    // second set of connections.
    if (!liste || liste->property(kBewacht).toBool()) return;
    liste->setProperty(kBewacht, true);
    // Queued, so that it runs after the window has put its own or the saved widths, and once for a
    // burst of changes.
    auto nachholen = [liste] {
        // A second flag merges all signals that arrive before the queued call into one
        // measurement. It is cleared just before measuring, so a change after that schedules a new
        // one.
        if (liste->property(kAnstehend).toBool()) return;
        liste->setProperty(kAnstehend, true);
        // The view is the context object, so the queued call is dropped if the view is destroyed
        // first.
        QMetaObject::invokeMethod(
            liste,
            [liste] {
                liste->setProperty(kAnstehend, false);
                DatumUndBetragGanz(liste);
            },
            Qt::QueuedConnection);
    };
    auto verbinden = [liste, nachholen](QAbstractItemModel* m) {
        if (!m) return;
        QObject::connect(m, &QAbstractItemModel::modelReset, liste, nachholen);
        QObject::connect(m, &QAbstractItemModel::layoutChanged, liste, nachholen);
        QObject::connect(m, &QAbstractItemModel::rowsInserted, liste, nachholen);
        QObject::connect(m, &QAbstractItemModel::columnsInserted, liste, nachholen);
        QObject::connect(m, &QAbstractItemModel::dataChanged, liste, nachholen);
        QObject::connect(m, &QAbstractItemModel::headerDataChanged, liste, nachholen);
    };
    // Only the model the view holds now is connected; a model set on the view later is not watched
    // by this call.
    verbinden(liste->model());
    // One measurement is queued right away for the rows already present.
    nachholen();
}

void SplitterLesen(QSplitter* splitter, const IniDatei* ini, const std::string& abschnitt,
                   const std::string& schluessel) {
    if (!ini) return;
    // Sizes are stored joined by semicolons, such as 230;570. The splitter stays as it is when the
    // count differs from its widget count, when a piece is not a number, or when a size is
    // negative.
    const QStringList teile = QString::fromStdString(ini->LeseText(abschnitt, schluessel, ""))
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (teile.size() != splitter->count()) return;
    QList<int> groessen;
    for (int i = 0; i < teile.size(); ++i) {
        bool ok = false;
        const int g = teile[i].trimmed().toInt(&ok);
        if (!ok || g < 0) return;
        const QWidget* w = splitter->widget(i);
        // Each size is raised to its widget's minimum size hint along the splitter's direction, so
        // a saved 0 cannot hide a pane.
        const int mindestens = splitter->orientation() == Qt::Horizontal ? w->minimumSizeHint().width()
                                                                         : w->minimumSizeHint().height();
        groessen << std::max(g, mindestens);
    }
    splitter->setSizes(groessen);
}

void SplitterSpeichern(const QSplitter* splitter, IniDatei* ini, const std::string& abschnitt,
                       const std::string& schluessel) {
    if (!ini) return;
    const QList<int> groessen = splitter->sizes();
    // A splitter never laid out has no sizes worth keeping.
    if (std::all_of(groessen.begin(), groessen.end(), [](int g) { return g == 0; })) return;
    // Written as 230;570, the form SplitterLesen reads back.
    QStringList teile;
    for (int g : groessen)
        teile << QString::number(g);
    ini->SchreibeText(abschnitt, schluessel, teile.join(QLatin1Char(';')).toStdString());
}

QStringList OffeneKnoten(const QTreeView* baum) {
    QStringList offen;
    // Without a model the list is empty; paths start below the view's root index.
    if (baum->model()) Sammeln(baum, baum->rootIndex(), QString(), offen);
    return offen;
}

void KnotenOeffnen(QTreeView* baum, const QStringList& pfade) {
    const QAbstractItemModel* m = baum->model();
    if (!m) return;
    // Each path is walked from the root, caption by caption, taking the first child whose
    // first-column text matches, and each node found is expanded. The walk stops at the first
    // caption not found, and the nodes opened up to then stay open. The empty piece before the
    // leading separator is skipped, leaving only the captions.
    for (const QString& pfad : pfade) {
        QModelIndex eltern = baum->rootIndex();
        const QStringList teile = pfad.split(kPfadtrenner, Qt::SkipEmptyParts);
        for (const QString& teil : teile) {
            QModelIndex gefunden;
            for (int i = 0; i < m->rowCount(eltern); ++i)
                if (m->index(i, 0, eltern).data().toString() == teil) {
                    gefunden = m->index(i, 0, eltern);
                    break;
                }
            if (!gefunden.isValid()) break;
            baum->expand(gefunden);
            eltern = gefunden;
        }
    }
}

} // namespace kontorix::gui
