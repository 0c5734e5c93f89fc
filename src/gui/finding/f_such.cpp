/*
 * Builds and drives the booking search window. The top holds a tree of filters whose first entry
 * is the window's own ad-hoc criteria in suche_; below it is a journal table of the bookings that
 * the selected entry matches. Selecting an entry turns its criteria into a query, keeps a prepared
 * checker for that query in abfrage_, collects the matching rows and sorts them by sortSpalte_ and
 * absteigend_. Data changes arrive through AenderungUebernehmen, which either patches the rows in
 * place with the kept checker or marks the window stale while it is hidden. baut_ mutes the
 * selection handlers during rebuilds done by the code itself, and aufbauten_ counts rebuilds so
 * that booking commands can tell whether a change event has already refreshed the list. The
 * selected filter and the sort order go to the user settings entry kSlotAnsicht, while column
 * widths, sort order and window geometry go to the settings file when the window is hidden.
 */
#include "gui/finding/f_such.h"

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "bookings/filterdaten.h"
#include "bookings/func_modul_buchg.h"
#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "data/inidatei.h"
#include "gui/bookings/f_buchungdaten.h"
#include "gui/bookings/f_vorlagen.h"
#include "gui/bookings/journalmodell.h"
#include "gui/data/file_menu_handler.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/finding/buchungsliste.h"
#include "gui/finding/f_filter.h"
#include "gui/finding/f_filterdaten.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/printpreview.h"
#include "gui/shell/design.h"
#include "gui/shell/dialogdienst.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>

#include <algorithm>

namespace kontorix::gui {

namespace {
// Settings-file section shared by SpaltenbreitenLesen, SpaltenbreitenSchreiben and the width check
// in showEvent.
constexpr const char* kAbschnitt = "Suche";
constexpr int kSlotAnsicht = 4; // the search window's entry of the view settings

// Key of a column's width in that section, e.g. column 3 gives "Spalte 3".
std::string Spaltenschluessel(int spalte) {
    return "Spalte " + std::to_string(spalte);
}
} // namespace

/// The query of the selected entry and its prepared form; rebuilt with every selection.
struct TSuchDlg::Abfrage {
    // Query built by FilterZuAbfrage from the selected entry's criteria; it is overwritten on
    // every ListeNeuAufbauen.
    abfragetyp abfrage;
    // Checker prepared from the query, used by AenderungUebernehmen to test changed bookings; it
    // is replaced on every rebuild and stays null until the first one.
    std::unique_ptr<AbfragePruefer> pruefer;
};

// suche_ starts from SuchFilter(), and abfrage_ must exist before the Aktualisieren call at the
// end of the constructor builds the first list.
TSuchDlg::TSuchDlg(DatModul& dm, QWidget* parent)
    : QWidget(parent), TBuchungsdialogHalter(dm, this), dm_(dm),
      suche_(std::make_unique<buchungstyp>(SuchFilter())), abfrage_(std::make_unique<Abfrage>()) {
    setObjectName(QStringLiteral("SuchDlg"));
    setWindowTitle(QStringLiteral("Buchungsliste /Buchung suchen"));

    baumModell_ = new TBaumModell({QString()}, this);
    baum_ = Auswahlbaum(baumModell_, "FilterBaum");
    baum_->setRootIsDecorated(false);
    // BaumAufbauen sets baut_, so only a user's change gets here; the view is saved first so that
    // the settings hold the newly selected filter, then the list is rebuilt for it.
    connect(baum_->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
        if (baut_) return;
        AnsichtSpeichern();
        ListeNeuAufbauen();
    });
    connect(baum_, &QTreeView::doubleClicked, this, [this] { FilterBearbeitenClick(); });
    filterBearbeiten_ = StammKnopf("Filter bea&rbeiten", "FilterBearbeitenBtn");
    filterNeu_ = StammKnopf("N&euer Filter", "FilterNeuBtn");
    filterLoeschen_ = StammKnopf("L&öschen", "FilterLoeschenBtn");
    connect(filterBearbeiten_, &QPushButton::clicked, this, &TSuchDlg::FilterBearbeitenClick);
    connect(filterNeu_, &QPushButton::clicked, this, &TSuchDlg::FilterNeuClick);
    connect(filterLoeschen_, &QPushButton::clicked, this, &TSuchDlg::FilterLoeschenClick);

