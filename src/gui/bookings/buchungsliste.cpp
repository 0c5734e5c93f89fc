#include "gui/bookings/buchungsliste.h"

#include "bookings/buchungsoperationen.h"
#include "bookings/journal.h"
#include "bookings/zeitraeume.h"
#include "data/inidatei.h"
#include "gui/bookings/journalmodell.h"
#include "gui/masterdata/baummodell.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/shell/design.h"
#include "gui/shell/listenansicht.h"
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

constexpr const char* kAbschnitt = "Liste";
constexpr const char* kTeilerSchluessel = "Teiler"; // trees above, list below

} // namespace

struct BuchungslisteFenster::Baeume {
    std::vector<Auswahlknoten> konten, rubriken;
    Zeitraumauswahl zeitraeume;
    std::size_t konto = 0, rubrik = 0, zeitraum = 0; // selected nodes
};

BuchungslisteFenster::BuchungslisteFenster(Datenspeicher& dm, QWidget* parent)
    : TJournalFenster(dm, kAbschnitt, 0, QAbstractItemView::ExtendedSelection, true, parent),
      b_(std::make_unique<Baeume>()) {
    setObjectName(QStringLiteral("BListeDlg"));
    setWindowTitle(QStringLiteral("Buchungsliste /Buchung suchen"));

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
        connect(baum->selectionModel(), &QItemSelectionModel::currentChanged, this, [this] {
            if (!baut_) AbfrageListeChange();
        });
    }

    // The user decides how much room the filter trees take from the list; the choice is kept.
    teiler_ = new QSplitter(Qt::Vertical);
    teiler_->setObjectName(QStringLiteral("Teiler"));
    teiler_->setChildrenCollapsible(false);
    teiler_->addWidget(baeumeFlaeche);
    teiler_->addWidget(Listenflaeche());
    teiler_->setStretchFactor(0, 0);
    teiler_->setStretchFactor(1, 1);
    connect(teiler_, &QSplitter::splitterMoved, this,
            [this] { SplitterSpeichern(teiler_, ini_, kAbschnitt, kTeilerSchluessel); });

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(teiler_, 1);
    layout->addLayout(Fussleiste());

    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

BuchungslisteFenster::~BuchungslisteFenster() = default;

void BuchungslisteFenster::UmgebungGesetzt() {
    SplitterLesen(teiler_, ini_, kAbschnitt, kTeilerSchluessel);
}

// ---- Refresh -----------------------------------------------------------------------------------

void BuchungslisteFenster::Aktualisieren() {
    SortierungLesen();
    SpaltenEinrichten();
    BaeumeAufbauen();
    ListeNeuAufbauen();
}

bool BuchungslisteFenster::Unberuehrt(Listenart liste) const {
    // Lists whose records no row or tree of the journal shows.
    switch (liste) {
    case Listenart::Vorlagen:
    case Listenart::Terminbuchungen:
    case Listenart::Rgmbuchungen:
    case Listenart::Filter:
    case Listenart::Textbausteine:
    case Listenart::Mwstsaetze:
    case Listenart::Notizen:
    case Listenart::Druckeinstellungen:
        return true;
    default:
        return false;
    }
}

bool BuchungslisteFenster::Nachfuehrbar() const {
    if (b_->zeitraeume.liste.empty() || b_->konten.empty() || b_->rubriken.empty()) return false;
    // A booking outside the span so far adds periods to the tree: then everything is built anew.
    return JournalZeitraeume(dm_).liste.size() == b_->zeitraeume.liste.size();
}

bool BuchungslisteFenster::AbfrageBilden(abfragetyp& a) const {
    if (b_->zeitraeume.liste.empty()) return false;
    a = JournalAbfrage(b_->konten[b_->konto].nr, b_->rubriken[b_->rubrik].nr,
                       b_->zeitraeume.liste[b_->zeitraum]);
    return true;
}

void BuchungslisteFenster::NeuAufbauen(std::int32_t nr) {
    // The period tree grows with a booking outside the span; the rows follow the new data.
    BaeumeAufbauen();
    ListeNeuAufbauen(nr);
}

