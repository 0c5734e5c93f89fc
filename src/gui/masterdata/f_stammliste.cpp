/*
 * Runs three master lists in one widget, chosen by liste_: cost centres, VAT rates and text
 * blocks. ArtVon supplies the texts, and Anzahl and the switches pick the matching DatModul
 * collection. The model holds a root node at position 0 and one child per entry, so list position
 * p sits at node p+1, while auswahl_ stores p, or nothing for the root. Aktualisieren rebuilds the
 * nodes, Auswaehlen clamps and reselects, and ZustandAktualisieren sets the buttons from
 * StammlistenZustandBerechnen. Bearbeiten drives the shared entry dialog for new and existing
 * entries; saving happens inside its check callback.
 */
#include "gui/masterdata/f_stammliste.h"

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

namespace {

// Per-list texts: window title, root label, the two column headers, and whether printing is
// offered.
struct Listenart {
    const char* titel;
    const char* wurzel;
    const char* spalte1;
    const char* spalte2;
    bool drucken;
};

Listenart ArtVon(Stammliste l) {
    switch (l) {
    case Stammliste::Kostenstellen: return {"Kostenstelle bearbeiten", "Kostenstelle", "Text", "Abkürzung", true};
    case Stammliste::Mwstsaetze: return {"MWST-Sätze", "Mehrwertsteuersatz", "Beschreibung", "Prozent (%)", false};
    // Falls through to the return after the switch, which also serves any value outside the three
    // cases.
    case Stammliste::Textbausteine: break;
    }
    return {"Textbausteine bearbeiten", "Textbaustein", "Text", "Abkürzung", true};
}

} // namespace

TStammlisteDlg::TStammlisteDlg(DatModul& dm, Stammliste liste, QWidget* parent)
    : QWidget(parent), dm_(dm), liste_(liste) {
    const Listenart art = ArtVon(liste);
    setObjectName(QStringLiteral("StammlisteDlg"));
    setWindowTitle(QString::fromUtf8(art.titel));

    modell_ = new TBaumModell({QString::fromUtf8(art.spalte1), QString::fromUtf8(art.spalte2)}, this);
    // Only the VAT list right-aligns its second column, the rate.
    if (liste == Stammliste::Mwstsaetze) modell_->RechtsbuendigSetzen({1});
    baum_ = new QTreeView;
    baum_->setObjectName(QStringLiteral("Liste"));
    baum_->setModel(modell_);
    baum_->setAlternatingRowColors(true);
    baum_->setSelectionMode(QAbstractItemView::SingleSelection);
    baum_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    baum_->setUniformRowHeights(true);
    baum_->setContextMenuPolicy(Qt::CustomContextMenu);
    baum_->installEventFilter(this);
    baum_->header()->setStretchLastSection(true);
    baum_->setColumnWidth(0, 300);
    connect(baum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this](const QModelIndex& i) {
        if (baut_) return;
        const auto k = modell_->KnotenVon(i);
        // Node 0 is the root and gives nothing; node k gives entry k-1, for example node 3 gives
        // position 2.
        auswahl_ = k && *k > 0 ? std::optional<std::size_t>(*k - 1) : std::nullopt;
        ZustandAktualisieren();
    });
    connect(baum_, &QTreeView::doubleClicked, this, [this] {
        // A double click on the root starts a new entry; on an entry it edits it.
        if (Auswahl())
            BearbeitenBtnClick();
        else
            EinfgBtnClick();
    });

    neu_ = StammKnopf("&Neu", "NeuBtn");
    bearbeiten_ = StammKnopf("B&earbeiten", "BearbeitenBtn");
    loeschen_ = StammKnopf("&Löschen", "LoeschenBtn");
    drucken_ = StammKnopf("Dr&ucken", "DruckBtn");
    drucken_->setVisible(art.drucken);
    nachOben_ = PfeilKnopf(Qt::UpArrow, "NachObenBtn");
    nachUnten_ = PfeilKnopf(Qt::DownArrow, "NachUntenBtn");
    connect(neu_, &QPushButton::clicked, this, &TStammlisteDlg::EinfgBtnClick);
    connect(bearbeiten_, &QPushButton::clicked, this, &TStammlisteDlg::BearbeitenBtnClick);
    connect(loeschen_, &QPushButton::clicked, this, &TStammlisteDlg::LoeschenBtnClick);
    connect(drucken_, &QPushButton::clicked, this, &TStammlisteDlg::DruckBtnClick);
    connect(nachOben_, &QToolButton::clicked, this, &TStammlisteDlg::NachObenBtnClick);
    connect(nachUnten_, &QToolButton::clicked, this, &TStammlisteDlg::NachUntenBtnClick);

    menue_ = new QMenu(this);
    // The context menu lambda sets actions 0 to 2 by position, so New, Edit, Delete must stay
    // first; an optional Print comes fourth.
    menue_->addAction(QStringLiteral("&Neu"), this, &TStammlisteDlg::EinfgBtnClick);
    menue_->addAction(QStringLiteral("B&earbeiten"), this, &TStammlisteDlg::BearbeitenBtnClick);
    menue_->addAction(QStringLiteral("&Löschen"), this, &TStammlisteDlg::LoeschenBtnClick);
    if (art.drucken) menue_->addAction(QStringLiteral("Dr&ucken"), this, &TStammlisteDlg::DruckBtnClick);
    connect(baum_, &QTreeView::customContextMenuRequested, this, [this](const QPoint& p) {
        const QList<QAction*> a = menue_->actions();
        a[0]->setEnabled(neu_->isEnabled());
        a[1]->setEnabled(bearbeiten_->isEnabled());
        a[2]->setEnabled(loeschen_->isEnabled());
        menue_->popup(baum_->viewport()->mapToGlobal(p));
    });

    fuss_ = new QLabel;
    fuss_->setObjectName(QStringLiteral("Fusszeile"));
    grenze_ = new QLabel;
    grenze_->setObjectName(QStringLiteral("Grenze"));

    auto* knoepfe = new QVBoxLayout;
    knoepfe->addWidget(neu_);
    knoepfe->addWidget(bearbeiten_);
    knoepfe->addWidget(loeschen_);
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
    unten->addWidget(grenze_);
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben, 1);
    layout->addLayout(unten);

    FarbenAnwenden(AktuellesFarbschema());
    // With auswahl_ still empty, Aktualisieren ends with the root selected.
    Aktualisieren();
}

