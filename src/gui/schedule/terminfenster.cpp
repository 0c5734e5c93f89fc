/*
 * This file is the shared base of the schedule windows. The base holds a table model over rows the
 * core builds, a table view with action buttons and a context menu, a status legend, and upper and
 * lower layouts for subclasses to fill. ListeNeuAufbauen takes the rows from the virtual
 * ZeilenErzeugen and sorts them by sortSpalte_ and absteigend_. It then gives them to the model,
 * restores the selection by row key, updates the buttons and calls the AuswahlGeaendert hook.
 * baut_ silences the selection and column-width handlers during changes made by code. aufbauten_
 * counts the rebuilds, so an edit after which the list was already rebuilt is not rebuilt again.
 * Sorting and widths live in the settings section the subclass names, and are available once
 * Umgebung has run.
 */
#include "gui/schedule/terminfenster.h"

#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "data/inidatei.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/design.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"
#include "schedule/terminlisten.h"

#include <QAbstractTableModel>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPainter>
#include <QPixmap>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kontorix::gui {

namespace {

/// A round lamp per state: green not yet due, amber due today, red overdue, grey with a bar expired.
QIcon Lampe(Faelligstatus s) {
    // The switch covers all four states, so `farbe` is always set before painting.
    QColor farbe;
    switch (s) {
    case Faelligstatus::NichtFaellig:
        farbe = QColor(0x2e, 0x9d, 0x3c);
        break;
    case Faelligstatus::Faellig:
        farbe = QColor(0xf0, 0xa8, 0x10);
        break;
    case Faelligstatus::Ueberfaellig:
        farbe = QColor(0xd0, 0x21, 0x21);
        break;
    case Faelligstatus::Abgelaufen:
        farbe = QColor(0x9a, 0x9a, 0x9a);
        break;
    }
    QPixmap p(16, 16);
    p.fill(Qt::transparent);
    QPainter maler(&p);
    maler.setRenderHint(QPainter::Antialiasing);
    maler.setPen(farbe.darker(150));
    maler.setBrush(farbe);
    maler.drawEllipse(QRectF(2.5, 2.5, 11, 11));
    // Only the expired state gets the white bar across the lamp.
    if (s == Faelligstatus::Abgelaufen) {
        maler.setPen(QPen(Qt::white, 1.6));
        maler.drawLine(QPointF(5.5, 8), QPointF(10.5, 8));
    }
    return QIcon(p);
}

// The icons are built once, on the first call, and picked by the enumerator's value, so the array
// order has to match the enum's declared values.
const QIcon& Statussymbol(Faelligstatus s) {
    static const QIcon symbole[] = {Lampe(Faelligstatus::NichtFaellig), Lampe(Faelligstatus::Faellig),
                                    Lampe(Faelligstatus::Ueberfaellig), Lampe(Faelligstatus::Abgelaufen)};
    return symbole[static_cast<int>(s)];
}

} // namespace

/// The rows of a schedule window; texts were made by the core when the rows were built.
class TTerminlistenModell final : public QAbstractTableModel {
public:
    TTerminlistenModell(QObject* parent) : QAbstractTableModel(parent) {}

    // A model reset drops the view's current index and selection, so callers choose the row again
    // afterwards.
    void Setzen(std::vector<std::string> koepfe, std::vector<Terminlistenzeile> zeilen) {
        beginResetModel();
        koepfe_ = std::move(koepfe);
        zeilen_ = std::move(zeilen);
        endResetModel();
    }
    // The rows are sorted in place inside a reset, so rows that were selected before have to be
    // found again by key.
    void Sortieren(int spalte, bool absteigend) {
        beginResetModel();
        TerminlisteSortieren(zeilen_, spalte, absteigend);
        endResetModel();
    }
    void FarbenSetzen(QColor positiv, QColor negativ) {
        positiv_ = positiv;
        negativ_ = negativ;
        // The whole table is announced as changed so the amount colours repaint; an empty model is
        // skipped, because index(-1, …) would be invalid.
        if (!zeilen_.empty()) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
    }
    [[nodiscard]] const std::vector<Terminlistenzeile>& Zeilen() const { return zeilen_; }
    // Row access is bounds-checked and yields nullptr outside the rows.
    [[nodiscard]] const Terminlistenzeile* Zeile(int i) const {
        return i >= 0 && i < rowCount() ? &zeilen_[static_cast<std::size_t>(i)] : nullptr;
    }