    modell_ = new TJournalModell(dm_, this);
    liste_ = Buchungsliste(modell_, QAbstractItemView::SingleSelection, " 99.99.9999   ");
    // Routes key presses in the table to eventFilter, which maps Return/Enter, Delete and Insert
    // to the booking commands.
    liste_->installEventFilter(this);
    // Header clicks go to SpaltenkopfClick, which sorts in the model and stores the new order in
    // the settings.
    connect(liste_->horizontalHeader(), &QHeaderView::sectionClicked, this, &TSuchDlg::SpaltenkopfClick);
    // A selection change only refreshes the enabled state of the buttons; the list is not rebuilt.
    connect(liste_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ZustandAktualisieren(); });
    connect(liste_, &QTableView::doubleClicked, this, [this] { BearbeitenBtnClick(); });

    const auto knopf = ListenKnopf;
    neu_ = knopf("&Neue Buchg.", "EinfgBtn");
    vonVorlage_ = knopf("Neu von &Vorlage", "VonVorlageBtn");
    bearbeiten_ = knopf("B&earbeiten", "BearbeitenBtn");
    kopieren_ = knopf("&Kopieren", "CopyBtn");
    loeschen_ = knopf("&Löschen", "LoeschenBtn");
    drucken_ = knopf("Dr&ucken", "DruckBtn");
    connect(neu_, &QPushButton::clicked, this, &TSuchDlg::EinfgBtnClick);
    connect(vonVorlage_, &QPushButton::clicked, this, &TSuchDlg::VonVorlageBtnClick);
    connect(bearbeiten_, &QPushButton::clicked, this, &TSuchDlg::BearbeitenBtnClick);
    connect(kopieren_, &QPushButton::clicked, this, &TSuchDlg::CopyBtnClick);
    connect(loeschen_, &QPushButton::clicked, this, &TSuchDlg::LoeschenBtnClick);
    connect(drucken_, &QPushButton::clicked, this, &TSuchDlg::DruckBtnClick);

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
    // The stretch added before the filter buttons pushes them to the bottom of their column beside
    // the tree.
    for (QPushButton* k : {filterBearbeiten_, filterNeu_, filterLoeschen_})
        filterKnoepfe->addWidget(k);
    ol->addLayout(filterKnoepfe);

    auto* unten = new QWidget;
    auto* ul = new QHBoxLayout(unten);
    ul->setContentsMargins(0, 0, 0, 0);
    ul->addWidget(liste_, 1);
    auto* knoepfe = new QVBoxLayout;
    // Booking buttons sit at the top, and the stretch pushes the print button to the bottom.
    for (QPushButton* k : {neu_, vonVorlage_, bearbeiten_, kopieren_, loeschen_})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);
    ul->addLayout(knoepfe);

    // Tree above, list below; neither part can be collapsed, stretch factor 1 gives extra height
    // to the list, and the first split is 140 to 400 pixels.
    auto* teiler = new QSplitter(Qt::Vertical);
    teiler->setChildrenCollapsible(false);
    teiler->addWidget(oben);
    teiler->addWidget(unten);
    teiler->setStretchFactor(1, 1);
    teiler->setSizes({140, 400});

    fuss_ = new QLabel;
    fuss_->setObjectName(QStringLiteral("Fusszeile"));
    auto* fuss = new QHBoxLayout;
    fuss->addWidget(fuss_, 1);
    // Footer legend: each booking type's 16×16 symbol followed by its name; any type other than
    // kEinnahme or kAusgabe is labelled "Umbuchung".
    for (std::int32_t typ : {kEinnahme, kAusgabe, kUmbuchung}) {
        auto* bild = new QLabel;
        bild->setPixmap(Buchungsartsymbol(typ).pixmap(16, 16));
        fuss->addWidget(bild);
        fuss->addWidget(new QLabel(QString::fromUtf8(typ == kEinnahme  ? "Einnahme"
                                                     : typ == kAusgabe ? "Ausgabe"
                                                                       : "Umbuchung")));
        fuss->addSpacing(8);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(teiler, 1);
    layout->addLayout(fuss);

    // Colours and the first fill run here, before Umgebung supplies ini_, so stored column widths
    // are applied later by SpaltenbreitenLesen.
    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

TSuchDlg::~TSuchDlg() = default;

// Called after construction; by then Aktualisieren has hidden the VAT and cost-centre columns, so
// SpaltenbreitenLesen skips those.
void TSuchDlg::Umgebung(IniDatei* ini, TFileMenuHandler* datei) {
    ini_ = ini;
    datei_ = datei;
    SpaltenbreitenLesen();
}

// ---- Refresh -------------------------------------------------------------------------------------

void TSuchDlg::Aktualisieren() {
    // The settings entry is read only when the list reaches index kSlotAnsicht; the sort column is
    // clamped into 0..kJournalSpalten-1, e.g. a stored 99 selects the last column.
    if (dm_.nutzereinstellungen.Anzahl() > kSlotAnsicht) {
        const nutzereinstellungentyp& a = dm_.nutzereinstellungen[kSlotAnsicht].daten;
        sortSpalte_ = std::clamp(a.zahl[1], 0, kJournalSpalten - 1);
        absteigend_ = a.zahl[2] != 0;
    }
    const bool mwst = dm_.stammdaten.mwstaktiv;
    // VAT columns kSpNetto through kSpSatz show only while VAT is active; the cost-centre column
    // is hidden when there are no cost centres.
    for (int i = kSpNetto; i <= kSpSatz; ++i)
        liste_->setColumnHidden(i, !mwst);
    liste_->setColumnHidden(kSpKostenstelle, dm_.kostenstellen.Leer());
    // A stored filter number wins over the tree's current entry; BaumAufbauen falls back to the
    // search entry when no filter has that number.
    const std::int32_t gewaehlt = dm_.nutzereinstellungen.Anzahl() > kSlotAnsicht
                                      ? dm_.nutzereinstellungen[kSlotAnsicht].daten.auswahl1
                                      : GewaehlterFilter();
    BaumAufbauen(gewaehlt);
    ListeNeuAufbauen();
}

// Returns false for rebuild events, for changes to any list not named below, when no checker
// exists, or when JournalNachfuehren cannot follow the change; otherwise it returns true.
bool TSuchDlg::AenderungUebernehmen(const Aenderungsereignis& e) {
    if (e.herkunft == Aenderungsereignis::Herkunft::Neuaufbau) return false;
    bool buchungen = false;
    for (const Aenderungsort& o : e.orte) {
        switch (o.liste) {
        case Listenart::Buchungen:
            buchungen = true;
            break;
        // These lists do not affect which bookings match or how rows look, so their changes are
        // skipped.
        case Listenart::Vorlagen:
        case Listenart::Terminbuchungen:
        case Listenart::Rgmbuchungen:
        case Listenart::Textbausteine:
        case Listenart::Notizen:
        case Listenart::Druckeinstellungen:
        case Listenart::Nutzereinstellungen:
            break;
        default:
            return false; // the filters, or names and formats of the rows
        }
    }
    // Nothing in the bookings changed, so the rows stay as they are.
    if (!buchungen) return true;
    // While hidden, the window only marks itself stale; showEvent calls Aktualisieren on the next
    // show.
    if (!isVisible()) {
        VeraltetSetzen(true);
        return true;
    }
    if (!abfrage_->pruefer) return false;
    // JournalNachfuehren updates this copy of the row list with the kept checker and the current
    // sort, and fills schritte with the row insertions and removals to apply.
    std::vector<std::uint32_t> zeilen = modell_->Zeilen();
    std::vector<Zeilenaenderung> schritte;
    if (!JournalNachfuehren(dm_, *abfrage_->pruefer, modell_->Format(), sortSpalte_, absteigend_, e.orte,
                            zeilen, schritte))
        return false;
    baut_ = true;
    modell_->Nachfuehren(schritte, std::move(zeilen));
    baut_ = false;
    // Counting this as a rebuild lets NachAenderung see that the list already follows the change
    // and only select the booking.
    ++aufbauten_;
    // Each inserted row's booking is passed to BuchungWaehlen in step order.
    for (const Zeilenaenderung& s : schritte)
        if (s.einfuegen) BuchungWaehlen(modell_->NrVon(static_cast<int>(s.zeile)));
    // Footer shows the matching row count against the total number of bookings.
    fuss_->setText(Qs(JournalFusszeile(modell_->Zeilen().size(), dm_.buchungen.Anzahl())));
    ZustandAktualisieren();
    return true;
}

void TSuchDlg::BaumAufbauen(std::int32_t auswahl) {
    // Tree node k maps to filterNr_[k], and node 0 is always the search entry; e.g. with filters 7
    // and 12 and auswahl 12, gewaehlt becomes 2, while an unknown number leaves it 0.
    std::vector<Baumknoten> knoten;
    filterNr_.assign(1, kSuchFilter);
    Baumknoten such;
    such.spalten << QString::fromUtf8(kSuchEintrag);
    knoten.push_back(std::move(such));
    std::size_t gewaehlt = 0;
    for (const TBuchungObject& o : dm_.filter) {
        if (o.daten.nr == auswahl) gewaehlt = knoten.size();
        Baumknoten k;
        k.spalten << Qs(o.daten.name.str());
        k.nr = o.daten.nr;
        filterNr_.push_back(o.daten.nr);
        knoten.push_back(std::move(k));
    }
    // baut_ keeps the currentChanged handler from saving the view and rebuilding the list; callers
    // do those steps themselves when needed.
    baut_ = true;
    baumModell_->Setzen(std::move(knoten));
    baum_->setCurrentIndex(baumModell_->IndexVon(gewaehlt));
    baut_ = false;
}

const buchungstyp* TSuchDlg::GewaehlterSatz() const {
    const std::int32_t nr = GewaehlterFilter();
    // A filter deleted elsewhere falls back to the search entry's criteria too, so the result is
    // never null.
    if (nr == kSuchFilter) return suche_.get();
    const TBuchungObject* o = dm_.filter.NachNr(nr);
    return o ? &o->daten : suche_.get();
}

std::int32_t TSuchDlg::GewaehlterFilter() const {
    const auto k = baumModell_->KnotenVon(baum_->currentIndex());
    // No current index, or a node beyond filterNr_, counts as the search entry.
    return k && *k < filterNr_.size() ? filterNr_[*k] : kSuchFilter;
}

void TSuchDlg::FilterWaehlen(std::int32_t nr) {
    // An unknown number selects node 0; the tree's change handler then saves the view and rebuilds
    // the list, as after a click.
    const auto it = std::find(filterNr_.begin(), filterNr_.end(), nr);
    baum_->setCurrentIndex(
        baumModell_->IndexVon(it == filterNr_.end() ? 0 : static_cast<std::size_t>(it - filterNr_.begin())));
}

void TSuchDlg::ListeNeuAufbauen(std::optional<std::int32_t> auswahlNr) {
    // The previous row index is kept so that, without auswahlNr, the selection stays at the same
    // position: e.g. previous row 8 with 5 results selects row 4, and an empty result clears the
    // selection.
    const std::optional<int> vorher = AktuelleZeile();
    fuss_->setText(QStringLiteral("Berechnung läuft..."));
    // Painting now makes the notice visible, because the query below runs without returning to the
    // event loop.
    fuss_->repaint();
    FilterZuAbfrage(dm_, *GewaehlterSatz(), abfrage_->abfrage);
    abfrage_->pruefer = std::make_unique<AbfragePruefer>(dm_, abfrage_->abfrage);
    std::vector<std::uint32_t> zeilen = JournalZeilen(dm_, abfrage_->abfrage);
    // The file's order is nearly always the numbers' order: a million rows need no sorting then.
    const bool geordnet =
        sortSpalte_ == kSpNr && !absteigend_ &&
        std::is_sorted(zeilen.begin(), zeilen.end(), [this](std::uint32_t a, std::uint32_t b) {
            return dm_.buchungen[a].daten.nr < dm_.buchungen[b].daten.nr;
        });
    if (!geordnet) JournalSortieren(dm_, JournalFormatVon(dm_), zeilen, sortSpalte_, absteigend_);
    // The count is taken before zeilen is moved into the model.
    const std::size_t anzahl = zeilen.size();
    baut_ = true;
    modell_->Setzen(std::move(zeilen));
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    ++aufbauten_;
    std::optional<int> zeile;
    if (auswahlNr) zeile = modell_->ZeileVon(*auswahlNr);
    // A preferred booking missing from the result falls back to the kept row position.
    if (!zeile && anzahl > 0) zeile = std::min(vorher.value_or(0), static_cast<int>(anzahl) - 1);
    if (zeile) {
        liste_->setCurrentIndex(modell_->index(*zeile, 0));
        liste_->selectRow(*zeile);
        liste_->scrollTo(modell_->index(*zeile, 0));
    } else {
        liste_->clearSelection();
    }
    fuss_->setText(Qs(JournalFusszeile(anzahl, dm_.buchungen.Anzahl())));
    ZustandAktualisieren();
}

void TSuchDlg::ZustandAktualisieren() {
    // Every command that writes is disabled for a read-only file; the selection count counts as 0
    // while the list is empty.
    const bool frei = !dm_.schreibgeschuetzt;
    const std::size_t markiert = static_cast<std::size_t>(liste_->selectionModel()->selectedRows().size());
    const JournalKnoepfe k = JournalZustand(dm_, modell_->rowCount() > 0 ? markiert : 0);
    neu_->setEnabled(frei);
    vonVorlage_->setEnabled(frei);
    bearbeiten_->setEnabled(k.bearbeiten);
    kopieren_->setEnabled(k.kopieren && frei);
    loeschen_->setEnabled(k.loeschen);
    drucken_->setEnabled(modell_->rowCount() > 0);
    const bool suche = GewaehlterFilter() == kSuchFilter;
    // Editing the filter stays possible even when the file is read-only; the search entry's dialog
    // then refuses to save as a new filter.
    filterBearbeiten_->setEnabled(true);
    // A new filter needs a writable file and fewer than kFilterGrenze stored filters; only a
    // stored filter, not the search entry, can be deleted.
    filterNeu_->setEnabled(frei && dm_.filter.Anzahl() < kFilterGrenze);
    filterLoeschen_->setEnabled(frei && !suche);
}

std::optional<int> TSuchDlg::AktuelleZeile() const {
    const QModelIndex i = liste_->currentIndex();
    // A current index outside the rows counts as no row.
    if (!i.isValid() || i.row() >= modell_->rowCount()) return std::nullopt;
    return i.row();
}

bool TSuchDlg::BuchungWaehlen(std::int32_t nr) {
    return BuchungZeigen(*liste_, *modell_, nr);
}

void TSuchDlg::SpaltenkopfClick(int spalte) {
    if (spalte < 0 || spalte >= kJournalSpalten) return;
    // Clicking the sorted column flips the direction, another column starts ascending: column 2
    // ascending, then 2 again, gives descending; 5 gives 5 ascending.
    absteigend_ = spalte == sortSpalte_ ? !absteigend_ : false;
    sortSpalte_ = spalte;
    AnsichtSpeichern();
    // The selected booking's number is kept so that it stays selected after the rows are
    // reordered.
    const std::int32_t nr = modell_->NrVon(AktuelleZeile().value_or(-1));
    baut_ = true;
    modell_->Sortieren(sortSpalte_, absteigend_);
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    // With no number or a booking that cannot be shown, only the button states are refreshed.
    if (nr == 0 || !BuchungWaehlen(nr)) ZustandAktualisieren();
}

// ---- Filter commands -----------------------------------------------------------------------------

void TSuchDlg::FilterNeuClick() {
    // The same limits as the button (read-only file, kFilterGrenze) apply when the method is
    // called directly.
    if (!filterNeu_->isEnabled()) return;
    // Number 0 asks for a new filter; a result of 0 means nothing was saved.
    const std::int32_t nr = FilterBearbeiten(dm_, this, 0, true);
    if (nr == 0) return;
    BaumAufbauen(nr);
    AnsichtSpeichern();
    ListeNeuAufbauen();
}

void TSuchDlg::FilterBearbeitenClick() {
    const std::int32_t nr = GewaehlterFilter();
    // Stored filters open in the shared filter dialog; the search entry opens TFilterDatenDlg,
    // which offers saving as a new filter only when writable and below the limit.
    if (nr != kSuchFilter) {
        if (FilterBearbeiten(dm_, this, nr, true) == 0) return;
        BaumAufbauen(nr);
        ListeNeuAufbauen();
        return;
    }
    TFilterDatenDlg d(dm_, this);
    d.Setzen(*suche_, !dm_.schreibgeschuetzt && dm_.filter.Anzahl() < kFilterGrenze);
    // Yields true only when the dialog saves as a new filter and FilterNameVergeben returns true
    // for the name, with 0 as the own number.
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
        suche_->nr = kSuchFilter;
        suche_->name = kSuchEintrag;
    }
    ListeNeuAufbauen();
}

