/*
 * Holds two dialogs for reorganising one category (rubrik_) of the chart of accounts.
 * RubrikenOrganisierenDialog lists that category's bookings, narrowed by an account tree and a
 * period tree and sorted by a clickable column. It can move the marked bookings, or the whole
 * category, to a target that RubrikAuswahlDialog picks and checks. The chosen account, period and
 * sort order are kept in user-settings entry kSlotAnsicht, and the column widths in the ini
 * section "Organisieren". RubrikOrganisieren runs the dialog modally and reports whether the chart
 * itself changed.
 */
#include "gui/bookings/rubriken_organisieren.h"

#include "bookings/journal.h"
#include "bookings/zeitraeume.h"
#include "data/inidatei.h"
#include "gui/bookings/journalfenster.h"
#include "gui/bookings/journalmodell.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"
#include "masterdata/konten_und_rubriken.h"
#include "masterdata/rubrikenorganisation.h"

#include <QDialogButtonBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>
#include <tuple>

namespace kontorix::gui {

namespace {
// Ini section for the list's column widths.
constexpr const char* kAbschnitt = "Organisieren";
constexpr int kSlotAnsicht = 23; // the window's entry of the view settings
// The ini key of one column, for example "Spalte 3".
std::string Spaltenschluessel(int spalte) {
    return "Spalte " + std::to_string(spalte);
}
} // namespace

// ---- Target picker -------------------------------------------------------------------------------

RubrikAuswahlDialog::RubrikAuswahlDialog(const Datenspeicher& dm, const RubrikAuswahl& a, QWidget* parent)
    : QDialog(parent), dm_(dm), a_(std::make_unique<RubrikAuswahl>(a)) {
    // The constructor works on its own copy of the selection in a_. It shows the old place above a
    // tree of targets and keeps the OK button in step with the check of the current target.
    setObjectName(QStringLiteral("rubrikAuswahlDlg"));
    setWindowTitle(QStringLiteral("Zielrubrik auswählen"));
    auto* alt = new QLabel(Qs(RubrikAuswahlAlt(dm_, *a_)));
    modell_ = new TBaumModell({QString()}, this);
    baum_ = Auswahlbaum(modell_, "ZielBaum");
    std::vector<Baumknoten> knoten;
    std::optional<std::size_t> hauptrubrik;
    for (const RubrikAuswahlKnoten& k : RubrikAuswahlBaum(dm_, *a_)) {
        Baumknoten b;
        b.spalten << Qs(k.text);
        b.nr = k.nr;
        // Nodes of level 0 are roots shown in bold. Every level-1 node hangs under node 0, and a
        // level-2 node hangs under the last level-1 node seen. For [A(0), B(1), c(2), D(1), e(2)],
        // B and D go under A, c under B, and e under D.
        if (k.ebene == 1) b.eltern = 0;
        if (k.ebene == 2) b.eltern = hauptrubrik;
        if (k.ebene == 1) hauptrubrik = knoten.size();
        b.fett = k.ebene == 0;
        knoten.push_back(std::move(b));
    }
    modell_->Setzen(std::move(knoten));
    baum_->expandAll();
    hinweis_ = new QLabel;
    hinweis_->setObjectName(QStringLiteral("Hinweis"));
    hinweis_->setStyleSheet(QStringLiteral("color: red"));
    hinweis_->setWordWrap(true);
    auto* knoepfe = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
    ok_ = knoepfe->button(QDialogButtonBox::Ok);
    ok_->setText(QStringLiteral("&OK"));
    knoepfe->button(QDialogButtonBox::Cancel)->setText(QStringLiteral("Abbre&chen"));
    connect(knoepfe, &QDialogButtonBox::accepted, this, &RubrikAuswahlDialog::accept);
    connect(knoepfe, &QDialogButtonBox::rejected, this, &RubrikAuswahlDialog::reject);
    connect(baum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] { Gewaehlt(); });
    connect(baum_, &QTreeView::doubleClicked, this, [this] {
        if (ok_->isEnabled()) accept();
    });
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(alt);
    layout->addWidget(baum_, 1);
    layout->addWidget(hinweis_);
    layout->addWidget(knoepfe);
    resize(420, 460);
    // Selects the node numbered 0, if there is one. Gewaehlt runs in either case, so OK and the
    // hint match the starting selection.
    ZielWaehlen(0);
}

RubrikAuswahlDialog::~RubrikAuswahlDialog() = default;

