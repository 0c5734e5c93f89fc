/*
 * Shows the chart of accounts as a tree and sends buttons, context menu, double click and tree
 * keys to the same click handlers. Aktualisieren rebuilds zeilen_ from KontenplanZeilen and turns
 * them into model nodes in the same order, so a node position is an index into zeilen_. It then
 * restores the remembered selection (auswahlNr_, auswahlArt_) through Auswaehlen, which ends in
 * ZustandAktualisieren setting the buttons from KontenplanZustandBerechnen. While the model is
 * replaced or the current index is set in code, baut_ stays true so the currentChanged handler
 * cannot overwrite the remembered selection. New and Edit share one entry dialog that is created
 * on first use and saves through its check callback.
 */
#include "gui/masterdata/f_kontenplan.h"

#include "gui/data/file_menu_handler.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/f_eintragdaten.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/printpreview.h"
#include "gui/shell/design.h"
#include "gui/shell/texte.h"
#include "masterdata/stammberichte.h"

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

TKontoPlanDlg::TKontoPlanDlg(DatModul& dm, QWidget* parent) : QWidget(parent), dm_(dm) {
    setObjectName(QStringLiteral("KontoPlanDlg"));
    setWindowTitle(QStringLiteral("Konten und Rubriken"));

    QStringList koepfe;
    for (const char* k : kKontenplanKoepfe) koepfe << QString::fromUtf8(k);
    modell_ = new TBaumModell(koepfe, this);
    // Column 2 is the one Aktualisieren colours by sign.
    modell_->RechtsbuendigSetzen({2});
    baum_ = new QTreeView;
    baum_->setObjectName(QStringLiteral("TreeList1"));
    baum_->setModel(modell_);
    baum_->setAlternatingRowColors(true);
    baum_->setSelectionMode(QAbstractItemView::SingleSelection);
    baum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baum_->setUniformRowHeights(true);
    baum_->setContextMenuPolicy(Qt::CustomContextMenu);
    // Routes Return/Enter, Delete and Insert on the tree through eventFilter before the view
    // handles them.
    baum_->installEventFilter(this);
    baum_->header()->setStretchLastSection(true);
    connect(baum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        // Skipped while baut_ is set, because Aktualisieren and Auswaehlen keep auswahlNr_ and
        // auswahlArt_ themselves.
        if (baut_) return;
        const auto k = modell_->KnotenVon(i);
        // The check against zeilen_ guards indexes that have no matching row.
        if (!k || *k >= zeilen_.size()) return;
        // Keeps the number and group rather than the row position, so a rebuild can find the same
        // entry even after rows shift.
        auswahlNr_ = zeilen_[*k].nr;
        auswahlArt_ = zeilen_[*k].art;
        ZustandAktualisieren();
    });
    connect(baum_, &QTreeView::doubleClicked, this, [this] { BearbeitenBtnClick(); });

    neu_ = StammKnopf("&Neu", "NeuBtn");
    bearbeiten_ = StammKnopf("B&earbeiten", "BearbeitenBtn");
    loeschen_ = StammKnopf("&Löschen", "LoeschenBtn");
    organisieren_ = StammKnopf("&Organisieren", "OrganisierenBtn");
    drucken_ = StammKnopf("Dr&ucken", "DruckBtn");
    nachOben_ = PfeilKnopf(Qt::UpArrow, "NachObenBtn");
    nachUnten_ = PfeilKnopf(Qt::DownArrow, "NachUntenBtn");
    connect(neu_, &QPushButton::clicked, this, &TKontoPlanDlg::EinfgBtnClick);
    connect(bearbeiten_, &QPushButton::clicked, this, &TKontoPlanDlg::BearbeitenBtnClick);
    connect(loeschen_, &QPushButton::clicked, this, &TKontoPlanDlg::LoeschenBtnClick);
    connect(drucken_, &QPushButton::clicked, this, &TKontoPlanDlg::DruckBtnClick);
    connect(nachOben_, &QToolButton::clicked, this, &TKontoPlanDlg::NachObenBtnClick);
    connect(nachUnten_, &QToolButton::clicked, this, &TKontoPlanDlg::NachUntenBtnClick);

    menue_ = new QMenu(this);
    // The context menu lambda addresses these actions by position, so Edit, New, Delete must stay
    // in this order.
    menue_->addAction(QStringLiteral("B&earbeiten"), this, &TKontoPlanDlg::BearbeitenBtnClick);
    menue_->addAction(QStringLiteral("&Neu"), this, &TKontoPlanDlg::EinfgBtnClick);
    menue_->addAction(QStringLiteral("&Löschen"), this, &TKontoPlanDlg::LoeschenBtnClick);
    menue_->addAction(QStringLiteral("&Organisieren"))->setEnabled(false);
    connect(baum_, &QTreeView::customContextMenuRequested, this, [this](const QPoint& p) {
        const QList<QAction*> a = menue_->actions();
        // Each action copies its button's enabled state at popup time, so the menu follows the
        // read-only and selection rules.
        a[0]->setEnabled(bearbeiten_->isEnabled());
        a[1]->setEnabled(neu_->isEnabled());
        a[2]->setEnabled(loeschen_->isEnabled());
        menue_->popup(baum_->viewport()->mapToGlobal(p));
    });

    fuss_ = new QLabel;
    fuss_->setObjectName(QStringLiteral("Fusszeile"));
    hinweis_ = new QLabel;
    hinweis_->setObjectName(QStringLiteral("Hinweis"));

    auto* knoepfe = new QVBoxLayout;
    for (QWidget* w : {static_cast<QWidget*>(neu_), static_cast<QWidget*>(bearbeiten_),
                       static_cast<QWidget*>(loeschen_), static_cast<QWidget*>(organisieren_)})
        knoepfe->addWidget(w);
    auto* pfeile = new QHBoxLayout;
    pfeile->addWidget(nachOben_);
    pfeile->addWidget(nachUnten_);
    knoepfe->addLayout(pfeile);
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);

    auto* oben = new QHBoxLayout;
    oben->addWidget(baum_, 1);
    oben->addLayout(knoepfe);
    auto* unten = new QHBoxLayout;
    unten->addWidget(fuss_, 1);
    unten->addWidget(hinweis_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);

    FarbenAnwenden(AktuellesFarbschema());
    // Fills the tree and selects the starting row, with auswahlNr_ at 0 and auswahlArt_ at 1,
    // before the column widths are set.
    Aktualisieren();
    baum_->setColumnWidth(0, 220);
    baum_->setColumnWidth(1, 80);
    baum_->setColumnWidth(2, 100);
    for (int i = 3; i < 6; ++i) baum_->setColumnWidth(i, 110);
}

