/*
 * Shows the stored filters and the ad-hoc search entry in a tree above the journal's booking list,
 * and rebuilds that list from whichever entry is selected. filterNr_ runs parallel to the tree's
 * nodes, with node 0 always the search entry, so every selection is turned back into a filter
 * number through it. Selecting an entry saves the view settings first and then rebuilds the list,
 * and the base class builds the query through AbfrageBilden. Each command that changes the filters
 * rebuilds the tree before the list, so that the list reads the new selection.
 */
#include "gui/bookings/suchfenster.h"

#include "bookings/filterdaten.h"
#include "bookings/journal.h"
#include "data/inidatei.h"
#include "gui/bookings/filterdialog.h"
#include "gui/bookings/filterfenster.h"
#include "gui/bookings/journalmodell.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/shell/design.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/texte.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {

namespace {
constexpr const char* kAbschnitt = "Suche";
constexpr int kSlotAnsicht = 4; // the search window's entry of the view settings
} // namespace

SuchFenster::SuchFenster(Datenspeicher& dm, QWidget* parent)
    // true: new bookings start with the last date and text and may be repeated, as in the journal
    : TJournalFenster(dm, kAbschnitt, kSlotAnsicht, QAbstractItemView::SingleSelection, true, parent),
      suche_(std::make_unique<buchungstyp>(SuchFilter())) {
    setObjectName(QStringLiteral("SuchDlg"));
    setWindowTitle(QStringLiteral("Buchungsliste /Buchung suchen"));

    baumModell_ = new TBaumModell({QString()}, this);
    baum_ = Auswahlbaum(baumModell_, "FilterBaum");
    baum_->setRootIsDecorated(false);
    connect(baum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        // baut_ is set only while BaumAufbauen replaces the model, so a selection made by the code
        // neither saves the view nor rebuilds the list a second time.
        if (baut_) return;
        AnsichtSpeichern();
        ListeNeuAufbauen();
    });
    connect(baum_, &QTreeView::doubleClicked, this, [this] { FilterBearbeitenClick(); });
    filterBearbeiten_ = StammKnopf("Filter bea&rbeiten", "FilterBearbeitenBtn");
    filterNeu_ = StammKnopf("N&euer Filter", "FilterNeuBtn");
    filterLoeschen_ = StammKnopf("L&öschen", "FilterLoeschenBtn");
    connect(filterBearbeiten_, &QPushButton::clicked, this, &SuchFenster::FilterBearbeitenClick);
    connect(filterNeu_, &QPushButton::clicked, this, &SuchFenster::FilterNeuClick);
    connect(filterLoeschen_, &QPushButton::clicked, this, &SuchFenster::FilterLoeschenClick);

    auto* oben = new QWidget;
    auto* ol = new QHBoxLayout(oben);
    ol->setContentsMargins(0, 0, 0, 0);
    auto* filterSpalte = new QVBoxLayout;
    auto* filterLabel = new QLabel(QStringLiteral("&Filter"));
    filterLabel->setBuddy(baum_);
    filterSpalte->addWidget(filterLabel);
    filterSpalte->addWidget(baum_);
    ol->addLayout(filterSpalte, 1);
    auto* filterKnoepfe = new QVBoxLayout;
    filterKnoepfe->addStretch();
    for (QPushButton* k : {filterBearbeiten_, filterNeu_, filterLoeschen_})
        filterKnoepfe->addWidget(k);
    ol->addLayout(filterKnoepfe);

    auto* teiler = new QSplitter(Qt::Vertical);
    teiler->setChildrenCollapsible(false);
    teiler->addWidget(oben);
    teiler->addWidget(Listenflaeche());
    teiler->setStretchFactor(1, 1);
    // These are starting heights only; the stretch factor gives any extra height to the booking
    // list.
    teiler->setSizes({140, 400});

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(teiler, 1);
    layout->addLayout(Fussleiste());

    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

SuchFenster::~SuchFenster() = default;

// ---- Refresh -------------------------------------------------------------------------------------

void SuchFenster::Aktualisieren() {
    SortierungLesen();
    SpaltenEinrichten();
    // The filter stored in the view settings slot wins when that slot exists; otherwise the
    // current tree selection is kept.
    const std::int32_t gewaehlt = dm_.nutzereinstellungen.Anzahl() > kSlotAnsicht
                                      ? dm_.nutzereinstellungen[kSlotAnsicht].daten.auswahl1
                                      : GewaehlterFilter();
    BaumAufbauen(gewaehlt);
    ListeNeuAufbauen();
}