    int rowCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(zeilen_.size());
    }
    int columnCount(const QModelIndex& parent = {}) const override {
        return parent.isValid() ? 0 : static_cast<int>(koepfe_.size());
    }
    QVariant data(const QModelIndex& i, int rolle) const override {
        const Terminlistenzeile* z = Zeile(i.row());
        // A cell missing from a short row, or a column out of range, shows as empty.
        if (!z || i.column() < 0 || static_cast<std::size_t>(i.column()) >= z->zellen.size()) return {};
        const Terminzelle& c = z->zellen[static_cast<std::size_t>(i.column())];
        // A cell holding a Betragssumme counts as an amount: it is coloured by its sign and
        // aligned right.
        const bool betrag = std::holds_alternative<Betragssumme>(c.wert);
        switch (rolle) {
        case Qt::DisplayRole:
            return Qs(c.text);
        case Qt::DecorationRole:
            // Column 0 carries the status lamp and the status text as its tooltip.
            if (i.column() == 0) return Statussymbol(z->status);
            break;
        case Qt::ToolTipRole:
            if (i.column() == 0) return QString::fromUtf8(StatusText(z->status));
            break;
        case Qt::ForegroundRole:
            if (betrag) return c.negativ ? negativ_ : positiv_;
            break;
        case Qt::TextAlignmentRole:
            if (betrag) return static_cast<int>(Qt::AlignRight | Qt::AlignVCenter);
            break;
        default:
            break;
        }
        return {};
    }
    QVariant headerData(int s, Qt::Orientation o, int rolle) const override {
        if (o != Qt::Horizontal || rolle != Qt::DisplayRole || s < 0 || s >= columnCount()) return {};
        return Qs(koepfe_[static_cast<std::size_t>(s)]);
    }

private:
    std::vector<std::string> koepfe_;
    std::vector<Terminlistenzeile> zeilen_;
    QColor positiv_ = Qt::blue;
    QColor negativ_ = Qt::red;
};