TKontoPlanDlg::~TKontoPlanDlg() = default;

TEintragDatenDlg& TKontoPlanDlg::Eintragdialog() {
    // Created on first use, then reused for every New and Edit; owned by dialog_ and parented to
    // this window.
    if (!dialog_) dialog_ = std::make_unique<TEintragDatenDlg>(this);
    return *dialog_;
}

void TKontoPlanDlg::Aktualisieren() {
    zeilen_ = KontenplanZeilen(dm_);
    const QColor positiv = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv));
    const QColor negativ = QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ));
    std::vector<Baumknoten> knoten;
    knoten.reserve(zeilen_.size());
    for (const KontenplanZeile& z : zeilen_) {
        Baumknoten k;
        for (const std::string& s : z.spalten) k.spalten << Qs(s);
        k.eltern = z.eltern;
        k.nr = z.nr;
        // Level 0 rows, the group rows, are bold.
        k.fett = z.ebene == 0;
        // Reads spalten[2], so each row must have at least three columns; only a non-empty column
        // 2 is coloured, for example "-12,50" gets the negative colour and "12,50" the positive
        // one.
        if (!z.spalten[2].empty()) {
            k.farben.resize(3);
            k.farben[2] = z.spalten[2].starts_with('-') ? negativ : positiv;
        }
        knoten.push_back(std::move(k));
    }
    // Replacing the model and expanding it can emit currentChanged, and the handler would
    // otherwise overwrite the remembered selection.
    baut_ = true;
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    baut_ = false;
    Auswaehlen(auswahlNr_, auswahlArt_);
}

