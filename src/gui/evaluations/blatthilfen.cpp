/*
 * Layout and tree helpers shared by the sheet and matrix windows: the splitter layout, filling
 * selection trees while keeping their open branches, period nodes, the lookup of a view slot, a
 * deferred refresh after showing, and a scoped computing notice on a label.
 */
#include "gui/evaluations/blatthilfen.h"

#include "gui/masterdata/baummodell.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"

#include <QApplication>
#include <QLabel>
#include <QSplitter>
#include <QTimer>
#include <QVBoxLayout>

namespace kontorix::gui {

QLabel* Beschriftung(const char* text, QWidget* fuer) {
    auto* l = new QLabel(QString::fromUtf8(text));
    l->setBuddy(fuer);
    return l;
}

QSplitter* BlattTeiler(QWidget* fenster, QWidget* links, QWidget* rechts, int linksBreite) {
    auto* teiler = new QSplitter(Qt::Horizontal);
    teiler->setObjectName(QStringLiteral("Teiler"));
    teiler->setChildrenCollapsible(false);
    teiler->addWidget(links);
    teiler->addWidget(rechts);
    // Only the right pane stretches, so resizing widens the table while the tree keeps its width.
    // The 800 is just the initial share.
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({linksBreite, 800});
    // The layout is installed on fenster, which must not have a layout yet.
    auto* layout = new QVBoxLayout(fenster);
    layout->addWidget(teiler);
    return teiler;
}

QTreeView* Blattbaum(TBaumModell* modell, const char* name) {
    QTreeView* t = Auswahlbaum(modell, name);
    t->setMinimumHeight(60);
    return t;
}

void BaumFuellen(QTreeView* baum, TBaumModell* modell, const std::vector<Auswahlknoten>& knoten,
                 std::size_t gewaehlt) {
    // The open branches are recorded before the model is replaced and reopened afterwards, so a
    // refresh keeps what the user had expanded.
    const QStringList offen = OffeneKnoten(baum);
    modell->Setzen(Auswahlbaumknoten(knoten));
    // With no nodes nothing is selected and nothing is expanded.
    if (modell->Anzahl() == 0) return;
    baum->expandToDepth(0);
    KnotenOeffnen(baum, offen);
    // gewaehlt is clamped to the last node: 12 with 5 nodes selects node 4.
    const QModelIndex i = modell->IndexVon(std::min(gewaehlt, modell->Anzahl() - 1));
    baum->setCurrentIndex(i);
    baum->scrollTo(i);
}

std::vector<Auswahlknoten> Zeitraumknoten(const Zeitraumauswahl& z) {
    std::vector<Auswahlknoten> k;
    k.reserve(z.liste.size());
    for (std::size_t i = 0; i < z.liste.size(); ++i)
        k.push_back({z.liste[i].bezeichnung, static_cast<std::int32_t>(i), z.eltern[i]});
    return k;
}

std::size_t GewaehlterKnoten(const QTreeView* baum, const TBaumModell* modell, std::size_t vorher) {
    const auto k = modell->KnotenVon(baum->currentIndex());
    return k ? *k : vorher;
}

const nutzereinstellungentyp* Ansichtsslot(const Datenspeicher& dm, int slot) {
    // A negative slot or one at or past the record count gives null, and AnsichtSchreiben then
    // writes nothing.
    if (slot < 0 || static_cast<std::size_t>(slot) >= dm.nutzereinstellungen.Anzahl()) return nullptr;
    return &dm.nutzereinstellungen[static_cast<std::size_t>(slot)].daten;
}

void NachDemZeigen(QWidget* fenster, IDatenfenster& daten) {
    if (!daten.Veraltet()) return;
    // A zero timeout runs after the current events, once the main window has settled. The callback
    // checks both conditions again, because a page shown and hidden while a file opens is no
    // longer visible by then. fenster as context drops the call if the window is destroyed first.
    QTimer::singleShot(0, fenster, [fenster, &daten] {
        if (!fenster->isVisible() || !daten.Veraltet()) return;
        daten.VeraltetSetzen(false);
        daten.Aktualisieren();
    });
}

Rechenhinweis::Rechenhinweis(QLabel* label, QString danach) : label_(label), danach_(std::move(danach)) {
    if (!label_) return;
    label_->setText(QStringLiteral("Berechnung läuft..."));
    // repaint paints at once, because the calculation that follows blocks the event loop before a
    // queued update could show the text.
    label_->repaint();
}

Rechenhinweis::~Rechenhinweis() {
    // The label gets danach_ (empty by default) when the scope ends, also when it ends by an
    // exception.
    if (label_) label_->setText(danach_);
}

} // namespace kontorix::gui
