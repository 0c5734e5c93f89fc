/*
 * Shows the bookings as a filtered, sorted list with three selection trees (accounts, categories,
 * periods) above it and buttons beside it, and takes the user's posting, editing, copying,
 * deleting and printing back into the data module. The trees' node lists and selected indices live
 * in Baeume; a tree selection stores the choice in the first user-settings record and rebuilds the
 * list through the core's query, sort and footer functions. Change events are merged into the
 * shown rows where possible, and rebuilds are counted so that a dialog's caller can tell whether
 * the list already followed its change. The flag baut_ is set around every programmatic change to
 * trees, columns or rows, so that the selection and resize signals then neither re-query nor store
 * widths.
 */
#include "gui/bookings/f_bliste.h"

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "bookings/func_modul_buchg.h"
#include "bookings/func_modul_zeit.h"
#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "data/inidatei.h"
#include "gui/bookings/f_buchungdaten.h"
#include "gui/bookings/f_vorlagen.h"
#include "gui/bookings/journalmodell.h"
#include "gui/data/file_menu_handler.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/printpreview.h"
#include "gui/shell/design.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QSplitter>
#include <QTableView>
#include <QTreeView>
#include <QVBoxLayout>
#include <algorithm>

namespace kontorix::gui {

namespace {

// Settings-file section that holds the splitter position and every column width.
constexpr const char* kAbschnitt = "Liste";
constexpr const char* kTeilerSchluessel = "Teiler"; // trees above, list below
constexpr int kRand = 12;                           // pixels beside a sample text
// Width given to columns whose sample text is empty.
constexpr int kTextspalte = 105;                    // booking text, paths, remark, cost centre
constexpr int kSichtbareZeilen = 6; // what the list shows at the least, however small the window

// Key of one column's stored width, e.g. "Spalte 3" for column 3.
std::string Spaltenschluessel(int spalte) {
    return "Spalte " + std::to_string(spalte);
}

} // namespace

// Nodes of the three trees and the index of the selected node in each; the indices are used as
// subscripts into these vectors, so they are reset together with the vectors.
struct TBListeDlg::Baeume {
    std::vector<Auswahlknoten> konten, rubriken;
    Zeitraumauswahl zeitraeume;
    std::size_t konto = 0, rubrik = 0, zeitraum = 0; // selected nodes
};

TBListeDlg::TBListeDlg(DatModul& dm, QWidget* parent)
    : QWidget(parent), TBuchungsdialogHalter(dm, this), dm_(dm), b_(std::make_unique<Baeume>()) {
    setObjectName(QStringLiteral("BListeDlg"));
    setWindowTitle(QStringLiteral("Buchungsliste /Buchung suchen"));
    letztesDatum_ = Heute();

    // Single-column models; the views are built on them before any nodes are set.
    kontenModell_ = new TBaumModell({QString()}, this);
    rubrikenModell_ = new TBaumModell({QString()}, this);
    zeitraumModell_ = new TBaumModell({QString()}, this);
    konten_ = Auswahlbaum(kontenModell_, "KontenListe");
    rubriken_ = Auswahlbaum(rubrikenModell_, "RubrikenListe");
    zeitraum_ = Auswahlbaum(zeitraumModell_, "ZeitraumListe");
    for (QTreeView* t : {konten_, rubriken_, zeitraum_}) {
        t->setMinimumHeight(70);
        t->setMinimumWidth(60);
    }
    auto* baeumeFlaeche = new QWidget;
    auto* baeume = new QHBoxLayout(baeumeFlaeche);
    baeume->setContentsMargins(0, 0, 0, 0);
    for (auto [baum, text] : {std::pair{konten_, "K&onten"}, std::pair{rubriken_, "&Rubriken"},
                              std::pair{zeitraum_, "&Zeitraum"}}) {
        auto* spalte = new QVBoxLayout;
        auto* label = new QLabel(QString::fromUtf8(text));
        label->setBuddy(baum);
        spalte->addWidget(label);
        spalte->addWidget(baum);
        baeume->addLayout(spalte);
        // Each tree's current-node change re-runs the query, except while baut_ marks a
        // programmatic change.
        connect(baum->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (!baut_) AbfrageListeChange();
        });
    }