void TSuchDlg::FilterLoeschenClick() {
    const std::int32_t nr = GewaehlterFilter();
    if (nr == kSuchFilter || !filterLoeschen_->isEnabled()) return;
    if (!FilterLoeschenFragen(dm_, this, nr)) return;
    // After a deletion the search entry is selected and stored as the view.
    BaumAufbauen(kSuchFilter);
    AnsichtSpeichern();
    ListeNeuAufbauen();
}

// ---- Booking commands ----------------------------------------------------------------------------

void TSuchDlg::NachAenderung(std::size_t aufbautenVorher, std::int32_t nr) {
    // Shared ending of the booking commands; aufbautenVorher is read before the dialog opens.
    if (!isVisible()) {
        VeraltetSetzen(true);
        return;
    }
    // No rebuild since then means no change event refreshed the list, so it is rebuilt with nr
    // preferred; otherwise it is current and only nr is selected.
    if (aufbauten_ == aufbautenVorher)
        ListeNeuAufbauen(nr);
    else
        BuchungWaehlen(nr);
}

bool TSuchDlg::NeuBuchen(buchungstyp b) {
    TBuchungDatenDlg& d = Buchungsdialog();
    // The next free booking number, or 0 when none is given; repeating and keeping the text are
    // not offered here.
    b.nr = dm_.NeueBuchungsNr().value_or(0);
    d.WiederholenAnbieten(false, false);
    d.TextBehaltenAnbieten(false, false);
    const std::size_t vorher = aufbauten_;
    if (!d.Ausfuehren(BuchungsModus::Buchung, b, true, true)) return false;
    const std::optional<Gebucht> gebucht = d.Modell().Speichern();
    if (!gebucht) {
        TGuiRueckfragen(this).Fehler("Die Buchung konnte nicht gespeichert werden.");
        return false;
    }
    // A scheduled booking (termin) is passed on with 0 instead of its number.
    NachAenderung(vorher, gebucht->termin ? 0 : gebucht->nr);
    return true;
}