// Selects the first node with this number; an unknown number leaves the selection as it was. The
// check runs again either way.
void RubrikAuswahlDialog::ZielWaehlen(std::int32_t nr) {
    for (std::size_t i = 0; i < modell_->Anzahl(); ++i)
        if (modell_->Knoten(i).nr == nr) {
            baum_->setCurrentIndex(modell_->IndexVon(i));
            break;
        }
    Gewaehlt();
}

std::int32_t RubrikAuswahlDialog::Ziel() const {
    const auto k = modell_->KnotenVon(baum_->currentIndex());
    // With no current node, the target is 0.
    return k ? modell_->Knoten(*k).nr : 0;
}

void RubrikAuswahlDialog::Gewaehlt() {
    // RubrikZielPruefen decides whether OK is enabled and which hint is shown in red.
    const RubrikZielPruefung p = RubrikZielPruefen(dm_, *a_, Ziel());
    ok_->setEnabled(p.ok);
    hinweis_->setText(Qs(p.hinweis));
}

void RubrikAuswahlDialog::accept() {
    // Double-click and the OK button both end here. The dialog only closes when the target is
    // allowed and RubrikZielBestaetigen returns true after asking its questions.
    if (!ok_->isEnabled()) return;
    TGuiRueckfragen fragen(this);
    if (RubrikZielBestaetigen(dm_, fragen, *a_, Ziel())) QDialog::accept();
}

// ---- The window ------------------------------------------------------------------------------------

struct RubrikenOrganisierenDialog::Baeume {
    // konto and zeitraum are indices into konten and zeitraeume.liste, not account numbers.
    std::vector<Auswahlknoten> konten;
    Zeitraumauswahl zeitraeume;
    std::size_t konto = 0, zeitraum = 0;
};