    modell_ = new TJournalModell(dm_, this);
    liste_ = new QTableView;
    liste_->setObjectName(QStringLiteral("BuchgListView"));
    liste_->setModel(modell_);
    liste_->setSelectionBehavior(QAbstractItemView::SelectRows);
    liste_->setSelectionMode(QAbstractItemView::ExtendedSelection);
    liste_->setEditTriggers(QAbstractItemView::NoEditTriggers);
    liste_->setAlternatingRowColors(true);
    liste_->setShowGrid(false);
    liste_->setWordWrap(false);
    liste_->setContextMenuPolicy(Qt::CustomContextMenu);
    liste_->verticalHeader()->hide();
    // Fixed row heights: the view never measures 100,000 rows.
    liste_->verticalHeader()->setSectionResizeMode(QHeaderView::Fixed);
    liste_->verticalHeader()->setDefaultSectionSize(liste_->fontMetrics().height() + 6);
    // At least six rows stay visible: header height plus six row heights plus both frame edges,
    // e.g. 24 + 6 × 20 + 2 × 1 = 146 pixels.
    liste_->setMinimumHeight(liste_->horizontalHeader()->sizeHint().height() +
                             kSichtbareZeilen * liste_->verticalHeader()->defaultSectionSize() +
                             2 * liste_->frameWidth());
    liste_->horizontalHeader()->setSectionsClickable(true);
    liste_->horizontalHeader()->setSortIndicatorShown(true);
    liste_->horizontalHeader()->setHighlightSections(false);
    // Spare width stays empty: a last column stretched over it would read as one huge remark.
    liste_->horizontalHeader()->setStretchLastSection(false);
    liste_->installEventFilter(this);
    connect(liste_->horizontalHeader(), &QHeaderView::sectionClicked, this,
            &TBListeDlg::BuchgListViewColumnClick);
    // Only a resize made by the user is written to the settings file; programmatic width changes
    // run with baut_ set.
    connect(liste_->horizontalHeader(), &QHeaderView::sectionResized, this, [this](int spalte) {
        if (!baut_) SpaltenbreiteSpeichern(spalte);
    });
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
    connect(neu_, &QPushButton::clicked, this, &TBListeDlg::EinfgBtnClick);
    connect(vonVorlage_, &QPushButton::clicked, this, &TBListeDlg::VonVorlageBtnClick);
    connect(bearbeiten_, &QPushButton::clicked, this, &TBListeDlg::BearbeitenBtnClick);
    connect(kopieren_, &QPushButton::clicked, this, &TBListeDlg::CopyBtnClick);
    connect(loeschen_, &QPushButton::clicked, this, &TBListeDlg::LoeschenBtnClick);
    connect(drucken_, &QPushButton::clicked, this, &TBListeDlg::DruckBtnClick);

    menue_ = new QMenu(this);
    menue_->addAction(QStringLiteral("&Bearbeiten"), this, &TBListeDlg::BearbeitenBtnClick);
    menueLoeschen_ = menue_->addAction(QStringLiteral("&Löschen"), this, &TBListeDlg::LoeschenBtnClick);
    menue_->addAction(QStringLiteral("&Kopieren"), this, &TBListeDlg::CopyBtnClick);
    menue_->addAction(QStringLiteral("Neu"), this, &TBListeDlg::EinfgBtnClick);
    // The action list is read by position in the order added above (edit, delete, copy, new), and
    // each action copies its button's enabled state at the moment the menu opens.
    connect(liste_, &QTableView::customContextMenuRequested, this, [this](const QPoint& p) {
        const QList<QAction*> a = menue_->actions();
        a[0]->setEnabled(bearbeiten_->isEnabled());
        a[1]->setEnabled(loeschen_->isEnabled());
        a[2]->setEnabled(kopieren_->isEnabled());
        a[3]->setEnabled(neu_->isEnabled());
        menue_->popup(liste_->viewport()->mapToGlobal(p));
    });