void TKontoPlanDlg::Auswaehlen(std::int32_t nr, std::int32_t art) {
    std::optional<std::size_t> zeile = KontenplanZeileVon(zeilen_, nr);
    // Fallback when nr has no row: the level 0 group row of art, with art 0 meaning 1. The loop
    // does not break, so the last match wins.
    if (!zeile)
        for (std::size_t i = 0; i < zeilen_.size(); ++i)
            if (zeilen_[i].ebene == 0 && zeilen_[i].art == (art ? art : 1)) zeile = i;
    if (zeile) {
        // After a fallback, auswahlNr_ holds the group row's number, not the number that was asked
        // for.
        auswahlNr_ = zeilen_[*zeile].nr;
        auswahlArt_ = zeilen_[*zeile].art;
        baut_ = true;
        baum_->setCurrentIndex(modell_->IndexVon(*zeile));
        baum_->scrollTo(modell_->IndexVon(*zeile));
        baut_ = false;
    }
    // Runs even when no row was found, so the buttons always match the current index.
    ZustandAktualisieren();
}

std::optional<std::size_t> TKontoPlanDlg::Auswahl() const { return modell_->KnotenVon(baum_->currentIndex()); }

void TKontoPlanDlg::ZustandAktualisieren() {
    const KontenplanZustand s = KontenplanZustandBerechnen(dm_, zeilen_, Auswahl());
    // Changing actions also need write access; Edit stays enabled, because the dialog itself
    // receives the read-only flag.
    const bool frei = !dm_.schreibgeschuetzt;
    neu_->setEnabled(s.neu && frei);
    bearbeiten_->setEnabled(s.bearbeiten);
    loeschen_->setEnabled(s.loeschen && frei);
    nachOben_->setEnabled(s.nachOben && frei);
    nachUnten_->setEnabled(s.nachUnten && frei);
    // The reorganisation window comes with a later version; its button waits for it.
    organisieren_->setEnabled(false);
    fuss_->setText(Qs(s.fusszeile.text));
    QFont f = fuss_->font();
    f.setBold(s.fusszeile.fett);
    fuss_->setFont(f);
    hinweis_->setText(Qs(s.hinweis));
}

void TKontoPlanDlg::Bearbeiten(std::optional<std::size_t> pos, const kontotyp& k) {
    TEintragDatenDlg& d = Eintragdialog();
    d.KontoFormular(KontoDialogFuer(dm_, k), KontoEingabeVon(dm_, k));
    d.SchreibschutzSetzen(dm_.schreibgeschuetzt);
    TGuiRueckfragen fragen(&d);
    // The callback captures the local fragen and d by reference, and KontoSpeichern saves when the
    // dialog checks its input. pos is an index into dm_.konten, or nothing for a new account.
    d.PruefungSetzen([&] { return KontoSpeichern(dm_, fragen, pos, k, d.KontoWerte()); });
    const bool ok = d.exec() == QDialog::Accepted;
    // Cleared before returning so the dialog keeps no callback that refers to the dead local
    // fragen.
    d.PruefungSetzen({});
    if (!ok) return;
    if (!pos && EintragAngelegt) EintragAngelegt();
    // Reselects the edited or created account by the number in k after the rebuild.
    auswahlNr_ = k.nr;
    Aktualisieren();
}

void TKontoPlanDlg::EinfgBtnClick() {
    const auto auswahl = Auswahl();
    if (!auswahl || !neu_->isEnabled()) return;
    // KontoNeu prepares the new record from the selected row; if it returns nothing, no dialog
    // opens.
    const auto k = KontoNeu(dm_, zeilen_, *auswahl);
    if (k) Bearbeiten(std::nullopt, *k);
}