RubrikenOrganisierenDialog::RubrikenOrganisierenDialog(Datenspeicher& dm, std::int32_t rubrik, IniDatei* ini,
                                                       QWidget* parent)
    : QDialog(parent), dm_(dm), rubrik_(rubrik), ini_(ini), b_(std::make_unique<Baeume>()) {
    setObjectName(QStringLiteral("rubrikOrganisationDlg"));
    setWindowTitle(QStringLiteral("Kontenplan organisieren"));

    kontenModell_ = new TBaumModell({QString()}, this);
    zeitraumModell_ = new TBaumModell({QString()}, this);
    konten_ = Auswahlbaum(kontenModell_, "KontenListe");
    zeitraum_ = Auswahlbaum(zeitraumModell_, "ZeitraumListe");
    auto* oben = new QHBoxLayout;
    for (auto [baum, text] : {std::pair{konten_, "K&onten"}, std::pair{zeitraum_, "&Zeitraum"}}) {
        auto* spalte = new QVBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(text));
        label->setBuddy(baum);
        spalte->addWidget(label);
        spalte->addWidget(baum);
        oben->addLayout(spalte, 1);
        connect(baum->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            // While baut_ is set, the trees and the list are being filled in code. Selection
            // changes then must not rebuild the list, and must not replace the indices being
            // restored.
            if (baut_) return;
            if (auto k = kontenModell_->KnotenVon(konten_->currentIndex())) b_->konto = *k;
            if (auto k = zeitraumModell_->KnotenVon(zeitraum_->currentIndex())) b_->zeitraum = *k;
            ListeNeuAufbauen();
        });
    }

    name_ = new QLabel;
    name_->setStyleSheet(QStringLiteral("color: red; font-weight: bold"));
    pfad_ = new QLabel;
    pfad_->setObjectName(QStringLiteral("PfadLabel"));
    auto* erklaerung = new QLabel(QStringLiteral("Mit diesem Dialog können Sie Buchungen von einer Rubrik "
                                                 "auf eine andere Rubrik oder die gesamte Rubrik im "
                                                 "Kontenplan verschieben."));
    erklaerung->setWordWrap(true);
    beenden_ = StammKnopf("&Beenden", "BeendenBtn");
    rubrikVerschieben_ = StammKnopf("&Rubrik verschieben", "RubrikVerschiebenBtn");
    buchungVerschieben_ = StammKnopf("Buchung &verschieben", "BuchungVerschiebenBtn");
    alleMarkieren_ = StammKnopf("&Alle markieren", "AlleMarkierenBtn");
    // With auto-default off, none of these buttons becomes the default button that Enter would
    // press.
    for (QPushButton* k : {beenden_, rubrikVerschieben_, buchungVerschieben_, alleMarkieren_})
        k->setAutoDefault(false);
    connect(beenden_, &QPushButton::clicked, this, &RubrikenOrganisierenDialog::accept);
    connect(rubrikVerschieben_, &QPushButton::clicked, this,
            &RubrikenOrganisierenDialog::RubrikVerschiebenClick);
    connect(buchungVerschieben_, &QPushButton::clicked, this,
            &RubrikenOrganisierenDialog::BuchungVerschiebenClick);
    connect(alleMarkieren_, &QPushButton::clicked, this, &RubrikenOrganisierenDialog::AlleMarkierenClick);
    auto* rechts = new QVBoxLayout;
    rechts->addWidget(new QLabel(QStringLiteral("Ausgewählte Rubrik:")));
    rechts->addWidget(name_);
    rechts->addWidget(pfad_);
    rechts->addWidget(erklaerung);
    auto* knoepfe = new QGridLayout;
    knoepfe->addWidget(rubrikVerschieben_, 0, 0);
    knoepfe->addWidget(buchungVerschieben_, 0, 1);
    knoepfe->addWidget(alleMarkieren_, 1, 1);
    knoepfe->addWidget(beenden_, 1, 0);
    rechts->addLayout(knoepfe);
    rechts->addStretch();
    oben->addLayout(rechts, 2);

    modell_ = new TJournalModell(dm_, this);
    liste_ = Buchungsliste(modell_, QAbstractItemView::ExtendedSelection, " 99.99.9999   ");
    liste_->setContextMenuPolicy(Qt::CustomContextMenu);
    connect(liste_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &RubrikenOrganisierenDialog::SpaltenkopfClick);
    connect(liste_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { MarkiertZeigen(); });
    connect(liste_, &QTableView::doubleClicked, this, &RubrikenOrganisierenDialog::BuchungVerschiebenClick);
    auto* menue = new QMenu(this);
    menue->addAction(QStringLiteral("&Verschieben"), this,
                     &RubrikenOrganisierenDialog::BuchungVerschiebenClick);
    // The menu's single action follows the state of the "Buchung verschieben" button each time the
    // menu opens.
    connect(liste_, &QTableView::customContextMenuRequested, this, [this, menue](const QPoint& p) {
        menue->actions().constFirst()->setEnabled(buchungVerschieben_->isEnabled());
        menue->popup(liste_->viewport()->mapToGlobal(p));
    });
    // A column without a stored width keeps its current width.
    if (ini_)
        for (int i = 0; i < kJournalSpalten; ++i)
            liste_->setColumnWidth(i,
                                   ini_->LeseGanz(kAbschnitt, Spaltenschluessel(i), liste_->columnWidth(i)));
    // The columns from kSpNetto to kSpSatz are only shown when VAT is active; the cost-centre
    // column is shown only when cost centres exist.
    for (int i = kSpNetto; i <= kSpSatz; ++i)
        liste_->setColumnHidden(i, !dm_.stammdaten.mwstaktiv);
    liste_->setColumnHidden(kSpKostenstelle, dm_.kostenstellen.Leer());

    markiert_ = new QLabel;
    markiert_->setObjectName(QStringLiteral("Markiert"));
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(markiert_, 1);
    fuss->addWidget(new QLabel(QStringLiteral("Markieren mehrerer Einträge mit der Strg-Taste möglich. ")));

    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben);
    layout->addWidget(liste_, 1);
    layout->addLayout(fuss);
    resize(980, 640);

    // The stored sort order is only read when the user settings have an entry kSlotAnsicht. The
    // column is clamped into range, and any nonzero zahl[2] means descending.
    if (dm_.nutzereinstellungen.Anzahl() > kSlotAnsicht) {
        const nutzereinstellungentyp& a = dm_.nutzereinstellungen[kSlotAnsicht].daten;
        sortSpalte_ = std::clamp(a.zahl[1], 0, kJournalSpalten - 1);
        absteigend_ = a.zahl[2] != 0;
    }
    name_->setText(Qs(KontoName(dm_, rubrik_)));
    PfadZeigen();
    // The trees must be built before the list, because ListeNeuAufbauen reads the indices that
    // BaeumeAufbauen restores.
    BaeumeAufbauen();
    ListeNeuAufbauen();
    // The callback is true only for columns that have a positive width stored in the ini section.
    SpaltenNachInhalt(liste_, [this](int spalte) {
        return ini_ && ini_->LeseGanz(kAbschnitt, Spaltenschluessel(spalte), -1) > 0;
    });
}

RubrikenOrganisierenDialog::~RubrikenOrganisierenDialog() = default;

void RubrikenOrganisierenDialog::PfadZeigen() {
    // Shows the category's path together with its group, for its kind of account.
    pfad_->setText(Qs(KontoPfadMitGruppe(dm_, rubrik_, KontoArt(dm_, rubrik_))));
}