    // The buttons stand beside the list, so that the window stays narrow enough for the main
    // window's panel next to the navigation tree.
    auto* knoepfe = new QVBoxLayout;
    for (QPushButton* k : {neu_, vonVorlage_, bearbeiten_, kopieren_, loeschen_})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);
    auto* listenFlaeche = new QWidget;
    auto* mitte = new QHBoxLayout(listenFlaeche);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(liste_, 1);
    mitte->addLayout(knoepfe);

    // The user decides how much room the filter trees take from the list; the choice is kept.
    teiler_ = new QSplitter(Qt::Vertical);
    teiler_->setObjectName(QStringLiteral("Teiler"));
    teiler_->setChildrenCollapsible(false);
    teiler_->addWidget(baeumeFlaeche);
    teiler_->addWidget(listenFlaeche);
    teiler_->setStretchFactor(0, 0);
    teiler_->setStretchFactor(1, 1);
    // Every drag of the splitter stores its position at once.
    connect(teiler_, &QSplitter::splitterMoved, this,
            [this] { SplitterSpeichern(teiler_, ini_, kAbschnitt, kTeilerSchluessel); });

    fuss_ = new QLabel;
    fuss_->setObjectName(QStringLiteral("Fusszeile"));
    auto* unten = new QHBoxLayout;
    unten->addWidget(fuss_, 1);
    // Legend for the three booking kinds, with the same symbols the rows show.
    for (std::int32_t typ : {kEinnahme, kAusgabe, kUmbuchung}) {
        auto* bild = new QLabel;
        bild->setPixmap(Buchungsartsymbol(typ).pixmap(16, 16));
        unten->addWidget(bild);
        unten->addWidget(new QLabel(QString::fromUtf8(typ == kEinnahme  ? "Einnahme"
                                                      : typ == kAusgabe ? "Ausgabe"
                                                                        : "Umbuchung")));
        unten->addSpacing(8);
    }

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(teiler_, 1);
    layout->addLayout(unten);

    // Default widths from the sample texts; the settings file may override them once it is known.
    const auto muster = JournalSpaltenmuster();
    baut_ = true;
    for (int i = 0; i < kJournalSpalten; ++i) {
        const char* m = muster[static_cast<std::size_t>(i)];
        // A non-empty sample text gives its pixel width plus kRand, e.g. a sample 60 pixels wide
        // yields 72; an empty sample gives kTextspalte.
        liste_->setColumnWidth(i, *m ? liste_->fontMetrics().horizontalAdvance(QString::fromUtf8(m)) + kRand
                                     : kTextspalte);
    }
    liste_->setColumnWidth(kSpNr, liste_->columnWidth(kSpNr) + 20); // the kind's picture
    baut_ = false;

    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

TBListeDlg::~TBListeDlg() = default;

// Stores the settings file and file handler, then applies the stored column widths and splitter
// position over the defaults from the constructor.
void TBListeDlg::Umgebung(IniDatei* ini, TFileMenuHandler* datei) {
    ini_ = ini;
    datei_ = datei;
    SpaltenbreitenLesen();
    SplitterLesen(teiler_, ini_, kAbschnitt, kTeilerSchluessel);
}

// ---- Refresh -----------------------------------------------------------------------------------

void TBListeDlg::Aktualisieren() {
    // Sort column and direction come from the file's view settings before the list is sorted with
    // them.
    AnsichtLesen();
    const bool erlaubt = dm_.stammdaten.loeschenerlaubt;
    menueLoeschen_->setVisible(erlaubt);
    mwstSpalten_ = dm_.stammdaten.mwstaktiv;
    kstSpalte_ = !dm_.kostenstellen.Leer();
    baut_ = true;
    // The VAT columns from kSpNetto to kSpSatz show only when VAT is active; the cost-centre
    // column only when cost centres exist.
    for (int i = kSpNetto; i <= kSpSatz; ++i)
        liste_->setColumnHidden(i, !mwstSpalten_);
    liste_->setColumnHidden(kSpKostenstelle, !kstSpalte_);
    baut_ = false;
    // Widths are read after the show/hide step so that columns hidden just now are skipped.
    SpaltenbreitenLesen();
    // Trees first: the list query is built from the nodes they select.
    BaeumeAufbauen();
    ListeNeuAufbauen();
}