// Returns true for list kinds whose changes leave this window as it is. Every kind not listed,
// such as the filters and the bookings, returns false.
bool SuchFenster::Unberuehrt(Listenart liste) const {
    // Not the filters: the selected one may have changed.
    switch (liste) {
    case Listenart::Vorlagen:
    case Listenart::Terminbuchungen:
    case Listenart::Rgmbuchungen:
    case Listenart::Textbausteine:
    case Listenart::Notizen:
    case Listenart::Druckeinstellungen:
    case Listenart::Nutzereinstellungen:
        return true;
    default:
        return false;
    }
}

void SuchFenster::BaumAufbauen(std::int32_t auswahl) {
    std::vector<Baumknoten> knoten;
    // Both filterNr_ and the node list are rebuilt from scratch, each starting with the search
    // entry.
    filterNr_.assign(1, kSuchFilter);
    Baumknoten such;
    such.spalten << QString::fromUtf8(kSuchEintrag);
    knoten.push_back(std::move(such));
    // Stays 0 when auswahl is not a stored filter, for example after a deletion, so the search
    // entry is selected. Example: with filters 7 and 9 and auswahl 9, the node list holds two
    // entries when 9 is reached, so gewaehlt becomes 2.
    std::size_t gewaehlt = 0;
    for (const TBuchungObject& o : dm_.filter) {
        if (o.daten.nr == auswahl) gewaehlt = knoten.size();
        Baumknoten k;
        k.spalten << Qs(o.daten.name.str());
        k.nr = o.daten.nr;
        filterNr_.push_back(o.daten.nr);
        knoten.push_back(std::move(k));
    }
    baut_ = true;
    baumModell_->Setzen(std::move(knoten));
    baum_->setCurrentIndex(baumModell_->IndexVon(gewaehlt));
    baut_ = false;
}

const buchungstyp* SuchFenster::GewaehlterSatz() const {
    const std::int32_t nr = GewaehlterFilter();
    // Also used for a number that is no longer in dm_.filter, so callers can dereference the
    // result without checking it.
    if (nr == kSuchFilter) return suche_.get();
    const TBuchungObject* o = dm_.filter.NachNr(nr);
    return o ? &o->daten : suche_.get();
}

std::int32_t SuchFenster::GewaehlterFilter() const {
    const auto k = baumModell_->KnotenVon(baum_->currentIndex());
    // An invalid index or a node beyond filterNr_ counts as the search entry.
    return k && *k < filterNr_.size() ? filterNr_[*k] : kSuchFilter;
}

void SuchFenster::FilterWaehlen(std::int32_t nr) {
    const auto it = std::find(filterNr_.begin(), filterNr_.end(), nr);
    baum_->setCurrentIndex(
        baumModell_->IndexVon(it == filterNr_.end() ? 0 : static_cast<std::size_t>(it - filterNr_.begin())));
}

bool SuchFenster::AbfrageBilden(abfragetyp& a) const {
    FilterZuAbfrage(dm_, *GewaehlterSatz(), a);
    // Always succeeds: every selection, even an unknown one, maps to a set of criteria.
    return true;
}

void SuchFenster::ZustandErgaenzen() {
    const bool frei = !dm_.schreibgeschuetzt;
    DruckBtn()->setEnabled(Modell()->rowCount() > 0);
    // Editing stays available even when the data is read-only. A new filter needs write access and
    // fewer than kFilterGrenze filters, and deleting needs a stored filter to be selected.
    filterBearbeiten_->setEnabled(true);
    filterNeu_->setEnabled(frei && dm_.filter.Anzahl() < kFilterGrenze);
    filterLoeschen_->setEnabled(frei && GewaehlterFilter() != kSuchFilter);
}

// ---- Filter commands -----------------------------------------------------------------------------

void SuchFenster::FilterNeuClick() {
    // Checked again because shortcuts and direct calls reach this without the button.
    if (!filterNeu_->isEnabled()) return;
    const std::int32_t nr = FilterBearbeiten(dm_, this, 0, true);
    // 0 means nothing was stored. Otherwise the tree is rebuilt on the new number, and the view is
    // saved so that it records that number.
    if (nr == 0) return;
    BaumAufbauen(nr);
    AnsichtSpeichern();
    ListeNeuAufbauen();
}