TTerminFensterBasis::TTerminFensterBasis(Datenspeicher& dm, Terminliste art, const char* abschnitt,
                                         bool sortierungMerken, QWidget* parent)
    : QWidget(parent), TBuchungsdialogHalter(dm, this), dm_(dm), art_(art), abschnitt_(abschnitt),
      sortierungMerken_(sortierungMerken) {
    // The default sort column for the list kind; Umgebung may replace it with the stored one.
    sortSpalte_ = TerminVorgabespalte(art);

    modell_ = new TTerminlistenModell(this);
    liste_ = Tabellenansicht(modell_, QAbstractItemView::SingleSelection, "BuchgListView");
    TabelleBedienen(liste_, {.bearbeiten = [this] { BearbeitenBtnClick(); },
                             .loeschen = [this] { LoeschenBtnClick(); },
                             .neu =
                                 [this] {
                                     // The "new" key clicks the first new-button, so its enabled
                                     // state applies; before any button is added, the key does
                                     // nothing.
                                     if (!neu_.empty()) neu_.front()->click();
                                 },
                             .sortieren = [this](int spalte) { BuchgListViewColumnClick(spalte); },
                             .breiteNeu =
                                 [this](int spalte) {
                                     // Only widths the user drags are stored; column changes made
                                     // by code happen under baut_.
                                     if (!baut_) SpaltenbreiteSpeichern(spalte);
                                 }});

    bearbeiten_ = ListenKnopf("B&earbeiten", "BearbeitenBtn", this, [this] { BearbeitenBtnClick(); });
    kopieren_ = ListenKnopf("&Kopieren", "CopyBtn", this, [this] { CopyBtnClick(); });
    loeschen_ = ListenKnopf("&Löschen", "LoeschenBtn", this, [this] { LoeschenBtnClick(); });
    ausfuehren_ = ListenKnopf("Aus&führen", "BuchenBtn", this, [this] { BuchenBtnClick(); });
    drucken_ = ListenKnopf("Dr&ucken", "DruckBtn", this, [this] { DruckBtnClick(); });

    menue_ = new QMenu(this);
    // Only the scheduled list gives the menu entry the mnemonic A.
    KnopfEintrag(menue_, QString::fromUtf8(art == Terminliste::Termin ? "&Ausführen" : "Ausführen"),
                 ausfuehren_);
    menue_->addSeparator();
    KnopfEintrag(menue_, QStringLiteral("&Bearbeiten"), bearbeiten_);
    KnopfEintrag(menue_, QStringLiteral("&Löschen"), loeschen_);
    KnopfEintrag(menue_, QStringLiteral("&Kopieren"), kopieren_);
    Hauptliste(liste_, menue_);

    // The column holds edit, copy, delete and execute, then a stretch and print; new-buttons are
    // inserted above them later.
    knoepfe_ = new QVBoxLayout;
    for (QPushButton* k : {bearbeiten_, kopieren_, loeschen_, ausfuehren_})
        knoepfe_->addWidget(k);
    knoepfe_->addStretch();
    knoepfe_->addWidget(drucken_);
    auto* mitte = new QHBoxLayout;
    mitte->addWidget(liste_, 1);
    mitte->addLayout(knoepfe_);

    // The legend of the status icons.
    // Cut rather than widen a narrow window.
    auto* legendenFlaeche = new QWidget;
    legendenFlaeche->setSizePolicy(QSizePolicy::Ignored, QSizePolicy::Preferred);
    legendenZeile_ = new QHBoxLayout(legendenFlaeche);
    legendenZeile_->setContentsMargins(0, 0, 0, 0);
    legende_ = new QLabel;
    legende_->setObjectName(QStringLiteral("Legende"));
    legendenZeile_->addWidget(legende_, 1);
    std::vector<Faelligstatus> zustaende = {Faelligstatus::NichtFaellig, Faelligstatus::Faellig,
                                            Faelligstatus::Ueberfaellig};
    // Only the recurring and due lists can show expired rows, so only they show that state in the
    // legend.
    if (art != Terminliste::Termin) zustaende.push_back(Faelligstatus::Abgelaufen);
    for (Faelligstatus s : zustaende) {
        auto* bild = new QLabel;
        bild->setPixmap(Statussymbol(s).pixmap(16, 16));
        legendenZeile_->addWidget(bild);
        legendenZeile_->addWidget(new QLabel(QString::fromUtf8(StatusText(s))));
        legendenZeile_->addSpacing(8);
    }

    oben_ = new QVBoxLayout;
    unten_ = new QVBoxLayout;
    // From top to bottom: the subclass's upper area, the list with its buttons, the subclass's
    // lower area, and the legend.
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(oben_);
    layout->addLayout(mitte, 1);
    layout->addLayout(unten_);
    layout->addWidget(legendenFlaeche);
    // Ignored during rebuilds and sorting, which update the buttons themselves once the selection
    // is placed.
    connect(liste_->selectionModel(), &QItemSelectionModel::currentRowChanged, this, [this] {
        if (baut_) return;
        ZustandAktualisieren();
        AuswahlGeaendert();
    });
}

TTerminFensterBasis::~TTerminFensterBasis() = default;

// Each call inserts its button at position neuKnoepfe_ and then counts it, so new-buttons keep the
// order they were added in and stay above Bearbeiten.
void TTerminFensterBasis::NeuKnopfHinzufuegen(QPushButton* knopf, const QString& menuetext,
                                              void (TTerminFensterBasis::*aktion)()) {
    // Without auto-default, Enter in the window does not press a new-button.
    knopf->setAutoDefault(false);
    knoepfe_->insertWidget(neuKnoepfe_++, knopf);
    neu_.push_back(knopf);
    connect(knopf, &QPushButton::clicked, this, aktion);
    KnopfEintrag(menue_, menuetext, knopf);
}

// Either pointer may be null; without a settings file the defaults stay and no widths are read. A
// stored sort column counts only if it is below the current number of headers. "Sortierung 2"
// below 0 means descending, and its default of 1 means ascending. The list is always rebuilt.
void TTerminFensterBasis::Umgebung(IniDatei* ini, DateimenueSteuerung* datei) {
    ini_ = ini;
    datei_ = datei;
    if (ini_ && sortierungMerken_) {
        const int spalte = ini_->LeseGanz(abschnitt_, "Sortierung 1", sortSpalte_);
        if (spalte >= 0 && spalte < static_cast<int>(TerminlistenKoepfe(dm_, art_).size()))
            sortSpalte_ = spalte;
        absteigend_ = ini_->LeseGanz(abschnitt_, "Sortierung 2", 1) < 0;
    }
    SpaltenbreitenLesen();
    ListeNeuAufbauen();
}