// Takes a change event over into the shown rows; true means it was handled here or needs nothing,
// false leaves the update to a full rebuild.
bool TBListeDlg::AenderungUebernehmen(const Aenderungsereignis& e) {
    // An event from a rebuild is never merged; it is left to the full rebuild.
    if (e.herkunft == Aenderungsereignis::Herkunft::Neuaufbau) return false;
    bool buchungen = false;
    for (const Aenderungsort& o : e.orte) {
        switch (o.liste) {
        case Listenart::Buchungen:
            buchungen = true;
            break;
        // Lists whose records no row or tree of the journal shows.
        case Listenart::Vorlagen:
        case Listenart::Terminbuchungen:
        case Listenart::Rgmbuchungen:
        case Listenart::Filter:
        case Listenart::Textbausteine:
        case Listenart::Mwstsaetze:
        case Listenart::Notizen:
        case Listenart::Druckeinstellungen:
            break;
        default:
            return false; // names, columns or formats of the rows may have changed
        }
    }
    // No booking changed and the other lists touch nothing shown: nothing to do.
    if (!buchungen) return true;
    if (!isVisible()) {
        // Hidden, the window only marks itself stale; showEvent rebuilds it later.
        VeraltetSetzen(true);
        return true;
    }
    // With any tree empty there is no node to build a query from.
    if (b_->zeitraeume.liste.empty() || b_->konten.empty() || b_->rubriken.empty()) return false;
    // A booking outside the span so far adds periods to the tree: then everything is built anew.
    if (JournalZeitraeume(dm_).liste.size() != b_->zeitraeume.liste.size()) return false;
    const abfragetyp abfrage = JournalAbfrage(b_->konten[b_->konto].nr, b_->rubriken[b_->rubrik].nr,
                                              b_->zeitraeume.liste[b_->zeitraum]);
    const AbfragePruefer pruefer(dm_, abfrage);
    std::vector<std::uint32_t> zeilen = modell_->Zeilen();
    std::vector<Zeilenaenderung> schritte;
    // The core adjusts the row numbers in place and lists the insert and remove steps; when it
    // cannot, a full rebuild follows.
    if (!JournalNachfuehren(dm_, pruefer, modell_->Format(), sortSpalte_, absteigend_, e.orte, zeilen,
                            schritte))
        return false;
    baut_ = true;
    modell_->Nachfuehren(schritte, std::move(zeilen));
    baut_ = false;
    // Counted like a rebuild, so that NachAenderung sees the list has already followed the change.
    ++aufbauten_;
    // A row that came back (an undone delete) or came anew is the one the user looks for.
    for (const Zeilenaenderung& s : schritte)
        if (s.einfuegen) {
            const QModelIndex i = modell_->index(static_cast<int>(s.zeile), 0);
            liste_->setCurrentIndex(i);
            liste_->selectRow(i.row());
            liste_->scrollTo(i);
        }
    // The footer is recalculated from the new row count against the total number of bookings.
    fuss_->setText(Qs(JournalFusszeile(modell_->Zeilen().size(), dm_.buchungen.Anzahl())));
    ZustandAktualisieren();
    return true;
}

// Rebuilds the three trees from the data and selects again the node chosen before.
void TBListeDlg::BaeumeAufbauen() {
    // The first user-settings record, if there is one, holds the stored selection.
    const nutzereinstellungentyp* a =
        dm_.nutzereinstellungen.Anzahl() > 0 ? &dm_.nutzereinstellungen[0].daten : nullptr;
    // The stored selection, or what the trees showed before (a file without view settings).
    const std::int32_t kontoNr =
        a ? a->auswahl1 : (b_->konto < b_->konten.size() ? b_->konten[b_->konto].nr : 0);
    const std::int32_t rubrikNr =
        a ? a->auswahl2 : (b_->rubrik < b_->rubriken.size() ? b_->rubriken[b_->rubrik].nr : 0);
    const std::string zeitraumText =
        a ? a->auswahltext
          : (b_->zeitraum < b_->zeitraeume.liste.size() ? b_->zeitraeume.liste[b_->zeitraum].bezeichnung
                                                        : "");

    b_->konten = JournalKontenbaum(dm_);
    b_->rubriken = JournalRubrikenbaum(dm_);
    b_->zeitraeume = JournalZeitraeume(dm_);
    b_->konto = KnotenSuchen(b_->konten, kontoNr);
    b_->rubrik = KnotenSuchen(b_->rubriken, rubrikNr);
    // Periods are found again by their caption, accounts and categories by their number.
    b_->zeitraum = ZeitraumWiederfinden(b_->zeitraeume.liste, zeitraumText);

    // Period nodes carry their list index as number and the parent from the period list, so a
    // selected node's number is directly its index.
    std::vector<Auswahlknoten> zeitraum;
    zeitraum.reserve(b_->zeitraeume.liste.size());
    for (std::size_t i = 0; i < b_->zeitraeume.liste.size(); ++i)
        zeitraum.push_back(
            {b_->zeitraeume.liste[i].bezeichnung, static_cast<std::int32_t>(i), b_->zeitraeume.eltern[i]});

    // A refresh keeps open what the user opened (a year, a quarter, a category with sub-categories).
    const QStringList offen[] = {OffeneKnoten(konten_), OffeneKnoten(rubriken_), OffeneKnoten(zeitraum_)};
    baut_ = true;
    kontenModell_->Setzen(Auswahlbaumknoten(b_->konten));
    rubrikenModell_->Setzen(Auswahlbaumknoten(b_->rubriken));
    zeitraumModell_->Setzen(Auswahlbaumknoten(zeitraum));
    int baumNr = 0;
    for (auto [baum, modell, knoten] :
         {std::tuple{konten_, kontenModell_, b_->konto}, std::tuple{rubriken_, rubrikenModell_, b_->rubrik},
          std::tuple{zeitraum_, zeitraumModell_, b_->zeitraum}}) {
        const QStringList& warOffen = offen[baumNr++];
        // An empty tree has no node to select and is skipped.
        if (modell->Anzahl() == 0) continue;
        // The top level is always open; then the nodes the user had opened are reopened.
        baum->expandToDepth(0);
        KnotenOeffnen(baum, warOffen);
        const QModelIndex i = modell->IndexVon(knoten);
        baum->setCurrentIndex(i);
        baum->expand(i);
        baum->scrollTo(i);
    }
    baut_ = false;
}

