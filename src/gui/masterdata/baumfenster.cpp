#include "gui/masterdata/baumfenster.h"

#include "data/datmodul.h"
#include "gui/data/file_menu_handler.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/f_eintragdaten.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/printpreview.h"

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

TBaumfenster::TBaumfenster(DatModul& dm, const QStringList& koepfe, const QString& baumName, QWidget* parent)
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
    baum_->installEventFilter(this);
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
    for (const auto& [text, ziel] : punkte) {
        const auto [methode, knopf] = ziel;
        QAction* a = menue_->addAction(text);
        if (methode)
            connect(a, &QAction::triggered, this, [this, m = methode] { (this->*m)(); });
        else
            a->setEnabled(false);
        menueKnoepfe_.push_back(knopf);
    }
}

void TBaumfenster::Doppelklick() {
    BearbeitenOderNeu();
}

void TBaumfenster::Eingabetaste() {
    BearbeitenOderNeu();
}

void TBaumfenster::BearbeitenOderNeu() {
    if (EintragGewaehlt())
        BearbeitenBtnClick();
    else
        EinfgBtnClick();
}

void TBaumfenster::ZustandZeigen(const Knopfzustand& k, const std::string& fuss, bool fett,
                                 const std::string& hinweis) {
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

TEintragDatenDlg& TBaumfenster::Eintragdialog() {
    if (!dialog_) dialog_ = std::make_unique<TEintragDatenDlg>(this);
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
    if (e->key() == Qt::Key_Escape && isWindow()) {
        close();
        return;
    }
    // Past QDialog: Enter and Escape are not a dialog's here (see the header).
    QWidget::keyPressEvent(e);
}

bool TBaumfenster::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == baum_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            Eingabetaste();
            return true;
        }
        if (taste == Qt::Key_Delete) {
            LoeschenBtnClick();
            return true;
        }
        if (taste == Qt::Key_Insert) {
            EinfgBtnClick();
            return true;
        }
    }
    return QDialog::eventFilter(objekt, e);
}

} // namespace kontorix::gui