// ---- Rows ---------------------------------------------------------------------------------------

std::vector<Terminlistenzeile> TTerminFensterBasis::ZeilenErzeugen() const {
    return TerminlistenZeilen(dm_, art_);
}

void TTerminFensterBasis::Aktualisieren() {
    ListeNeuAufbauen();
}

// Returns true only when every changed place lies in a list that none of this window's rows
// depends on; changes from a rebuild and any other list give false. Example: a change to filters
// and bookings gives true for the scheduled list and false for the recurring one.
bool TTerminFensterBasis::AenderungUebernehmen(const Aenderungsereignis& e) {
    if (e.herkunft == Aenderungsereignis::Herkunft::Neuaufbau) return false;
    for (const Aenderungsort& o : e.orte) {
        switch (o.liste) {
        // Lists whose records no row shows. A booking matters to the recurring bookings (its key
        // marks an occurrence as booked), text blocks to the due list's texts.
        case Listenart::Vorlagen:
        case Listenart::Filter:
        case Listenart::Notizen:
        case Listenart::Druckeinstellungen:
        case Listenart::Nutzereinstellungen:
            break;
        case Listenart::Buchungen:
            if (art_ != Terminliste::Termin) return false;
            break;
        case Listenart::Textbausteine:
            if (art_ == Terminliste::Faellig) return false;
            break;
        default:
            return false;
        }
    }
    return true;
}

void TTerminFensterBasis::ListeNeuAufbauen() {
    const Terminlistenzeile* vorher = Auswahl();
    // A row is identified across rebuilds by its due label and number joined by "/", e.g. label A
    // and number 7 give "A/7".
    const std::optional<std::string> schluessel =
        vorher ? std::optional<std::string>(vorher->faellig.beschriftung + "/" + std::to_string(vorher->nr))
               : std::nullopt;
    const int vorherZeile = AktuelleZeile().value_or(0);
    std::vector<Terminlistenzeile> zeilen = ZeilenErzeugen();
    TerminlisteSortieren(zeilen, sortSpalte_, absteigend_);
    // Under baut_, the model reset fires neither the selection handler nor width saving.
    baut_ = true;
    modell_->Setzen(TerminlistenKoepfe(dm_, art_), std::move(zeilen));
    // VAT columns only with VAT handling, the cost centre only when there are cost centres.
    for (int i = 0; i < modell_->columnCount(); ++i)
        liste_->setColumnHidden(i, !TerminspalteSichtbar(dm_, art_, i));
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    // NachAenderung compares this count to see whether a rebuild already happened.
    ++aufbauten_;
    // The row shown before keeps the selection; when it went (executed or deleted), the row now at
    // its place takes it.
    std::optional<int> zeile;
    const auto& z = modell_->Zeilen();
    for (std::size_t i = 0; schluessel && i < z.size(); ++i)
        if (z[i].faellig.beschriftung + "/" + std::to_string(z[i].nr) == *schluessel)
            zeile = static_cast<int>(i);
    // Fallback: the same index, clamped to the last row. Example: the sixth of six rows (index 5)
    // is executed and five rows remain, so index 4 is selected.
    if (!zeile && !z.empty()) zeile = std::min(vorherZeile, static_cast<int>(z.size()) - 1);
    baut_ = true;
    // The row is placed under baut_, so the button update and the hook below run exactly once.
    ZeileZeigen(liste_, zeile);
    baut_ = false;
    SpaltenMessen();
    ZustandAktualisieren();
    AuswahlGeaendert();
}

bool TTerminFensterBasis::Leer() const {
    return modell_->rowCount() == 0;
}

std::optional<int> TTerminFensterBasis::AktuelleZeile() const {
    const QModelIndex i = liste_->currentIndex();
    // No current index, or one past the model's rows, means no selection.
    if (!i.isValid() || i.row() >= modell_->rowCount()) return std::nullopt;
    return i.row();
}