// Queries and sorts the rows for the selected nodes and selects the booking auswahlNr, or else the
// row at the previous position.
void TBListeDlg::ListeNeuAufbauen(std::optional<std::int32_t> auswahlNr) {
    const std::optional<int> vorher = AktuelleZeile();
    // The repaint shows the message at once, before the query may take a while.
    fuss_->setText(QStringLiteral("Berechnung läuft..."));
    fuss_->repaint();
    if (b_->zeitraeume.liste.empty()) return;
    const abfragetyp abfrage = JournalAbfrage(b_->konten[b_->konto].nr, b_->rubriken[b_->rubrik].nr,
                                              b_->zeitraeume.liste[b_->zeitraum]);
    std::vector<std::uint32_t> zeilen = JournalZeilen(dm_, abfrage);
    JournalSortieren(dm_, JournalFormatVon(dm_), zeilen, sortSpalte_, absteigend_);
    const std::size_t anzahl = zeilen.size();
    baut_ = true;
    modell_->Setzen(std::move(zeilen));
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    ++aufbauten_;

    std::optional<int> zeile;
    if (auswahlNr) zeile = modell_->ZeileVon(*auswahlNr);
    // Falls back to the previous row position, clamped to the last row: previous row 7 with 5 rows
    // gives row 4; with no previous row, row 0.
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

// Reads the current node of each tree into Baeume; a view index without a node leaves that
// selection as it was.
void TBListeDlg::AbfrageListeChange() {
    if (auto k = kontenModell_->KnotenVon(konten_->currentIndex())) b_->konto = *k;
    if (auto k = rubrikenModell_->KnotenVon(rubriken_->currentIndex())) b_->rubrik = *k;
    if (auto k = zeitraumModell_->KnotenVon(zeitraum_->currentIndex())) b_->zeitraum = *k;
    AnsichtSpeichern();
    ListeNeuAufbauen();
}

// New and from-template only need a writable file; copy needs the core's consent and a writable
// file; edit and delete follow the core alone.
void TBListeDlg::ZustandAktualisieren() {
    const JournalKnoepfe k = JournalZustand(dm_, AusgewaehlteZeilen());
    const bool frei = !dm_.schreibgeschuetzt;
    neu_->setEnabled(frei);
    vonVorlage_->setEnabled(frei);
    bearbeiten_->setEnabled(k.bearbeiten);
    kopieren_->setEnabled(k.kopieren && frei);
    loeschen_->setEnabled(k.loeschen);
}

std::optional<int> TBListeDlg::AktuelleZeile() const {
    const QModelIndex i = liste_->currentIndex();
    // A current index beyond the rows counts as no current row.
    if (!i.isValid() || i.row() >= modell_->rowCount()) return std::nullopt;
    return i.row();
}

std::size_t TBListeDlg::AusgewaehlteZeilen() const {
    return static_cast<std::size_t>(liste_->selectionModel()->selectedRows().size());
}

// ---- Selections and sorting --------------------------------------------------------------------

void TBListeDlg::KontoWaehlen(std::int32_t nr) {
    konten_->setCurrentIndex(kontenModell_->IndexVon(KnotenSuchen(b_->konten, nr)));
}

void TBListeDlg::RubrikWaehlen(std::int32_t nr) {
    rubriken_->setCurrentIndex(rubrikenModell_->IndexVon(KnotenSuchen(b_->rubriken, nr)));
}

void TBListeDlg::ZeitraumWaehlen(const QString& bezeichnung) {
    zeitraum_->setCurrentIndex(
        zeitraumModell_->IndexVon(ZeitraumWiederfinden(b_->zeitraeume.liste, Std(bezeichnung))));
}

bool TBListeDlg::BuchungWaehlen(std::int32_t nr) {
    return BuchungZeigen(*liste_, *modell_, nr);
}

// Clicking the sorted column flips its direction; another column starts ascending.
void TBListeDlg::BuchgListViewColumnClick(int spalte) {
    if (spalte < 0 || spalte >= kJournalSpalten) return;
    absteigend_ = spalte == sortSpalte_ ? !absteigend_ : false;
    sortSpalte_ = spalte;
    AnsichtSpeichern();
    // The booking in the current row is remembered so it stays selected after the sort; with no
    // current row the model is asked for row -1.
    const std::int32_t nr = modell_->NrVon(AktuelleZeile().value_or(-1));
    baut_ = true;
    modell_->Sortieren(sortSpalte_, absteigend_);
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    // When no booking could be shown again, the buttons are updated here.
    if (nr == 0 || !BuchungWaehlen(nr)) ZustandAktualisieren();
}

// ---- View settings and column widths -----------------------------------------------------------

void TBListeDlg::AnsichtLesen() {
    // Without a settings record the sort from before stays.
    if (dm_.nutzereinstellungen.Anzahl() == 0) return;
    const nutzereinstellungentyp& a = dm_.nutzereinstellungen[0].daten;
    // A stored column outside the range is clamped, e.g. 40 becomes the last column.
    sortSpalte_ = std::clamp(a.zahl[1], 0, kJournalSpalten - 1);
    absteigend_ = a.zahl[2] != 0;
}

void TBListeDlg::AnsichtSpeichern() {
    // Nothing is stored without a settings record or before the trees hold nodes.
    if (dm_.nutzereinstellungen.Anzahl() == 0 || b_->konten.empty() || b_->zeitraeume.liste.empty()) return;
    nutzereinstellungentyp& a = dm_.nutzereinstellungen.Bearbeiten(0).daten;
    a.auswahl1 = b_->konten[b_->konto].nr;
    a.auswahl2 = b_->rubriken[b_->rubrik].nr;
    a.auswahltext = b_->zeitraeume.liste[b_->zeitraum].bezeichnung;
    a.zahl[1] = sortSpalte_;
    a.zahl[2] = absteigend_ ? 1 : 0;
    // The selection goes into the store at once and is saved with the file's next save; looking
    // around alone is no change the user would be asked to save.
}

// Stored widths replace the current ones; a missing or non-positive value leaves the column as it
// is, and hidden optional columns are skipped.
void TBListeDlg::SpaltenbreitenLesen() {
    if (!ini_) return;
    baut_ = true;
    for (int i = 0; i < kJournalSpalten; ++i) {
        if (i >= kSpNetto && i <= kSpSatz && !mwstSpalten_) continue;
        if (i == kSpKostenstelle && !kstSpalte_) continue;
        const int breite = ini_->LeseGanz(kAbschnitt, Spaltenschluessel(i), -1);
        if (breite > 0) liste_->setColumnWidth(i, breite);
    }
    baut_ = false;
}

void TBListeDlg::SpaltenbreiteSpeichern(int spalte) {
    // Hidden columns are not stored, as their width would be read as 0.
    if (!ini_ || spalte < 0 || spalte >= kJournalSpalten || liste_->isColumnHidden(spalte)) return;
    if (spalte >= kSpNetto && spalte <= kSpSatz && !mwstSpalten_) return;
    if (spalte == kSpKostenstelle && !kstSpalte_) return;
    ini_->SchreibeGanz(kAbschnitt, Spaltenschluessel(spalte), liste_->columnWidth(spalte));
}

// Sizes the columns to their contents on first show.
void TBListeDlg::SpaltenbreitenMessen() {
    // Columns the user has sized keep their width; the others fit their caption and the rows shown.
    baut_ = true;
    SpaltenNachInhalt(liste_, [this](int spalte) {
        // A column counts as user-sized when the settings file holds a positive width for it.
        return ini_ && ini_->LeseGanz(kAbschnitt, Spaltenschluessel(spalte), -1) > 0;
    });
    baut_ = false;
}

void TBListeDlg::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window of its own catches up here; in the main window its tab does this.
    if (Veraltet()) {
        VeraltetSetzen(false);
        Aktualisieren();
    }
    // Widths are measured only once, on the first show, when rows are present.
    if (!gemessen_) {
        gemessen_ = true;
        SpaltenbreitenMessen();
        // Without a stored split the trees take what shows a few levels, the list the rest.
        // (The window may not have its final size yet; the list takes what the window gains later.)
        if (!ini_ || ini_->LeseText(kAbschnitt, kTeilerSchluessel, "").empty()) {
            const QList<int> groessen = teiler_->sizes();
            const int gesamt = groessen.value(0) + groessen.value(1);
            // One tree row is at least the font height plus 2 pixels.
            const int zeile = std::max(konten_->sizeHintForRow(0), konten_->fontMetrics().height() + 2);
            // Tree area height without the trees' minimum, plus seven rows and the frames: e.g.
            // hint 100 − 70 + 7 × 18 + 2 = 158 pixels for the trees.
            const int oben = teiler_->widget(0)->minimumSizeHint().height() - konten_->minimumHeight() +
                             7 * zeile + 2 * konten_->frameWidth();
            // The list gets the remaining height but no less than its own minimum.
            teiler_->setSizes({oben, std::max(gesamt - oben, liste_->minimumHeight())});
        }
    }
}