void RubrikenOrganisierenDialog::BaeumeAufbauen() {
    const nutzereinstellungentyp* a = dm_.nutzereinstellungen.Anzahl() > kSlotAnsicht
                                          ? &dm_.nutzereinstellungen[kSlotAnsicht].daten
                                          : nullptr;
    b_->konten = JournalKontenbaum(dm_);
    b_->zeitraeume = JournalZeitraeume(dm_);
    // The account is found again by the number stored in auswahl1, and the period by its stored
    // name in auswahltext. When there are no settings, 0 and an empty name are used.
    b_->konto = KnotenSuchen(b_->konten, a ? a->auswahl1 : 0);
    b_->zeitraum = ZeitraumWiederfinden(b_->zeitraeume.liste, a ? a->auswahltext : std::string());
    std::vector<Auswahlknoten> zeitraum;
    for (std::size_t i = 0; i < b_->zeitraeume.liste.size(); ++i)
        zeitraum.push_back(
            {b_->zeitraeume.liste[i].bezeichnung, static_cast<std::int32_t>(i), b_->zeitraeume.eltern[i]});
    baut_ = true;
    kontenModell_->Setzen(Auswahlbaumknoten(b_->konten));
    zeitraumModell_->Setzen(Auswahlbaumknoten(zeitraum));
    for (auto [baum, modell, knoten] : {std::tuple{konten_, kontenModell_, b_->konto},
                                        std::tuple{zeitraum_, zeitraumModell_, b_->zeitraum}}) {
        // An empty tree gets no current node, and its index stays as restored.
        if (modell->Anzahl() == 0) continue;
        baum->expandToDepth(0);
        baum->setCurrentIndex(modell->IndexVon(knoten));
    }
    baut_ = false;
}

void RubrikenOrganisierenDialog::ListeNeuAufbauen() {
    // With either tree empty, konto or zeitraum would not point at an entry, so the list is left
    // as it is.
    if (b_->zeitraeume.liste.empty() || b_->konten.empty()) return;
    const int vorher = liste_->currentIndex().isValid() ? liste_->currentIndex().row() : 0;
    markiert_->setText(QStringLiteral("Berechnung läuft..."));
    // repaint draws the text at once, because the query below runs before control returns to the
    // event loop.
    markiert_->repaint();
    const abfragetyp abfrage =
        JournalAbfrage(b_->konten[b_->konto].nr, rubrik_, b_->zeitraeume.liste[b_->zeitraum]);
    std::vector<std::uint32_t> zeilen = JournalZeilen(dm_, abfrage);
    JournalSortieren(dm_, JournalFormatVon(dm_), zeilen, sortSpalte_, absteigend_);
    const int anzahl = static_cast<int>(zeilen.size());
    // Guarded like BaeumeAufbauen while the model is reset and the sort arrow is set.
    baut_ = true;
    modell_->Setzen(std::move(zeilen));
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    // The previous position again; the first row when the list got shorter.
    if (anzahl > 0) liste_->selectRow(vorher < anzahl ? vorher : 0);
    // Also needed when the list is empty, because then no row is selected that would trigger it.
    MarkiertZeigen();
}

void RubrikenOrganisierenDialog::MarkiertZeigen() {
    const auto markiert = static_cast<std::size_t>(liste_->selectionModel()->selectedRows().size());
    const auto zeilen = static_cast<std::size_t>(modell_->rowCount());
    markiert_->setText(Qs(MarkiertText(markiert, zeilen)));
    // Moving bookings needs at least one marked row; both moves need a file that is not read-only.
    // "Alle markieren" needs at least one row.
    buchungVerschieben_->setEnabled(markiert > 0 && !dm_.schreibgeschuetzt);
    rubrikVerschieben_->setEnabled(!dm_.schreibgeschuetzt);
    alleMarkieren_->setEnabled(zeilen > 0);
}

void RubrikenOrganisierenDialog::SpaltenkopfClick(int spalte) {
    if (spalte < 0 || spalte >= kJournalSpalten) return;
    // Clicking the current sort column again reverses its order, while a new column starts
    // ascending. Sorted by column 2 ascending, a click on 2 gives descending, and then a click on
    // 4 gives column 4 ascending.
    absteigend_ = spalte == sortSpalte_ ? !absteigend_ : false;
    sortSpalte_ = spalte;
    ListeNeuAufbauen();
}

void RubrikenOrganisierenDialog::AlleMarkierenClick() {
    liste_->selectAll();
}