void BuchungslisteFenster::BaeumeAufbauen() {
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
    b_->zeitraum = ZeitraumWiederfinden(b_->zeitraeume.liste, zeitraumText);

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
        if (modell->Anzahl() == 0) continue;
        baum->expandToDepth(0);
        KnotenOeffnen(baum, warOffen);
        const QModelIndex i = modell->IndexVon(knoten);
        baum->setCurrentIndex(i);
        baum->expand(i);
        baum->scrollTo(i);
    }
    baut_ = false;
}

void BuchungslisteFenster::AbfrageListeChange() {
    if (auto k = kontenModell_->KnotenVon(konten_->currentIndex())) b_->konto = *k;
    if (auto k = rubrikenModell_->KnotenVon(rubriken_->currentIndex())) b_->rubrik = *k;
    if (auto k = zeitraumModell_->KnotenVon(zeitraum_->currentIndex())) b_->zeitraum = *k;
    AnsichtSpeichern();
    ListeNeuAufbauen();
}

// ---- Selections ----------------------------------------------------------------------------------

void BuchungslisteFenster::KontoWaehlen(std::int32_t nr) {
    konten_->setCurrentIndex(kontenModell_->IndexVon(KnotenSuchen(b_->konten, nr)));
}

void BuchungslisteFenster::RubrikWaehlen(std::int32_t nr) {
    rubriken_->setCurrentIndex(rubrikenModell_->IndexVon(KnotenSuchen(b_->rubriken, nr)));
}

void BuchungslisteFenster::ZeitraumWaehlen(const QString& bezeichnung) {
    zeitraum_->setCurrentIndex(
        zeitraumModell_->IndexVon(ZeitraumWiederfinden(b_->zeitraeume.liste, Std(bezeichnung))));
}

// ---- View settings -------------------------------------------------------------------------------

void BuchungslisteFenster::AnsichtSpeichern() {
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

void BuchungslisteFenster::ErstesZeigen() {
    // Without a stored split the trees take what shows a few levels, the list the rest.
    // (The window may not have its final size yet; the list takes what the window gains later.)
    if (ini_ && !ini_->LeseText(kAbschnitt, kTeilerSchluessel, "").empty()) return;
    const QList<int> groessen = teiler_->sizes();
    const int gesamt = groessen.value(0) + groessen.value(1);
    const int zeile = std::max(konten_->sizeHintForRow(0), konten_->fontMetrics().height() + 2);
    const int oben = teiler_->widget(0)->minimumSizeHint().height() - konten_->minimumHeight() + 7 * zeile +
                     2 * konten_->frameWidth();
    teiler_->setSizes({oben, std::max(gesamt - oben, BuchgListView()->minimumHeight())});
}

void BuchungslisteFenster::hideEvent(QHideEvent* e) {
    // The selections went into the file when they were made: when the file is closed the store may
    // already hold another file by the time the window is hidden.
    SplitterSpeichern(teiler_, ini_, kAbschnitt, kTeilerSchluessel);
    TJournalFenster::hideEvent(e);
}

void BuchungslisteFenster::closeEvent(QCloseEvent* e) {
    AnsichtSpeichern();
    QWidget::closeEvent(e);
}

// ---- Posting -----------------------------------------------------------------------------------

void BuchungslisteFenster::Vorbelegen(buchungstyp& b) const {
    b.konto1 = KnotenVorbelegung(b_->konten, b_->konto);
    b.konto2 = KnotenVorbelegung(b_->rubriken, b_->rubrik);
}

std::optional<std::int32_t> BuchungslisteFenster::JournalAnfuegen(const buchungstyp& b) {
    const std::size_t vorher = aufbauten_;
    const std::optional<std::int32_t> nr = BuchungAnfuegen(dm_, b);
    if (nr) NachAenderung(vorher, *nr);
    return nr;
}

void BuchungslisteFenster::DruckBtnClick() {
    TJournalDruck bericht(dm_, Modell()->Zeilen());
    Drucken(bericht, QStringLiteral("Buchungsliste"), kSlotJournal);
}

void BuchungslisteFenster::FarbenAnwenden(const Farbschema& s) {
    SeitenFarbenAnwenden(this, Seitengruppe::Buchen, {BuchgListView(), konten_, rubriken_, zeitraum_}, s,
                         dm_);
    ListeFaerben(s);
}

} // namespace kontorix::gui