void TSuchDlg::EinfgBtnClick() {
    if (dm_.schreibgeschuetzt) return;
    buchungstyp b = NeueBuchung();
    b.datum = Heute();
    NeuBuchen(std::move(b));
}

void TSuchDlg::VonVorlageBtnClick() {
    if (dm_.schreibgeschuetzt) return;
    const std::optional<std::int32_t> nr = VorlageAuswaehlen(dm_, this, ini_);
    if (!nr) return;
    const std::int64_t pos = VorlageIndex(dm_, *nr);
    if (pos < 0) return;
    buchungstyp b = BuchungAusVorlage(dm_.vorlagen[static_cast<std::size_t>(pos)].daten);
    // The template's date is replaced by today when it has none (≤ 0) or when the settings ask for
    // the booking date.
    if (b.datum <= 0 || dm_.einstellungen.buchungsdatum) b.datum = Heute();
    NeuBuchen(std::move(b));
}

void TSuchDlg::CopyBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !kopieren_->isEnabled()) return;
    // The booking is looked up by number, so a row whose booking is gone does nothing.
    const std::int64_t pos = dm_.buchungen.Position(modell_->NrVon(*zeile));
    if (pos < 0) return;
    buchungstyp b = dm_.buchungen[static_cast<std::size_t>(pos)].daten;
    b.name = "";
    b.kennung = ""; // the copy is a booking of its own, not one more of a recurring booking's
    NeuBuchen(std::move(b));
}