void TKontoPlanDlg::BearbeitenBtnClick() {
    const auto auswahl = Auswahl();
    // Group rows have no account behind them and cannot be edited.
    if (!auswahl || *auswahl >= zeilen_.size() || zeilen_[*auswahl].ebene == 0) return;
    const std::int64_t pos = KontoIndex(dm_, zeilen_[*auswahl].nr);
    // KontoIndex gives a negative value when the number is not in dm_.konten.
    if (pos < 0) return;
    const kontotyp k = dm_.konten[static_cast<std::size_t>(pos)].daten;
    Bearbeiten(static_cast<std::size_t>(pos), k);
}

void TKontoPlanDlg::LoeschenBtnClick() {
    const auto auswahl = Auswahl();
    if (!auswahl || !loeschen_->isEnabled()) return;
    // A copy, not a reference, because zeilen_ is rebuilt during the deletion.
    const KontenplanZeile z = zeilen_[*auswahl];
    // The row's neighbour takes the selection: the next sibling, else the one before, else the parent.
    std::int32_t naechste = 0;
    // Scans forward through children and later siblings and stops at the first row of a higher
    // level. For example, with the selection at row 4 on level 1 and row 5 a sibling, naechste
    // becomes row 5's number.
    for (std::size_t i = *auswahl + 1; i < zeilen_.size() && zeilen_[i].ebene >= z.ebene; ++i)
        if (zeilen_[i].eltern == z.eltern) {
            naechste = zeilen_[i].nr;
            break;
        }
    if (!naechste)
        for (std::size_t i = *auswahl; i-- > 0;) {
            if (zeilen_[i].eltern == z.eltern || zeilen_[i].ebene < z.ebene) {
                naechste = zeilen_[i].nr;
                break;
            }
        }
    // Decided before deleting: the store's change notice rebuilds the rows at once.
    TGuiRueckfragen fragen(this);
    // Declined or refused: rows and selection stay as they are.
    if (!KontoLoeschen(dm_, fragen, z.nr)) return;
    auswahlNr_ = naechste;
    // Keeps the deleted row's group, so Auswaehlen can fall back to that group row when naechste
    // matches no row.
    auswahlArt_ = z.art;
    Aktualisieren();
}

void TKontoPlanDlg::NachObenBtnClick() {
    // The enabled check also covers direct calls, since the button state carries the read-only and
    // position rules.
    if (!nachOben_->isEnabled()) return;
    // true moves up. auswahlNr_ stays the same, so the selection follows the moved account after
    // the rebuild.
    if (KontoVerschieben(dm_, auswahlNr_, true)) Aktualisieren();
}

void TKontoPlanDlg::NachUntenBtnClick() {
    if (!nachUnten_->isEnabled()) return;
    if (KontoVerschieben(dm_, auswahlNr_, false)) Aktualisieren();
}

void TKontoPlanDlg::DruckBtnClick() {
    TKontenplanDruck bericht(dm_);
    DruckenAusFenster(this, bericht, QStringLiteral("Konten- und Rubriken"), dm_, kSlotKontenplan, ini_, [this] {
        // Marks the file as changed through datei_, skipped when Umgebung has not set one.
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

void TKontoPlanDlg::FarbenAnwenden(const Farbschema& s) {
    StammFarbenAnwenden(this, baum_, s, dm_);
    StatuszeileFaerben(fuss_, s);
}

void TKontoPlanDlg::keyPressEvent(QKeyEvent* e) {
    // Only closes when the widget is a top-level window; when embedded, the key goes to QWidget.
    if (e->key() == Qt::Key_Escape && isWindow()) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TKontoPlanDlg::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == baum_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            const auto a = Auswahl();
            // Return or Enter on an account row edits it; on a group row, or with no valid row, it
            // starts a new entry.
            if (a && *a < zeilen_.size() && zeilen_[*a].ebene > 0)
                BearbeitenBtnClick();
            else
                EinfgBtnClick();
            // Handled keys return true so the tree view does not also act on them.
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
    return QWidget::eventFilter(objekt, e);
}

} // namespace kontorix::gui