const Terminlistenzeile* TTerminFensterBasis::Auswahl() const {
    const auto z = AktuelleZeile();
    return z ? modell_->Zeile(*z) : nullptr;
}

int TTerminFensterBasis::Zeilenanzahl() const {
    return modell_->rowCount();
}

QString TTerminFensterBasis::Zelltext(int zeile, int spalte) const {
    return modell_->data(modell_->index(zeile, spalte), Qt::DisplayRole).toString();
}

// Out of range gives false; otherwise the current-row signal updates the buttons and calls the
// hook, as a user's click would.
bool TTerminFensterBasis::ZeileWaehlen(int zeile) {
    if (zeile < 0 || zeile >= modell_->rowCount()) return false;
    liste_->setCurrentIndex(modell_->index(zeile, 0));
    liste_->selectRow(zeile);
    return true;
}

void TTerminFensterBasis::ZustandAktualisieren() {
    // The core decides every button's state from the selected row, which may be null.
    const Terminknoepfe k = TerminlistenZustand(dm_, Auswahl());
    for (QPushButton* n : neu_)
        n->setEnabled(k.neu);
    bearbeiten_->setEnabled(k.bearbeiten);
    kopieren_->setEnabled(k.kopieren);
    loeschen_->setEnabled(k.loeschen);
    ausfuehren_->setEnabled(k.ausfuehren);
}

void TTerminFensterBasis::BuchgListViewColumnClick(int spalte) {
    if (spalte < 0 || spalte >= modell_->columnCount()) return;
    // A click on the sorted column reverses the direction, and any other column sorts ascending.
    // Example: column 2 ascending, then a click on 2 gives descending, and a click on 3 gives
    // ascending by 3.
    absteigend_ = spalte == sortSpalte_ ? !absteigend_ : false;
    sortSpalte_ = spalte;
    SortierungSpeichern();
    // The selected row keeps the selection wherever it moves.
    const Terminlistenzeile* vorher = Auswahl();
    // Number 0 stands for no selection, and then no row is chosen again after sorting; the reset
    // has cleared the selection.
    const std::int32_t nr = vorher ? vorher->nr : 0;
    const std::string beschriftung = vorher ? vorher->faellig.beschriftung : std::string();
    baut_ = true;
    modell_->Sortieren(sortSpalte_, absteigend_);
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    const auto& z = modell_->Zeilen();
    for (std::size_t i = 0; nr != 0 && i < z.size(); ++i)
        if (z[i].nr == nr && z[i].faellig.beschriftung == beschriftung) ZeileWaehlen(static_cast<int>(i));
    ZustandAktualisieren();
}

// ---- Settings file ------------------------------------------------------------------------------

void TTerminFensterBasis::SortierungSpeichern() {
    // Only windows that remember sorting write it; -1 and 1 match how Umgebung reads the
    // direction.
    if (!ini_ || !sortierungMerken_) return;
    ini_->SchreibeGanz(abschnitt_, "Sortierung 1", sortSpalte_);
    ini_->SchreibeGanz(abschnitt_, "Sortierung 2", absteigend_ ? -1 : 1);
}

void TTerminFensterBasis::SpaltenbreitenLesen() {
    if (!ini_) return;
    baut_ = true;
    for (int i = 0; i < modell_->columnCount(); ++i) {
        const int breite = ini_->LeseGanz(abschnitt_, "Spalte " + std::to_string(i), -1);
        // The default of -1 means nothing is stored, and any width that is not positive leaves the
        // column as the view sized it.
        if (breite > 0) liste_->setColumnWidth(i, breite);
    }
    baut_ = false;
}

void TTerminFensterBasis::SpaltenbreiteSpeichern(int spalte) {
    // Hidden columns are skipped, so the width stored for them earlier stays in the file.
    if (!ini_ || spalte < 0 || spalte >= modell_->columnCount() || liste_->isColumnHidden(spalte)) return;
    ini_->SchreibeGanz(abschnitt_, "Spalte " + std::to_string(spalte), liste_->columnWidth(spalte));
}

void TTerminFensterBasis::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window that was marked stale while hidden rebuilds its list when it is shown.
    if (Veraltet()) {
        VeraltetSetzen(false);
        Aktualisieren();
    }
    SpaltenMessen();
}