void TSuchDlg::BearbeitenBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !bearbeiten_->isEnabled()) return;
    const std::int32_t nr = modell_->NrVon(*zeile);
    const std::int64_t pos = dm_.buchungen.Position(nr);
    if (pos < 0) return;
    TBuchungDatenDlg& d = Buchungsdialog();
    d.WiederholenAnbieten(false, false);
    d.TextBehaltenAnbieten(false, false);
    // Count read before the dialog, so NachAenderung can tell whether saving already rebuilt the
    // list.
    const std::size_t vorher = aufbauten_;
    if (!d.Ausfuehren(BuchungsModus::Buchung, dm_.buchungen[static_cast<std::size_t>(pos)].daten, false))
        return;
    if (!d.Modell().Speichern()) return;
    NachAenderung(vorher, nr);
}

void TSuchDlg::LoeschenBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !loeschen_->isEnabled()) return;
    const std::size_t vorher = aufbauten_;
    TGuiRueckfragen fragen(this);
    // No preferred number is passed below, so the row that takes the deleted one's position
    // becomes selected.
    if (!BuchungLoeschen(dm_, fragen, modell_->NrVon(*zeile))) return;
    if (!isVisible())
        VeraltetSetzen(true);
    else if (aufbauten_ == vorher)
        ListeNeuAufbauen();
}