TStammlisteDlg::~TStammlisteDlg() = default;

TEintragDatenDlg& TStammlisteDlg::Eintragdialog() {
    if (!dialog_) dialog_ = std::make_unique<TEintragDatenDlg>(this);
    return *dialog_;
}

std::size_t TStammlisteDlg::Anzahl() const {
    switch (liste_) {
    case Stammliste::Kostenstellen: return dm_.kostenstellen.Anzahl();
    case Stammliste::Mwstsaetze: return dm_.mwstsaetze.Anzahl();
    // Falls through to the text-block count after the switch.
    case Stammliste::Textbausteine: break;
    }
    return dm_.textbausteine.Anzahl();
}

void TStammlisteDlg::Aktualisieren() {
    std::vector<Baumknoten> knoten;
    knoten.reserve(Anzahl() + 1);
    Baumknoten wurzel;
    // The root's second column is an empty string, so every node has two columns.
    wurzel.spalten << QString::fromUtf8(ArtVon(liste_).wurzel) << QString();
    wurzel.fett = true;
    knoten.push_back(std::move(wurzel));
    auto eintrag = [&](const std::string& a, const std::string& b, std::int32_t nr) {
        Baumknoten k;
        k.spalten << Qs(a) << Qs(b);
        // Parent 0 is the root node's position.
        k.eltern = 0;
        k.nr = nr;
        knoten.push_back(std::move(k));
    };
    switch (liste_) {
    case Stammliste::Kostenstellen:
        for (const TKStelleObject& k : dm_.kostenstellen) eintrag(k.daten.name, k.daten.abkuerzung, k.daten.nr);
        break;
    case Stammliste::Mwstsaetze:
        for (const TMWSTObject& m : dm_.mwstsaetze) eintrag(m.daten.bezeichnung, m.daten.satz, m.daten.nr);
        break;
    case Stammliste::Textbausteine:
        for (const TTBSObject& t : dm_.textbausteine) eintrag(t.daten.text, t.daten.kuerzel, t.daten.nr);
        break;
    }
    // Suppresses the currentChanged handler while the model is replaced; auswahl_ keeps the old
    // position.
    baut_ = true;
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    baut_ = false;
    // Reselects the old position; Auswaehlen clamps it if the list shrank.
    Auswaehlen(auswahl_);
}