void TTerminFensterBasis::SpaltenMessen() {
    // Once, on the first rows shown: an empty list would leave every column as narrow as its caption.
    if (gemessen_ || !isVisible() || modell_->rowCount() == 0) return;
    gemessen_ = true;
    baut_ = true;
    // Column 0 gets a fixed 30 px for the lamp; the predicate marks column 0 and every column that
    // has a stored width in the settings file.
    liste_->setColumnWidth(0, 30);
    SpaltenNachInhalt(liste_, [this](int spalte) {
        return spalte == 0 ||
               (ini_ && ini_->LeseGanz(abschnitt_, "Spalte " + std::to_string(spalte), -1) > 0);
    });
    baut_ = false;
}

void TTerminFensterBasis::hideEvent(QHideEvent* e) {
    // Every column's width is stored on hiding, before the base handles the event.
    for (int i = 0; i < modell_->columnCount(); ++i)
        SpaltenbreiteSpeichern(i);
    QWidget::hideEvent(e);
}

// ---- Records ------------------------------------------------------------------------------------

void TTerminFensterBasis::NachAenderung(std::size_t aufbautenVorher) {
    // A hidden window only marks itself stale, and showEvent rebuilds it. A visible one rebuilds
    // only when no rebuild happened since `aufbautenVorher`. Example: count 3 before the dialog, 4
    // after it, so the rebuild is skipped.
    if (!isVisible()) {
        VeraltetSetzen(true);
        return;
    }
    if (aufbauten_ == aufbautenVorher) ListeNeuAufbauen();
}

bool TTerminFensterBasis::NeuErfassen(BuchungsModus modus, const buchungstyp& b, bool wiederholen) {
    const std::size_t vorher = aufbauten_;
    if (!TBuchungsdialogHalter::NeuErfassen(
            modus, b, wiederholen, wiederholen,
            "Der Eintrag konnte nicht gespeichert werden: keine Nummer mehr frei."))
        return false;
    NachAenderung(vorher);
    return true;
}

void TTerminFensterBasis::NeueTerminbuchung() {
    // A write-protected file allows no new records.
    if (dm_.schreibgeschuetzt) return;
    do {
        buchungstyp b = kontorix::NeueTerminbuchung();
        // No free number gives 0.
        b.nr = dm_.NeueTerminNr().value_or(0);
        ErfassungFortsetzen(b);
        if (!NeuErfassen(BuchungsModus::Terminbuchung, b, true)) return;
    } while (Buchungsdialog().Wiederholen());
}

void TTerminFensterBasis::NeueRgmBuchung() {
    if (dm_.schreibgeschuetzt) return;
    do {
        std::optional<buchungstyp> r = dm_.RgmBuchungInitialisieren();
        // No free key stops the loop with an error message.
        if (!r) {
            TGuiRueckfragen(this).Fehler("Es ist kein Schlüssel für eine weitere regelmäßige Buchung frei.");
            return;
        }
        r->nr = dm_.NeueRgmNr().value_or(0);
        ErfassungFortsetzen(*r);
        if (!NeuErfassen(BuchungsModus::RgmBuchung, *r, true)) return;
    } while (Buchungsdialog().Wiederholen());
}

void TTerminFensterBasis::SatzBearbeiten(bool termin, std::int32_t nr, BuchungsModus modus) {
    const TBuchungObject* o = termin ? dm_.terminbuchungen.NachNr(nr) : dm_.rgmbuchungen.NachNr(nr);
    if (!o) return;
    const std::size_t vorher = aufbauten_;
    // The dialog gets a copy of the record, not the stored object.
    const buchungstyp satz = o->daten;
    if (ImDialogBearbeiten(modus, satz)) NachAenderung(vorher);
}