void TSuchDlg::DruckBtnClick() {
    // Prints the rows in their current order, titled with the selected entry's name; once printing
    // is done, the file is marked modified when a file controller is set.
    TJournalDruck bericht(dm_, modell_->Zeilen(),
                          {kSlotSuche, "Buchungsliste", "Daten gefiltert: " + GewaehlterSatz()->name.str()});
    DruckenAusFenster(this, bericht, QStringLiteral("Buchungsliste - gefiltert"), dm_, kSlotSuche, ini_,
                      [this] {
                          if (datei_) datei_->GeaendertSetzen(true);
                      });
}

// ---- Settings, look, keys --------------------------------------------------------------------------

void TSuchDlg::AnsichtSpeichern() {
    // Writes only when the entry exists and the filter, sort column or direction differ, so
    // unchanged views do not touch the settings.
    if (dm_.nutzereinstellungen.Anzahl() <= kSlotAnsicht) return;
    const nutzereinstellungentyp& alt = dm_.nutzereinstellungen[kSlotAnsicht].daten;
    const std::int32_t nr = GewaehlterFilter();
    if (alt.auswahl1 == nr && alt.zahl[1] == sortSpalte_ && alt.zahl[2] == (absteigend_ ? 1 : 0)) return;
    nutzereinstellungentyp& a = dm_.nutzereinstellungen.Bearbeiten(kSlotAnsicht).daten;
    a.auswahl1 = nr;
    a.zahl[1] = sortSpalte_;
    a.zahl[2] = absteigend_ ? 1 : 0;
    // Kept with the file, but looking around is no change the user is asked to save.
}