// Column widths and the splitter position are stored on every hide.
void TBListeDlg::hideEvent(QHideEvent* e) {
    // The selections went into the file when they were made: when the file is closed the store may
    // already hold another file by the time the window is hidden.
    for (int i = 0; i < kJournalSpalten; ++i)
        SpaltenbreiteSpeichern(i);
    SplitterSpeichern(teiler_, ini_, kAbschnitt, kTeilerSchluessel);
    QWidget::hideEvent(e);
}

void TBListeDlg::closeEvent(QCloseEvent* e) {
    AnsichtSpeichern();
    QWidget::closeEvent(e);
}

// ---- Posting -----------------------------------------------------------------------------------

void TBListeDlg::NachAenderung(std::size_t aufbautenVorher, std::int32_t nr) {
    if (!isVisible()) {
        // Out of sight the window catches up when it is next shown.
        VeraltetSetzen(true);
        return;
    }
    // No rebuild or merged update has run since the count was taken, so the trees and list are
    // rebuilt here.
    if (aufbauten_ == aufbautenVorher) {
        // The period tree grows with a booking outside the span; the rows follow the new data.
        BaeumeAufbauen();
        ListeNeuAufbauen(nr);
    } else {
        BuchungWaehlen(nr);
    }
}

// Runs the booking dialog for b and saves the result; false when cancelled or when saving failed.
bool TBListeDlg::NeuBuchen(buchungstyp b, bool wiederholenZeigen) {
    TBuchungDatenDlg& d = Buchungsdialog();
    init_daten& e = dm_.einstellungen;
    // A new number, or 0 when the number range gives none.
    b.nr = dm_.NeueBuchungsNr().value_or(0);
    d.WiederholenAnbieten(wiederholenZeigen, wiederholenZeigen && e.buchungwiederholung);
    d.TextBehaltenAnbieten(e.buchungstextbehalten, textBehalten_);
    const std::size_t vorher = aufbauten_;
    const bool ok = d.Ausfuehren(BuchungsModus::Buchung, b, true, true);
    // The repeat and keep-text choices are stored even when the dialog is cancelled.
    if (wiederholenZeigen) e.buchungwiederholung = d.Wiederholen();
    if (e.buchungstextbehalten) textBehalten_ = d.TextBehalten();
    if (!ok) return false;
    const buchungstyp satz = d.Modell().Satz();
    const std::optional<Gebucht> gebucht = d.Modell().Speichern();
    if (!gebucht) {
        TGuiRueckfragen(this).Fehler("Die Buchung konnte nicht gespeichert werden.");
        return false;
    }
    // Date and text are kept for prefilling the next new booking.
    letztesDatum_ = satz.datum;
    letzterText_ = satz.buchungstext.str();
    // A scheduled booking passes 0 in place of its number.
    NachAenderung(vorher, gebucht->termin ? 0 : gebucht->nr);
    return true;
}

