#include "gui/shell/listenansicht.h"

#include "data/inidatei.h"

#include <QHeaderView>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>

#include <algorithm>

namespace kontorix::gui {

namespace {

constexpr int kProbezeilen = 200;
constexpr QChar kPfadtrenner = QLatin1Char('\x1f'); // no caption holds it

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

} // namespace

void SpaltenNachInhalt(QTableView* liste, const std::function<bool(int)>& behalten, int mindestens,
                       int hoechstens) {
    QHeaderView* kopf = liste->horizontalHeader();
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

void SplitterLesen(QSplitter* splitter, const IniDatei* ini, const std::string& abschnitt,
                   const std::string& schluessel) {
    if (!ini) return;
    const QStringList teile = QString::fromStdString(ini->LeseText(abschnitt, schluessel, ""))
                                  .split(QLatin1Char(';'), Qt::SkipEmptyParts);
    if (teile.size() != splitter->count()) return;
    QList<int> groessen;
    for (int i = 0; i < teile.size(); ++i) {
        bool ok = false;
        const int g = teile[i].trimmed().toInt(&ok);
        if (!ok || g < 0) return;
        const QWidget* w = splitter->widget(i);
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
    QStringList teile;
    for (int g : groessen)
        teile << QString::number(g);
    ini->SchreibeText(abschnitt, schluessel, teile.join(QLatin1Char(';')).toStdString());
}

QStringList OffeneKnoten(const QTreeView* baum) {
    QStringList offen;
    if (baum->model()) Sammeln(baum, baum->rootIndex(), QString(), offen);
    return offen;
}

void KnotenOeffnen(QTreeView* baum, const QStringList& pfade) {
    const QAbstractItemModel* m = baum->model();
    if (!m) return;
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