void TSuchDlg::SpaltenbreitenLesen() {
    if (!ini_) return;
    for (int i = 0; i < kJournalSpalten; ++i) {
        if (liste_->isColumnHidden(i)) continue;
        // A missing key reads as -1, so only stored widths above 0 replace the current width.
        const int breite = ini_->LeseGanz(kAbschnitt, Spaltenschluessel(i), -1);
        if (breite > 0) liste_->setColumnWidth(i, breite);
    }
}

void TSuchDlg::SpaltenbreitenSchreiben() {
    if (!ini_) return;
    for (int i = 0; i < kJournalSpalten; ++i)
        if (!liste_->isColumnHidden(i))
            ini_->SchreibeGanz(kAbschnitt, Spaltenschluessel(i), liste_->columnWidth(i));
    ini_->SchreibeGanz(kAbschnitt, "Sortierung 1", sortSpalte_);
    ini_->SchreibeGanz(kAbschnitt, "Sortierung 2", absteigend_ ? 1 : 0);
    // Geometry is stored only when the window is top-level, not while it is embedded in a panel.
    if (isWindow()) {
        ini_->SchreibeGanz(kAbschnitt, "x", x());
        ini_->SchreibeGanz(kAbschnitt, "y", y());
        ini_->SchreibeGanz(kAbschnitt, "Breite", width());
        ini_->SchreibeGanz(kAbschnitt, "Hoehe", height());
    }
}