void TStammlisteDlg::Auswaehlen(std::optional<std::size_t> pos) {
    // A position past the end moves to the last entry, and an empty list selects the root. For
    // example, position 4 in a list now holding 4 entries becomes 3.
    if (pos && *pos >= Anzahl()) pos = Anzahl() > 0 ? std::optional<std::size_t>(Anzahl() - 1) : std::nullopt;
    auswahl_ = pos;
    // The +1 skips the root node.
    const QModelIndex i = modell_->IndexVon(pos ? *pos + 1 : 0);
    // auswahl_ is already set, so the handler is kept out while the index changes.
    baut_ = true;
    baum_->setCurrentIndex(i);
    baum_->scrollTo(i);
    baut_ = false;
    ZustandAktualisieren();
}

std::optional<std::size_t> TStammlisteDlg::Auswahl() const { return auswahl_; }

void TStammlisteDlg::ZustandAktualisieren() {
    const StammlistenZustand s = StammlistenZustandBerechnen(dm_, liste_, auswahl_);
    // Changing actions need write access; Edit stays enabled, because the dialog receives the
    // read-only flag.
    const bool frei = !dm_.schreibgeschuetzt;
    neu_->setEnabled(s.neu && frei);
    bearbeiten_->setEnabled(s.bearbeiten);
    loeschen_->setEnabled(s.loeschen && frei);
    nachOben_->setEnabled(s.nachOben && frei);
    nachUnten_->setEnabled(s.nachUnten && frei);
    fuss_->setText(Qs(s.fusszeile.text));
    QFont f = fuss_->font();
    f.setBold(s.fusszeile.fett);
    fuss_->setFont(f);
    grenze_->setText(Qs(s.grenzmeldung));
}

bool TStammlisteDlg::Bearbeiten(std::optional<std::size_t> pos) {
    TEintragDatenDlg& d = Eintragdialog();
    TGuiRueckfragen fragen(&d);
    const EintragDialog art = EintragDialogFuer(dm_, liste_, pos);
    // The new record waits outside the list until the dialog is confirmed.
    std::optional<kstelletyp> kstelle;
    std::optional<mwsttyp> mwst;
    std::optional<tbstyp> tb;
    switch (liste_) {
    case Stammliste::Kostenstellen: {
        // Existing entries start from a copy of the stored record, new ones from KostenstelleNeu.
        // Nothing from it means no dialog opens and nothing is rebuilt.
        kstelle = pos ? dm_.kostenstellen[*pos].daten : KostenstelleNeu(dm_);
        if (!kstelle) return false;
        d.ListenFormular(art, Qs(kstelle->name), Qs(kstelle->abkuerzung), kstelle->aktiv);
        // The callback captures pos, the prepared record, fragen and d by reference; all live
        // until the callback is cleared after exec.
        d.PruefungSetzen([&] {
            const KostenstelleEingabe e{Std(d.Name()), Std(d.Abkuerzung())};
            // Changes the entry at pos, or appends the prepared record with the input.
            return pos ? KostenstelleAendern(dm_, fragen, *pos, e) : KostenstelleAnfuegen(dm_, fragen, *kstelle, e);
        });
        break;
    }
    case Stammliste::Mwstsaetze: {
        mwst = pos ? dm_.mwstsaetze[*pos].daten : MwstSatzNeu(dm_);
        if (!mwst) return false;
        d.ListenFormular(art, Qs(mwst->bezeichnung), Qs(mwst->satz), mwst->aktiv);
        d.PruefungSetzen([&] {
            const MwstEingabe e{Std(d.Name()), Std(d.Satz())};
            return pos ? MwstSatzAendern(dm_, fragen, *pos, e) : MwstSatzAnfuegen(dm_, fragen, *mwst, e);
        });
        break;
    }
    case Stammliste::Textbausteine: {
        tb = pos ? dm_.textbausteine[*pos].daten : TextbausteinNeu(dm_);
        if (!tb) return false;
        d.ListenFormular(art, Qs(tb->text), Qs(tb->kuerzel), tb->aktiv);
        d.PruefungSetzen([&] {
            const TextbausteinEingabe e{Std(d.Name()), Std(d.Abkuerzung()), d.Aktiv()};
            return pos ? TextbausteinAendern(dm_, fragen, *pos, e) : TextbausteinAnfuegen(dm_, fragen, *tb, e);
        });
        break;
    }
    }
    d.SchreibschutzSetzen(dm_.schreibgeschuetzt);
    const bool ok = d.exec() == QDialog::Accepted;
    // Cleared so the dialog keeps no callback that refers to this call's locals.
    d.PruefungSetzen({});
    // A new entry is selected as the last one. For example, a list that had 3 entries selects
    // position 3 after OK.
    if (ok) auswahl_ = pos ? *pos : Anzahl() - 1;
    // Also rebuilds after Cancel, keeping the previous selection.
    Aktualisieren();
    return ok;
}