// Clears the selection and marks the rows of the given booking numbers. Numbers that are not in
// the list are skipped.
void RubrikenOrganisierenDialog::Markieren(std::initializer_list<std::int32_t> nrn) {
    liste_->clearSelection();
    for (std::int32_t nr : nrn)
        if (auto z = modell_->ZeileVon(nr))
            liste_->selectionModel()->select(modell_->index(*z, 0),
                                             QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

void RubrikenOrganisierenDialog::KontoWaehlen(std::int32_t nr) {
    // Setting the current node fires the tree handler, which stores the index and rebuilds the
    // list.
    konten_->setCurrentIndex(kontenModell_->IndexVon(KnotenSuchen(b_->konten, nr)));
}

void RubrikenOrganisierenDialog::ZeitraumWaehlen(const QString& bezeichnung) {
    zeitraum_->setCurrentIndex(
        zeitraumModell_->IndexVon(ZeitraumWiederfinden(b_->zeitraeume.liste, Std(bezeichnung))));
}

void RubrikenOrganisierenDialog::BuchungVerschiebenClick() {
    // Also reached by double-click and the context menu, so the button's state is checked here.
    if (!buchungVerschieben_->isEnabled()) return;
    std::vector<std::int32_t> nrn;
    for (const QModelIndex& i : liste_->selectionModel()->selectedRows())
        nrn.push_back(modell_->NrVon(i.row()));
    const RubrikAuswahl a = RubrikAuswahlFuer(dm_, rubrik_, Organisationsmodus::BuchungenVerschieben);
    RubrikAuswahlDialog d(dm_, a, this);
    // On cancel, nothing is moved.
    if (Dialoge().Ausfuehren(d) != QDialog::Accepted) return;
    BuchungenVerschieben(dm_, a, nrn, d.Ziel());
    ListeNeuAufbauen();
}

void RubrikenOrganisierenDialog::RubrikVerschiebenClick() {
    if (!rubrikVerschieben_->isEnabled()) return;
    const RubrikAuswahl a = RubrikAuswahlFuer(dm_, rubrik_, Organisationsmodus::RubrikVerschieben);
    RubrikAuswahlDialog d(dm_, a, this);
    if (Dialoge().Ausfuehren(d) != QDialog::Accepted) return;
    const std::int32_t ziel = d.Ziel();
    // Only a successful move counts as a change of the chart and updates the path.
    if (!RubrikVerschieben(dm_, a, ziel)) return;
    kontenplanGeaendert_ = true;
    pfad_->setText(Qs(RubrikNeuerPfad(dm_, a, ziel)));
    ListeNeuAufbauen();
}

void RubrikenOrganisierenDialog::done(int r) {
    // Saves the view only when the settings entry exists and both trees have entries. It writes,
    // and reports a change, only when the account, period, column or direction differs from what
    // is stored.
    if (dm_.nutzereinstellungen.Anzahl() > kSlotAnsicht && !b_->konten.empty() &&
        !b_->zeitraeume.liste.empty()) {
        const nutzereinstellungentyp& alt = dm_.nutzereinstellungen[kSlotAnsicht].daten;
        const std::int32_t konto = b_->konten[b_->konto].nr;
        const std::string& zeitraum = b_->zeitraeume.liste[b_->zeitraum].bezeichnung;
        if (alt.auswahl1 != konto || alt.auswahltext != zeitraum || alt.zahl[1] != sortSpalte_ ||
            alt.zahl[2] != (absteigend_ ? 1 : 0)) {
            nutzereinstellungentyp& a = dm_.nutzereinstellungen.Bearbeiten(kSlotAnsicht).daten;
            a.auswahl1 = konto;
            a.auswahltext = zeitraum;
            a.zahl[1] = sortSpalte_;
            a.zahl[2] = absteigend_ ? 1 : 0;
            dm_.NebenaenderungMelden();
        }
    }
    if (ini_)
        for (int i = 0; i < kJournalSpalten; ++i)
            if (!liste_->isColumnHidden(i))
                ini_->SchreibeGanz(kAbschnitt, Spaltenschluessel(i), liste_->columnWidth(i));
    QDialog::done(r);
}

bool RubrikOrganisieren(Datenspeicher& dm, std::int32_t rubrik, IniDatei* ini, QWidget* parent) {
    RubrikenOrganisierenDialog d(dm, rubrik, ini, parent);
    // The dialog's result is not used; only whether a category was moved is returned.
    Dialoge().Ausfuehren(d);
    return d.KontenplanGeaendert();
}

} // namespace kontorix::gui