void TSuchDlg::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // Measured once per window, on the first show, when the rows are in place.
    if (!gemessen_) {
        // Columns the user has sized keep their width; the others fit their caption and the rows shown.
        gemessen_ = true;
        SpaltenNachInhalt(liste_, [this](int spalte) {
            return ini_ && ini_->LeseGanz(kAbschnitt, Spaltenschluessel(spalte), -1) > 0;
        });
    }
    // A change that arrived while hidden is caught up with a full refresh.
    if (Veraltet()) {
        VeraltetSetzen(false);
        Aktualisieren();
    }
}

void TSuchDlg::hideEvent(QHideEvent* e) {
    // Widths and sort are stored while the columns are still in their shown state.
    SpaltenbreitenSchreiben();
    QWidget::hideEvent(e);
}

void TSuchDlg::FarbenAnwenden(const Farbschema& s) {
    SeitenFarbenAnwenden(this, Seitengruppe::Buchen, {liste_, baum_}, s, dm_);
    // The model gets the colours for positive and negative amounts from the settings.
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    StatuszeileFaerben(fuss_, s);
}

bool TSuchDlg::eventFilter(QObject* objekt, QEvent* e) {
    // Only key presses in the table are taken; all other events go to the base class.
    if (objekt == liste_ && e->type() == QEvent::KeyPress) {
        switch (static_cast<QKeyEvent*>(e)->key()) {
        case Qt::Key_Return:
        case Qt::Key_Enter:
            BearbeitenBtnClick();
            return true;
        case Qt::Key_Delete:
            LoeschenBtnClick();
            return true;
        case Qt::Key_Insert:
            EinfgBtnClick();
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(objekt, e);
}

} // namespace kontorix::gui