void TStammlisteDlg::EinfgBtnClick() {
    if (neu_->isEnabled()) Bearbeiten(std::nullopt);
}

void TStammlisteDlg::BearbeitenBtnClick() {
    // Only entries inside the list are edited; the root gives nothing here.
    if (auswahl_ && *auswahl_ < Anzahl()) Bearbeiten(auswahl_);
}

void TStammlisteDlg::LoeschenBtnClick() {
    if (!auswahl_ || !loeschen_->isEnabled()) return;
    TGuiRueckfragen fragen(this);
    // The rebuild clamps the old position: deleting the last entry selects the new last one, and
    // deleting any other selects the entry that moved into its place.
    if (StammeintragLoeschen(dm_, fragen, liste_, *auswahl_)) Aktualisieren();
}

void TStammlisteDlg::NachObenBtnClick() {
    if (!auswahl_ || !nachOben_->isEnabled()) return;
    const std::size_t pos = *auswahl_;
    if (StammeintragVerschieben(dm_, liste_, pos, true)) {
        // The selection follows the moved entry to its new position.
        auswahl_ = pos - 1;
        Aktualisieren();
    }
}

void TStammlisteDlg::NachUntenBtnClick() {
    if (!auswahl_ || !nachUnten_->isEnabled()) return;
    const std::size_t pos = *auswahl_;
    if (StammeintragVerschieben(dm_, liste_, pos, false)) {
        auswahl_ = pos + 1;
        Aktualisieren();
    }
}

void TStammlisteDlg::DruckBtnClick() {
    // VAT rates have no print report.
    if (liste_ == Stammliste::Mwstsaetze) return;
    TListenDruck bericht(dm_, liste_);
    const QString name = liste_ == Stammliste::Kostenstellen ? QStringLiteral("Kostenstellen")
                                                             : QStringLiteral("Textbausteine");
    // The print slot comes from the report. The callback marks the file as changed through datei_
    // when Umgebung set one.
    DruckenAusFenster(this, bericht, name, dm_, bericht.Slot(), ini_, [this] {
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

void TStammlisteDlg::FarbenAnwenden(const Farbschema& s) {
    StammFarbenAnwenden(this, baum_, s, dm_);
    StatuszeileFaerben(fuss_, s);
}

void TStammlisteDlg::keyPressEvent(QKeyEvent* e) {
    // Only closes when the widget is a top-level window.
    if (e->key() == Qt::Key_Escape && isWindow()) {
        close();
        return;
    }
    QWidget::keyPressEvent(e);
}

bool TStammlisteDlg::eventFilter(QObject* objekt, QEvent* e) {
    if (objekt == baum_ && e->type() == QEvent::KeyPress) {
        const int taste = static_cast<QKeyEvent*>(e)->key();
        if (taste == Qt::Key_Return || taste == Qt::Key_Enter) {
            // Return or Enter on the root starts a new entry; on an entry it edits, and
            // BearbeitenBtnClick checks the range.
            if (auswahl_)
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