void TTerminFensterBasis::SatzKopieren(bool termin, std::int32_t nr) {
    const TBuchungObject* o = termin ? dm_.terminbuchungen.NachNr(nr) : dm_.rgmbuchungen.NachNr(nr);
    if (!o || dm_.schreibgeschuetzt) return;
    buchungstyp b = o->daten;
    // A scheduled copy loses its name and key and gets a new number; a recurring copy gets a new
    // key and the suffix "-2", e.g. "Miete" becomes "Miete-2".
    if (termin) {
        b.name = "";
        b.kennung = "";
        b.nr = dm_.NeueTerminNr().value_or(0);
        NeuErfassen(BuchungsModus::Terminbuchung, b, false);
        return;
    }
    // The copy's occurrences are its own: a fresh key, so that bookings of the original do not count.
    const auto kennung = dm_.NeueRgmKennung();
    // Without a free key, nothing is copied and no message is shown.
    if (!kennung) return;
    b.kennung = *kennung;
    b.name = b.name.str() + "-2";
    b.nr = dm_.NeueRgmNr().value_or(0);
    NeuErfassen(BuchungsModus::RgmBuchung, b, false);
}

void TTerminFensterBasis::SatzLoeschen(bool termin, std::int32_t nr) {
    TGuiRueckfragen fragen(this);
    const std::size_t vorher = aufbauten_;
    bool ok = false;
    if (termin) {
        ok = TerminLoeschen(dm_, fragen, nr, true);
    } else if (const TBuchungObject* r = dm_.rgmbuchungen.NachNr(nr)) {
        ok = RgmLoeschen(dm_, fragen, nr, r->daten.name.str(), true);
    }
    if (ok) NachAenderung(vorher);
}

void TTerminFensterBasis::BearbeitenBtnClick() {
    const Terminlistenzeile* z = Auswahl();
    // Keys and menu entries lead here too, so a disabled button is checked here as well.
    if (!z || !bearbeiten_->isEnabled()) return;
    // A recurring row opened from the due list gets its own dialog mode; scheduled rows always use
    // the scheduled mode.
    const BuchungsModus modus = z->termin                      ? BuchungsModus::Terminbuchung
                                : art_ == Terminliste::Faellig ? BuchungsModus::RgmAusFaelligkeit
                                                               : BuchungsModus::RgmBuchung;
    SatzBearbeiten(z->termin, z->nr, modus);
}

void TTerminFensterBasis::CopyBtnClick() {
    const Terminlistenzeile* z = Auswahl();
    if (!z || !kopieren_->isEnabled()) return;
    SatzKopieren(z->termin, z->nr);
}

void TTerminFensterBasis::LoeschenBtnClick() {
    const Terminlistenzeile* z = Auswahl();
    if (!z || !loeschen_->isEnabled()) return;
    SatzLoeschen(z->termin, z->nr);
}

void TTerminFensterBasis::BuchenBtnClick() {
    const Terminlistenzeile* z = Auswahl();
    if (!z || !ausfuehren_->isEnabled()) return;
    // The row is copied because executing it can rebuild the list, which replaces the model's rows
    // that `z` points into.
    const Terminlistenzeile zeile = *z;
    TGuiRueckfragen fragen(this);
    const std::size_t vorher = aufbauten_;
    if (ZeileAusfuehren(dm_, fragen, art_, zeile)) NachAenderung(vorher);
}

void TTerminFensterBasis::DruckBtnClick() {
    // The period comes from the subclass; the report takes the rows in the order they are shown.
    const auto [von, bis] = Druckbereich();
    TTerminlistenDruck bericht(dm_, art_, modell_->Zeilen(), von, bis);
    const QString name = art_ == Terminliste::Termin ? QStringLiteral("Terminbuchungsliste")
                         : art_ == Terminliste::Rgm  ? QStringLiteral("Regelmäßige Buchungen")
                                                     : QStringLiteral("Fällige Buchungen");
    const int slot = art_ == Terminliste::Termin ? kSlotTermin
                     : art_ == Terminliste::Rgm  ? kSlotRgm
                                                 : kSlotFaellig;
    // The callback marks the data file as changed; without a file-menu control it does nothing.
    DruckenAusFenster(this, bericht, name, dm_, slot, ini_, [this] {
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

// ---- Look ------------------------------------------------------------------------------------

void TTerminFensterBasis::FarbenAnwenden(const Farbschema& s) {
    // This applies the page colours, the amount colours from the file's settings to the model, and
    // the colours of the legend row.
    SeitenFarbenAnwenden(this, Seitengruppe::Buchen, {liste_}, s, dm_);
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    StatuszeileFaerben(legende_, s);
}

} // namespace kontorix::gui
