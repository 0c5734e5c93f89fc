/*
 * Provides a dialog base for master-data lists shown as a tree with one column per header, buttons
 * for new, edit, delete, print and move up/down, a context menu that follows those buttons, and a
 * footer with a status text and a hint. Subclasses call Anordnen to lay out, MenueAnlegen to fill
 * the menu and ZustandZeigen to apply button states. baut_ keeps ZeileGewaehlt from firing while
 * the code changes the tree itself. TSatzlistenfenster shows a flat record list under one bold
 * root node, so tree node k is record k-1.
 */
#include "gui/masterdata/baumfenster.h"

#include "data/datenspeicher.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/eintragdialog.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/listenansicht.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QToolButton>
#include <QTreeView>
#include <QVBoxLayout>

namespace kontorix::gui {

TBaumfenster::TBaumfenster(Datenspeicher& dm, const QStringList& koepfe, const QString& baumName,
                           QWidget* parent)
    : QDialog(parent), dm_(dm) {
    modell_ = new TBaumModell(koepfe, this);
    baum_ = new QTreeView;
    baum_->setObjectName(baumName);
    baum_->setModel(modell_);
    baum_->setAlternatingRowColors(true);
    baum_->setSelectionMode(QAbstractItemView::SingleSelection);
    baum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baum_->setUniformRowHeights(true);
    baum_->setContextMenuPolicy(Qt::CustomContextMenu);
    ListenTasten(
        baum_, [this] { Eingabetaste(); }, [this] { LoeschenBtnClick(); }, [this] { EinfgBtnClick(); });
    baum_->header()->setStretchLastSection(true);
    connect(baum_->selectionModel(), &QItemSelectionModel::currentChanged, this,
            [this](const QModelIndex& i) {
                if (!baut_) ZeileGewaehlt(i);
            });
    connect(baum_, &QTreeView::doubleClicked, this, [this] { Doppelklick(); });

    neu_ = StammKnopf("&Neu", "NeuBtn");
    bearbeiten_ = StammKnopf("B&earbeiten", "BearbeitenBtn");
    loeschen_ = StammKnopf("&Löschen", "LoeschenBtn");
    drucken_ = StammKnopf("Dr&ucken", "DruckBtn");
    nachOben_ = PfeilKnopf(Qt::UpArrow, "NachObenBtn");
    nachUnten_ = PfeilKnopf(Qt::DownArrow, "NachUntenBtn");
    // In a QDialog, auto-default push buttons take Enter when focused; turning that off leaves
    // Enter to the tree.
    for (QPushButton* k : {neu_, bearbeiten_, loeschen_, drucken_})
        k->setAutoDefault(false);
    connect(neu_, &QPushButton::clicked, this, [this] { EinfgBtnClick(); });
    connect(bearbeiten_, &QPushButton::clicked, this, [this] { BearbeitenBtnClick(); });
    connect(loeschen_, &QPushButton::clicked, this, [this] { LoeschenBtnClick(); });
    connect(drucken_, &QPushButton::clicked, this, [this] { DruckBtnClick(); });
    connect(nachOben_, &QToolButton::clicked, this, [this] { NachObenBtnClick(); });
    connect(nachUnten_, &QToolButton::clicked, this, [this] { NachUntenBtnClick(); });

    menue_ = new QMenu(this);
    connect(baum_, &QTreeView::customContextMenuRequested, this, [this](const QPoint& p) {
        const QList<QAction*> a = menue_->actions();
        // Each action takes the enabled state of the button at the same index; pairing stops at
        // the shorter list, and a null button leaves its action unchanged.
        for (qsizetype i = 0; i < a.size() && i < static_cast<qsizetype>(menueKnoepfe_.size()); ++i)
            if (QPushButton* k = menueKnoepfe_[static_cast<std::size_t>(i)]) a[i]->setEnabled(k->isEnabled());
        menue_->popup(baum_->viewport()->mapToGlobal(p));
    });

    fuss_ = new QLabel;
    fuss_->setObjectName(QStringLiteral("Fusszeile"));
    hinweis_ = new QLabel;
    // A long use report wraps onto a second line; it must not widen the window and push the
    // navigation tree aside.
    fuss_->setWordWrap(true);
    fuss_->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    hinweis_->setWordWrap(true);
}

TBaumfenster::~TBaumfenster() = default;

void TBaumfenster::Anordnen(std::initializer_list<QWidget*> extra, std::initializer_list<QWidget*> unten) {
    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(neu_);
    knoepfe->addWidget(bearbeiten_);
    knoepfe->addWidget(loeschen_);
    for (QWidget* w : extra) {
        // Extra push buttons lose auto-default like the standard ones.
        if (auto* k = qobject_cast<QPushButton*>(w)) k->setAutoDefault(false);
        knoepfe->addWidget(w);
    }
    auto* pfeile = new QHBoxLayout;
    pfeile->addWidget(nachOben_);
    pfeile->addWidget(nachUnten_);
    knoepfe->addLayout(pfeile);
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);
    for (QWidget* w : unten)
        knoepfe->addWidget(w);
    auto* oben = new QHBoxLayout;
    oben->addWidget(baum_, 1);
    oben->addLayout(knoepfe);
    auto* fusszeile = new QHBoxLayout;
    fusszeile->addWidget(fuss_, 1);
    fusszeile->addWidget(hinweis_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(fusszeile);
}

void TBaumfenster::MenueAnlegen(std::initializer_list<Menuepunkt> punkte) {
    // Each entry adds one action: with a member function it calls that on this window, without one
    // it stays disabled.
    for (const auto& [text, ziel] : punkte) {
        const auto [methode, knopf] = ziel;
        QAction* a = menue_->addAction(text);
        if (methode)
            connect(a, &QAction::triggered, this, [this, m = methode] { (this->*m)(); });
        else
            a->setEnabled(false);
        // The button is stored even when null, so that action index and button index stay aligned.
        menueKnoepfe_.push_back(knopf);
    }
}

void TBaumfenster::Doppelklick() {
    BearbeitenOderNeu();
}

void TBaumfenster::Eingabetaste() {
    BearbeitenOderNeu();
}

// With nothing selected, e.g. the root of a record list, Enter and double click start a new entry.
void TBaumfenster::BearbeitenOderNeu() {
    if (EintragGewaehlt())
        BearbeitenBtnClick();
    else
        EinfgBtnClick();
}

void TBaumfenster::ZustandZeigen(const Knopfzustand& k, const std::string& fuss, bool fett,
                                 const std::string& hinweis) {
    // New, delete and move need a writable file; edit follows k alone, so records can still be
    // viewed.
    const bool frei = !dm_.schreibgeschuetzt;
    neu_->setEnabled(k.neu && frei);
    bearbeiten_->setEnabled(k.bearbeiten);
    loeschen_->setEnabled(k.loeschen && frei);
    nachOben_->setEnabled(k.nachOben && frei);
    nachUnten_->setEnabled(k.nachUnten && frei);
    fuss_->setText(QString::fromStdString(fuss));
    QFont f = fuss_->font();
    f.setBold(fett);
    fuss_->setFont(f);
    hinweis_->setText(QString::fromStdString(hinweis));
}

EintragBearbeitenDialog& TBaumfenster::Eintragdialog() {
    // Created on first use and reused afterwards.
    if (!dialog_) dialog_ = std::make_unique<EintragBearbeitenDialog>(this);
    return *dialog_;
}

void TBaumfenster::Drucken(IPrint& bericht, const QString& name, int slot) {
    DruckenAusFenster(this, bericht, name, dm_, slot, ini_, [this] {
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

void TBaumfenster::FarbenAnwenden(const Farbschema& s) {
    StammFarbenAnwenden(this, baum_, s, dm_);
    StatuszeileFaerben(fuss_, s);
}

void TBaumfenster::keyPressEvent(QKeyEvent* e) {
    // Escape closes only a top-level window; otherwise it goes to QWidget, passing over QDialog's
    // own handling.
    if (e->key() == Qt::Key_Escape && isWindow()) {
        close();
        return;
    }
    // Past QDialog: Enter and Escape are not a dialog's here (see the header).
    QWidget::keyPressEvent(e);
}

// ---- A flat list of records ----------------------------------------------------------------------

TSatzlistenfenster::TSatzlistenfenster(Datenspeicher& dm, const Liste<TBuchungObject>& saetze,
                                       const QStringList& koepfe, const QString& baumName,
                                       const QString& wurzel, QWidget* parent)
    : TBaumfenster(dm, koepfe, baumName, parent), saetze_(saetze), wurzel_(wurzel) {}

void TSatzlistenfenster::Aktualisieren() {
    // The selected record's number is kept rather than its position, which can shift.
    const std::optional<std::size_t> vorher = Auswahl();
    const std::int32_t nr = vorher ? saetze_[*vorher].daten.nr : 0;
    std::vector<Baumknoten> knoten;
    Baumknoten wurzel;
    wurzel.spalten << wurzel_;
    // The root fills the remaining columns with empty text, so that it has one cell per header.
    for (int i = 1; i < modell_->columnCount(); ++i)
        wurzel.spalten << QString();
    wurzel.fett = true;
    knoten.push_back(std::move(wurzel));
    // Every row gets node 0, the root, as its parent.
    for (Baumknoten& k : Zeilen()) {
        k.eltern = 0;
        knoten.push_back(std::move(k));
    }
    baut_ = true;
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    baut_ = false;
    Auswaehlen(nr);
}

void TSatzlistenfenster::Auswaehlen(std::int32_t nr) {
    // Number to node: position plus 1, e.g. a record at position 2 is node 3; 0 or an unknown
    // number gives node 0, the root.
    const std::int64_t pos = nr != 0 ? saetze_.Position(nr) : -1;
    const std::size_t knoten = pos >= 0 ? static_cast<std::size_t>(pos) + 1 : 0;
    baut_ = true;
    // Selection and scrolling happen only for a node the model has.
    if (knoten < modell_->Anzahl()) {
        baum_->setCurrentIndex(modell_->IndexVon(knoten));
        baum_->scrollTo(modell_->IndexVon(knoten));
    }
    baut_ = false;
    ZustandAktualisieren();
}

std::optional<std::size_t> TSatzlistenfenster::Auswahl() const {
    const auto k = modell_->KnotenVon(baum_->currentIndex());
    // The root (node 0) or a node beyond the records is no selection.
    if (!k || *k == 0 || *k > saetze_.Anzahl()) return std::nullopt;
    return *k - 1;
}

void TSatzlistenfenster::ZeileGewaehlt(const QModelIndex&) {
    ZustandAktualisieren();
}

bool TSatzlistenfenster::EintragGewaehlt() const {
    return Auswahl().has_value();
}

void TSatzlistenfenster::LoeschenBtnClick() {
    const auto pos = Auswahl();
    if (!pos || !loeschen_->isEnabled()) return;
    // The neighbour takes the selection: the next record, else the one before, else the root.
    const std::size_t n = saetze_.Anzahl();
    const std::int32_t naechste = *pos + 1 < n ? saetze_[*pos + 1].daten.nr
                                  : *pos > 0   ? saetze_[*pos - 1].daten.nr
                                               : 0;
    if (!SatzLoeschen(*pos)) return;
    Aktualisieren();
    Auswaehlen(naechste);
}

void TSatzlistenfenster::NachObenBtnClick() {
    Verschieben(true);
}

void TSatzlistenfenster::NachUntenBtnClick() {
    Verschieben(false);
}

void TSatzlistenfenster::Verschieben(bool nachOben) {
    const auto pos = Auswahl();
    if (!pos || !(nachOben ? nachOben_ : nachUnten_)->isEnabled()) return;
    // Kept by number, so the selection follows the record to its new position.
    const std::int32_t nr = saetze_[*pos].daten.nr;
    if (!SatzVerschieben(*pos, nachOben)) return;
    Aktualisieren();
    Auswaehlen(nr);
}

} // namespace kontorix::gui