void SuchFenster::FilterBearbeitenClick() {
    const std::int32_t nr = GewaehlterFilter();
    if (nr != kSuchFilter) {
        // The selection is unchanged, so the view is not saved; the tree is rebuilt because the
        // name may have changed.
        if (FilterBearbeiten(dm_, this, nr, true) == 0) return;
        BaumAufbauen(nr);
        ListeNeuAufbauen();
        return;
    }
    FilterDialog d(dm_, this);
    // Saving as a new filter is offered only when a new filter could be created (see
    // ZustandErgaenzen).
    d.Setzen(*suche_, !dm_.schreibgeschuetzt && dm_.filter.Anzahl() < kFilterGrenze);
    d.NamensPruefungSetzen([this, &d](const std::string& name) {
        return d.AlsNeuSpeichern() && FilterNameVergeben(dm_, name, 0, true);
    });
    if (Dialoge().Ausfuehren(d) != QDialog::Accepted) return;
    if (d.AlsNeuSpeichern()) {
        // The search entry keeps what it searched for; the new filter takes the dialog's content.
        const std::int32_t neu = FilterNeuAnlegen(dm_, d.Satz());
        if (neu == 0) return;
        BaumAufbauen(neu);
        AnsichtSpeichern();
    } else {
        *suche_ = d.Satz();
        // Restores the search entry's own number and name, whatever the dialog's record carried.
        suche_->nr = kSuchFilter;
        suche_->name = kSuchEintrag;
    }
    ListeNeuAufbauen();
}

void SuchFenster::FilterLoeschenClick() {
    const std::int32_t nr = GewaehlterFilter();
    if (nr == kSuchFilter || !filterLoeschen_->isEnabled()) return;
    if (!FilterLoeschenFragen(dm_, this, nr)) return;
    // The deleted number is gone, so the search entry is selected.
    BaumAufbauen(kSuchFilter);
    AnsichtSpeichern();
    ListeNeuAufbauen();
}

void SuchFenster::DruckBtnClick() {
    TJournalDruck bericht(dm_, Modell()->Zeilen(),
                          {kSlotSuche, "Buchungsliste", "Daten gefiltert: " + GewaehlterSatz()->name.str()});
    Drucken(bericht, QStringLiteral("Buchungsliste - gefiltert"), kSlotSuche);
}

// ---- Settings, look ------------------------------------------------------------------------------

void SuchFenster::AnsichtSpeichern() {
    if (dm_.nutzereinstellungen.Anzahl() <= kSlotAnsicht) return;
    const nutzereinstellungentyp& alt = dm_.nutzereinstellungen[kSlotAnsicht].daten;
    const std::int32_t nr = GewaehlterFilter();
    // Writes only on a real change, so that merely looking around does not go through Bearbeiten.
    // zahl[1] holds the sort column and zahl[2] holds 1 for descending.
    if (alt.auswahl1 == nr && alt.zahl[1] == sortSpalte_ && alt.zahl[2] == (absteigend_ ? 1 : 0)) return;
    nutzereinstellungentyp& a = dm_.nutzereinstellungen.Bearbeiten(kSlotAnsicht).daten;
    a.auswahl1 = nr;
    a.zahl[1] = sortSpalte_;
    a.zahl[2] = absteigend_ ? 1 : 0;
    // Kept with the file, but looking around is no change the user is asked to save.
}

void SuchFenster::hideEvent(QHideEvent* e) {
    TJournalFenster::hideEvent(e);
    if (ini_) {
        ini_->SchreibeGanz(kAbschnitt, "Sortierung 1", sortSpalte_);
        ini_->SchreibeGanz(kAbschnitt, "Sortierung 2", absteigend_ ? 1 : 0);
        // Sorting is always kept. Position and size are kept only when this is a top-level window,
        // not when it is embedded in another widget.
        if (isWindow()) {
            ini_->SchreibeGanz(kAbschnitt, "x", x());
            ini_->SchreibeGanz(kAbschnitt, "y", y());
            ini_->SchreibeGanz(kAbschnitt, "Breite", width());
            ini_->SchreibeGanz(kAbschnitt, "Hoehe", height());
        }
    }
}

void SuchFenster::FarbenAnwenden(const Farbschema& s) {
    SeitenFarbenAnwenden(this, Seitengruppe::Buchen, {BuchgListView(), baum_}, s, dm_);
    ListeFaerben(s);
}

} // namespace kontorix::gui