// Repeats the dialog for one booking after another while its repeat option stays checked; a cancel
// or failed save ends the loop.
void TBListeDlg::EinfgBtnClick() {
    if (dm_.schreibgeschuetzt) return;
    do {
        buchungstyp b = NeueBuchung();
        // Account and category are prefilled from the nodes selected in the trees.
        b.konto1 = KnotenVorbelegung(b_->konten, b_->konto);
        b.konto2 = KnotenVorbelegung(b_->rubriken, b_->rubrik);
        // Depending on the setting, the date of the last booking or today.
        b.datum = dm_.einstellungen.buchungsdatum ? letztesDatum_ : Heute();
        if (dm_.einstellungen.buchungstextbehalten && textBehalten_) b.buchungstext = letzterText_;
        if (!NeuBuchen(std::move(b), true)) return;
    } while (Buchungsdialog().Wiederholen());
}

void TBListeDlg::VonVorlageBtnClick() {
    if (dm_.schreibgeschuetzt) return;
    // The user picks a template; no choice or a number not found ends without posting.
    const std::optional<std::int32_t> nr = VorlageAuswaehlen(dm_, this, ini_);
    if (!nr) return;
    const std::int64_t pos = VorlageIndex(dm_, *nr);
    if (pos < 0) return;
    const buchungstyp& v = dm_.vorlagen[static_cast<std::size_t>(pos)].daten;
    buchungstyp b = BuchungAusVorlage(v);
    // A template made without a date would start the booking in 1899.
    if (dm_.einstellungen.buchungsdatum)
        b.datum = letztesDatum_;
    else if (b.datum <= 0)
        b.datum = Heute();
    NeuBuchen(std::move(b), false);
}

// Posts a new booking copied from the one in the current row, through the same dialog as a new
// booking.
void TBListeDlg::CopyBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !kopieren_->isEnabled()) return;
    const std::int64_t pos = dm_.buchungen.Position(modell_->NrVon(*zeile));
    if (pos < 0) return;
    buchungstyp b = dm_.buchungen[static_cast<std::size_t>(pos)].daten;
    b.name = "";
    // The copy is a booking of its own, not one more of a recurring booking's.
    b.kennung = "";
    NeuBuchen(std::move(b), false);
}

// Edits the booking in the current row in the dialog and saves it under the same number.
void TBListeDlg::BearbeitenBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !bearbeiten_->isEnabled()) return;
    const std::int32_t nr = modell_->NrVon(*zeile);
    const std::int64_t pos = dm_.buchungen.Position(nr);
    if (pos < 0) return;
    TBuchungDatenDlg& d = Buchungsdialog();
    d.WiederholenAnbieten(false, false);
    d.TextBehaltenAnbieten(false, false);
    const std::size_t vorher = aufbauten_;
    // The dialog is handed the stored record itself.
    if (!d.Ausfuehren(BuchungsModus::Buchung, dm_.buchungen[static_cast<std::size_t>(pos)].daten, false))
        return;
    if (!d.Modell().Speichern()) return;
    NachAenderung(vorher, nr);
}

void TBListeDlg::LoeschenBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !loeschen_->isEnabled()) return;
    const std::int32_t nr = modell_->NrVon(*zeile);
    const std::size_t vorher = aufbauten_;
    TGuiRueckfragen fragen(this);
    // BuchungLoeschen asks the user; a refusal or failure leaves the list as it is.
    if (!BuchungLoeschen(dm_, fragen, nr)) return;
    // The row now at the same position takes the selection (the last one at the end).
    if (!isVisible()) {
        VeraltetSetzen(true);
        return;
    }
    // A rebuild keeps the previous row position, clamped to the new last row.
    if (aufbauten_ == vorher) ListeNeuAufbauen();
}

// The number from BuchungAnfuegen selects the new row; without a number the list is left
// untouched.
std::optional<std::int32_t> TBListeDlg::JournalAnfuegen(const buchungstyp& b) {
    const std::size_t vorher = aufbauten_;
    const std::optional<std::int32_t> nr = BuchungAnfuegen(dm_, b);
    if (nr) NachAenderung(vorher, *nr);
    return nr;
}

// Prints the rows as shown, in their current order and filter; the callback marks the open file as
// changed.
void TBListeDlg::DruckBtnClick() {
    TJournalDruck bericht(dm_, modell_->Zeilen());
    DruckenAusFenster(this, bericht, QStringLiteral("Buchungsliste"), dm_, kSlotJournal, ini_, [this] {
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

// ---- Look and keys -----------------------------------------------------------------------------

void TBListeDlg::FarbenAnwenden(const Farbschema& s) {
    SeitenFarbenAnwenden(this, Seitengruppe::Buchen, {liste_, konten_, rubriken_, zeitraum_}, s, dm_);
    // Amount colours come from the positive and negative colour settings.
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    StatuszeileFaerben(fuss_, s);
}

// Return or Enter edits, Delete deletes, Insert adds a booking in the list; these keys are
// consumed, others go on.
bool TBListeDlg::eventFilter(QObject* objekt, QEvent* e) {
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
