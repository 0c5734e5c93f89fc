/*
 * Lists the bookings a query selects, in a table over TJournalModell, with editing buttons beside
 * it, a popup menu, and a footer line with the count and a legend. A derived window supplies the
 * query through AbfrageBilden. ListeNeuAufbauen turns that query into sorted booking positions for
 * the model, while AenderungUebernehmen follows changed bookings row by row through the saved
 * AbfragePruefer. The counter aufbauten_ lets each button handler tell whether a change notice
 * already refreshed the rows while its dialog was open. baut_ marks column and row changes made by
 * code, so that only the user's resizing is written to the settings file, and that happens only
 * once Umgebung has set it. A hidden window marks itself stale and catches up in showEvent.
 */
#include "gui/bookings/journalfenster.h"

#include "basis/datum.h"
#include "bookings/abfrage.h"
#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "bookings/journal.h"
#include "bookings/vorlagen.h"
#include "data/inidatei.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/bookings/journalmodell.h"
#include "gui/bookings/vorlagenfenster.h"
#include "gui/data/dateimenue_steuerung.h"
#include "gui/data/gui_rueckfragen.h"
#include "gui/masterdata/stammfarben.h"
#include "gui/printing/druckvorschau.h"
#include "gui/shell/design.h"
#include "gui/shell/listenansicht.h"
#include "gui/shell/texte.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTableView>
#include <QVBoxLayout>
#include <algorithm>

namespace kontorix::gui {

namespace {

// Key of a column's width in the window's settings section, e.g. column 3 gives "Spalte 3".
std::string Spaltenschluessel(int spalte) {
    return "Spalte " + std::to_string(spalte);
}

} // namespace

QTableView* Buchungsliste(TJournalModell* modell, QAbstractItemView::SelectionMode auswahl,
                          const char* datumsmuster) {
    QTableView* liste = Tabellenansicht(modell, auswahl, "BuchgListView");
    const auto muster = JournalSpaltenmuster();
    for (int i = 0; i < kJournalSpalten; ++i) {
        // The date column measures the caller's pattern instead of the standard sample, so each
        // window can choose how much room a date gets.
        const char* m = i == kSpDatum ? datumsmuster : muster[static_cast<std::size_t>(i)];
        // Width is the sample's pixel width plus 8 pixels of padding; an empty sample gives a
        // fixed 105 pixels.
        liste->setColumnWidth(i, *m ? liste->fontMetrics().horizontalAdvance(QString::fromUtf8(m)) + 8 : 105);
    }
    // The number column also carries the 16-pixel kind icon that data() returns as decoration,
    // hence 20 extra pixels.
    liste->setColumnWidth(kSpNr, liste->columnWidth(kSpNr) + 20); // the kind's picture
    return liste;
}

/// The query of the selection and its prepared form, kept to test changed bookings against.
struct TJournalFenster::Abfrage {
    // Filled by AbfrageBilden on each rebuild.
    abfragetyp abfrage;
    // Rebuilt from `abfrage` on each rebuild and null before the first one; AenderungUebernehmen
    // needs it to decide whether a changed booking belongs to the list.
    std::unique_ptr<AbfragePruefer> pruefer;
};

// Builds the widgets only: the rows stay empty until ListeNeuAufbauen runs, and widths from the
// settings file wait for Umgebung.
TJournalFenster::TJournalFenster(Datenspeicher& dm, const char* abschnitt, int ansicht,
                                 QAbstractItemView::SelectionMode auswahl, bool erfassungMerken,
                                 QWidget* parent)
    : QWidget(parent), TBuchungsdialogHalter(dm, this), dm_(dm), abschnitt_(abschnitt), ansicht_(ansicht),
      erfassungMerken_(erfassungMerken), abfrage_(std::make_unique<Abfrage>()) {
    modell_ = new TJournalModell(dm_, this);
    liste_ = Buchungsliste(modell_, auswahl, " 99.99.9999   ");
    TabelleBedienen(liste_, {.bearbeiten = [this] { BearbeitenBtnClick(); },
                             .loeschen = [this] { LoeschenBtnClick(); },
                             .neu = [this] { EinfgBtnClick(); },
                             .sortieren = [this](int spalte) { BuchgListViewColumnClick(spalte); },
                             .breiteNeu =
                                 [this](int spalte) {
                                     // Resizes done by code while baut_ is set (setup, model
                                     // reset, fitting to content) are not saved, so saved widths
                                     // are only the ones the user chose.
                                     if (!baut_) SpaltenbreiteSpeichern(spalte);
                                 }});
    // Every selection change re-evaluates which buttons apply.
    connect(liste_->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            [this] { ZustandAktualisieren(); });

    neu_ = ListenKnopf("&Neue Buchg.", "EinfgBtn", this, [this] { EinfgBtnClick(); });
    vonVorlage_ = ListenKnopf("Neu von &Vorlage", "VonVorlageBtn", this, [this] { VonVorlageBtnClick(); });
    bearbeiten_ = ListenKnopf("B&earbeiten", "BearbeitenBtn", this, [this] { BearbeitenBtnClick(); });
    kopieren_ = ListenKnopf("&Kopieren", "CopyBtn", this, [this] { CopyBtnClick(); });
    loeschen_ = ListenKnopf("&Löschen", "LoeschenBtn", this, [this] { LoeschenBtnClick(); });
    drucken_ = ListenKnopf("Dr&ucken", "DruckBtn", this, [this] { DruckBtnClick(); });
    menue_ = new QMenu(this);
    KnopfEintrag(menue_, QStringLiteral("&Bearbeiten"), bearbeiten_);
    // The delete action is kept so that ZustandAktualisieren can hide it where deleting is not
    // allowed.
    menueLoeschen_ = KnopfEintrag(menue_, QStringLiteral("&Löschen"), loeschen_);
    KnopfEintrag(menue_, QStringLiteral("&Kopieren"), kopieren_);
    KnopfEintrag(menue_, QStringLiteral("Neu"), neu_);
    Hauptliste(liste_, menue_);

    // The buttons stand beside the list, so that the window stays narrow enough for the main
    // window's panel next to the navigation tree.
    auto* knoepfe = new QVBoxLayout;
    // Five buttons at the top of the side column; the stretch pushes the print button to its
    // bottom.
    for (QPushButton* k : {neu_, vonVorlage_, bearbeiten_, kopieren_, loeschen_})
        knoepfe->addWidget(k);
    knoepfe->addStretch();
    knoepfe->addWidget(drucken_);
    // Not placed in a layout here: the derived window fetches it through Listenflaeche and puts it
    // into its own layout, together with Fussleiste.
    listenFlaeche_ = new QWidget;
    auto* mitte = new QHBoxLayout(listenFlaeche_);
    mitte->setContentsMargins(0, 0, 0, 0);
    mitte->addWidget(liste_, 1);
    mitte->addLayout(knoepfe);

    fuss_ = new QLabel;
    fuss_->setObjectName(QStringLiteral("Fusszeile"));
    fussleiste_ = new QHBoxLayout;
    fussleiste_->addWidget(fuss_, 1);
    // One icon and caption per booking kind forms the legend, matching the icons of the number
    // column.
    for (std::int32_t typ : {kEinnahme, kAusgabe, kUmbuchung}) {
        auto* bild = new QLabel;
        bild->setPixmap(Buchungsartsymbol(typ).pixmap(16, 16));
        fussleiste_->addWidget(bild);
        fussleiste_->addWidget(new QLabel(QString::fromUtf8(typ == kEinnahme  ? "Einnahme"
                                                            : typ == kAusgabe ? "Ausgabe"
                                                                              : "Umbuchung")));
        fussleiste_->addSpacing(8);
    }
}

TJournalFenster::~TJournalFenster() = default;

void TJournalFenster::Umgebung(IniDatei* ini, DateimenueSteuerung* datei) {
    // The settings file must be set before SpaltenEinrichten, which reads the saved widths from
    // it; the hook runs last, so a derived window sees both pointers set.
    ini_ = ini;
    datei_ = datei;
    SpaltenEinrichten();
    UmgebungGesetzt();
}

// ---- Rows ----------------------------------------------------------------------------------------

void TJournalFenster::SortierungLesen() {
    // Without an entry for this view the defaults stay: column 0, ascending.
    if (dm_.nutzereinstellungen.Anzahl() <= static_cast<std::size_t>(ansicht_)) return;
    const nutzereinstellungentyp& a = dm_.nutzereinstellungen[static_cast<std::size_t>(ansicht_)].daten;
    // A stored column out of range is clamped, e.g. 99 becomes the last column, so the sort and
    // header indicator never get an invalid index.
    sortSpalte_ = std::clamp(a.zahl[1], 0, kJournalSpalten - 1);
    absteigend_ = a.zahl[2] != 0;
}

void TJournalFenster::SpaltenEinrichten() {
    // Hiding columns and setting widths would otherwise reach the width callback and write these
    // values straight back.
    baut_ = true;
    const bool mwst = dm_.stammdaten.mwstaktiv;
    // The VAT columns kSpNetto through kSpSatz show only while VAT is active; the cost-centre
    // column shows only when cost centres exist.
    for (int i = kSpNetto; i <= kSpSatz; ++i)
        liste_->setColumnHidden(i, !mwst);
    liste_->setColumnHidden(kSpKostenstelle, dm_.kostenstellen.Leer());
    if (ini_) {
        for (int i = 0; i < kJournalSpalten; ++i) {
            // Hidden columns keep their width; a missing entry (-1) or a non-positive one leaves
            // the sample width in place.
            if (liste_->isColumnHidden(i)) continue;
            const int breite = ini_->LeseGanz(abschnitt_, Spaltenschluessel(i), -1);
            if (breite > 0) liste_->setColumnWidth(i, breite);
        }
    }
    // A width saved while the list was empty or narrow never cuts a date or an amount.
    DatumUndBetragGanz(liste_);
    baut_ = false;
}

void TJournalFenster::ListeNeuAufbauen(std::optional<std::int32_t> auswahlNr) {
    const std::optional<int> vorher = AktuelleZeile();
    // repaint draws the text at once, since the work below blocks the event loop and a queued
    // update would come only after it.
    fuss_->setText(QStringLiteral("Berechnung läuft..."));
    fuss_->repaint();
    // Without a query nothing below runs, and the rows, checker and counter stay as they were.
    if (!AbfrageBilden(abfrage_->abfrage)) return;
    // The checker always matches the current query, so later changes are tested against the
    // selection the rows came from.
    abfrage_->pruefer = std::make_unique<AbfragePruefer>(dm_, abfrage_->abfrage);
    std::vector<std::uint32_t> zeilen = JournalZeilen(dm_, abfrage_->abfrage);
    // The file's order is nearly always the numbers' order: a million rows need no sorting then.
    const bool geordnet =
        sortSpalte_ == kSpNr && !absteigend_ &&
        std::is_sorted(zeilen.begin(), zeilen.end(), [this](std::uint32_t a, std::uint32_t b) {
            return dm_.buchungen[a].daten.nr < dm_.buchungen[b].daten.nr;
        });
    if (!geordnet) JournalSortieren(dm_, JournalFormatVon(dm_), zeilen, sortSpalte_, absteigend_);
    const std::size_t anzahl = zeilen.size();
    // The model reset and the new sort indicator are changes made by code, not user actions on the
    // header or the columns.
    baut_ = true;
    modell_->Setzen(std::move(zeilen));
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    // Rows of other amounts may need more room than the ones before; a widened column is kept.
    if (gemessen_) DatumUndBetragGanz(liste_);
    // Counted so that NachAenderung and LoeschenBtnClick can tell whether this rebuild already
    // happened.
    ++aufbauten_;

    std::optional<int> zeile;
    if (auswahlNr) zeile = modell_->ZeileVon(*auswahlNr);
    // Without a requested booking the same row position stays selected, clamped to the last row:
    // row 7 before and 5 rows now gives row 4; an empty list selects nothing.
    if (!zeile && anzahl > 0) zeile = std::min(vorher.value_or(0), static_cast<int>(anzahl) - 1);
    ZeileZeigen(liste_, zeile);
    // The footer shows the listed count against the count of all bookings.
    fuss_->setText(Qs(JournalFusszeile(anzahl, dm_.buchungen.Anzahl())));
    ZustandAktualisieren();
}

bool TJournalFenster::AenderungUebernehmen(const Aenderungsereignis& e) {
    // A notice that comes from a rebuild is never followed row by row.
    if (e.herkunft == Aenderungsereignis::Herkunft::Neuaufbau) return false;
    bool buchungen = false;
    for (const Aenderungsort& o : e.orte) {
        // Only booking changes can be followed; any other list the window does not call Unberuehrt
        // makes the whole change unfit for it.
        if (o.liste == Listenart::Buchungen)
            buchungen = true;
        else if (!Unberuehrt(o.liste))
            return false; // names, columns or formats of the rows may have changed
    }
    // Only lists that leave the rows untouched changed, so the rows are already current.
    if (!buchungen) return true;
    // A hidden window only marks itself stale and rebuilds on the next show, in showEvent.
    if (!isVisible()) {
        VeraltetSetzen(true);
        return true;
    }
    // No checker means no query has been built yet.
    if (!abfrage_->pruefer || !Nachfuehrbar()) return false;
    // A copy: JournalNachfuehren edits it into the list after the change and records each inserted
    // or removed row in `schritte`; on failure the model stays untouched.
    std::vector<std::uint32_t> zeilen = modell_->Zeilen();
    std::vector<Zeilenaenderung> schritte;
    if (!JournalNachfuehren(dm_, *abfrage_->pruefer, modell_->Format(), sortSpalte_, absteigend_, e.orte,
                            zeilen, schritte))
        return false;
    baut_ = true;
    modell_->Nachfuehren(schritte, std::move(zeilen));
    baut_ = false;
    // This counts as a rebuild, so a button handler waiting on its dialog only selects its booking
    // instead of rebuilding.
    ++aufbauten_;
    // A row that came back (an undone delete) or came anew is the one the user looks for.
    for (const Zeilenaenderung& s : schritte)
        if (s.einfuegen) BuchungWaehlen(modell_->NrVon(static_cast<int>(s.zeile)));
    fuss_->setText(Qs(JournalFusszeile(modell_->Zeilen().size(), dm_.buchungen.Anzahl())));
    ZustandAktualisieren();
    return true;
}

void TJournalFenster::ZustandAktualisieren() {
    const bool frei = !dm_.schreibgeschuetzt;
    const std::size_t markiert = static_cast<std::size_t>(liste_->selectionModel()->selectedRows().size());
    // With no rows, any selection the view still reports counts as none.
    const JournalKnoepfe k = JournalZustand(dm_, modell_->rowCount() > 0 ? markiert : 0);
    // New and template need a writable file; copy needs both that and JournalZustand's approval,
    // while edit and delete follow JournalZustand alone.
    neu_->setEnabled(frei);
    vonVorlage_->setEnabled(frei);
    bearbeiten_->setEnabled(k.bearbeiten);
    kopieren_->setEnabled(k.kopieren && frei);
    loeschen_->setEnabled(k.loeschen);
    // Only the menu entry is hidden; the delete button's state comes from JournalZustand.
    menueLoeschen_->setVisible(dm_.stammdaten.loeschenerlaubt);
    ZustandErgaenzen();
}

std::optional<int> TJournalFenster::AktuelleZeile() const {
    const QModelIndex i = liste_->currentIndex();
    // A current index past the last row, left from before a shrink, counts as no row.
    if (!i.isValid() || i.row() >= modell_->rowCount()) return std::nullopt;
    return i.row();
}

bool TJournalFenster::BuchungWaehlen(std::int32_t nr) {
    return BuchungZeigen(*liste_, *modell_, nr);
}

void TJournalFenster::BuchgListViewColumnClick(int spalte) {
    // Columns outside the journal's range are ignored.
    if (spalte < 0 || spalte >= kJournalSpalten) return;
    // The sorted column toggles its direction; another column starts ascending. Sorted by 2
    // ascending, a click on 2 gives 2 descending, a click on 5 gives 5 ascending.
    absteigend_ = spalte == sortSpalte_ ? !absteigend_ : false;
    sortSpalte_ = spalte;
    AnsichtSpeichern();
    // The booking is remembered by number before sorting moves the rows; with no current row
    // NrVon(-1) gives 0.
    const std::int32_t nr = modell_->NrVon(AktuelleZeile().value_or(-1));
    baut_ = true;
    // Sorting resets the model, which clears the selection.
    modell_->Sortieren(sortSpalte_, absteigend_);
    liste_->horizontalHeader()->setSortIndicator(sortSpalte_,
                                                 absteigend_ ? Qt::DescendingOrder : Qt::AscendingOrder);
    baut_ = false;
    // When no booking is reselected, the reset selection is reflected in the buttons directly.
    if (nr == 0 || !BuchungWaehlen(nr)) ZustandAktualisieren();
}

// ---- Column widths, look -------------------------------------------------------------------------

void TJournalFenster::SpaltenbreiteSpeichern(int spalte) {
    // Only a visible column is written, and only with a settings file, so a hidden column's width
    // never replaces a saved one.
    if (!ini_ || spalte < 0 || spalte >= kJournalSpalten || liste_->isColumnHidden(spalte)) return;
    ini_->SchreibeGanz(abschnitt_, Spaltenschluessel(spalte), liste_->columnWidth(spalte));
}

void TJournalFenster::showEvent(QShowEvent* e) {
    QWidget::showEvent(e);
    // A window of its own catches up here; in the main window its tab does this.
    if (Veraltet()) {
        VeraltetSetzen(false);
        Aktualisieren();
    }
    // The fitting runs once, on the first show, when the rows are known and the view has its
    // fonts.
    if (!gemessen_) {
        // Columns the user has sized keep their width; the others fit their caption and the rows shown.
        gemessen_ = true;
        baut_ = true;
        // The callback reports the columns that have a saved positive width, so that they are left
        // as the user sized them.
        SpaltenNachInhalt(liste_, [this](int spalte) {
            return ini_ && ini_->LeseGanz(abschnitt_, Spaltenschluessel(spalte), -1) > 0;
        });
        baut_ = false;
        // Dates and amounts are widened after the fitting, so even a fitted or saved width never
        // cuts them.
        DatumUndBetragGanz(liste_);
        ErstesZeigen();
    }
}

void TJournalFenster::hideEvent(QHideEvent* e) {
    // Every column's width is written when the window hides; hidden columns are skipped inside.
    for (int i = 0; i < kJournalSpalten; ++i)
        SpaltenbreiteSpeichern(i);
    QWidget::hideEvent(e);
}

void TJournalFenster::ListeFaerben(const Farbschema& s) {
    // Positive and negative amount colours come from the settings and go to the model, which
    // repaints only the amount cells.
    modell_->FarbenSetzen(QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbepositiv)),
                          QFarbe(FarbeAusEinstellung(dm_.einstellungen.farbenegativ)));
    StatuszeileFaerben(fuss_, s);
}

void TJournalFenster::Drucken(IPrint& bericht, const QString& name, int slot) {
    DruckenAusFenster(this, bericht, name, dm_, slot, ini_, [this] {
        // A changed page set-up in the preview marks the file modified.
        if (datei_) datei_->GeaendertSetzen(true);
    });
}

// ---- Posting -------------------------------------------------------------------------------------

void TJournalFenster::NachAenderung(std::size_t aufbautenVorher, std::int32_t nr) {
    // aufbautenVorher was taken before the dialog opened; an equal count means no change notice
    // rebuilt the rows meanwhile.
    if (!isVisible()) {
        // Out of sight the window catches up when it is next shown.
        VeraltetSetzen(true);
        return;
    }
    if (aufbauten_ == aufbautenVorher)
        NeuAufbauen(nr);
    else
        BuchungWaehlen(nr);
}

bool TJournalFenster::NeuBuchen(buchungstyp b, bool wiederholenZeigen) {
    // The dialog gets the next free number, or 0 when the store gives none.
    b.nr = dm_.NeueBuchungsNr().value_or(0);
    const std::size_t vorher = aufbauten_;
    const std::optional<Gebucht> gebucht =
        NeuErfassen(BuchungsModus::Buchung, b, wiederholenZeigen, erfassungMerken_,
                    "Die Buchung konnte nicht gespeichert werden.");
    if (!gebucht) return false;
    // A scheduled entry passes 0 instead of a booking number to select.
    NachAenderung(vorher, gebucht->termin ? 0 : gebucht->nr);
    return true;
}

void TJournalFenster::EinfgBtnClick() {
    if (dm_.schreibgeschuetzt) return;
    // Repeats only when the window remembers the entry and the dialog asked to repeat; a cancelled
    // dialog ends the loop at once.
    do {
        buchungstyp b = NeueBuchung();
        Vorbelegen(b);
        // Remembering continues with the last entry's date and text; otherwise the date is today.
        if (erfassungMerken_)
            ErfassungFortsetzen(b);
        else
            b.datum = Heute();
        if (!NeuBuchen(std::move(b), erfassungMerken_)) return;
    } while (erfassungMerken_ && Buchungsdialog().Wiederholen());
}

void TJournalFenster::VonVorlageBtnClick() {
    if (dm_.schreibgeschuetzt) return;
    // A cancelled choice or a template no longer in the store ends here without a dialog.
    const std::optional<std::int32_t> nr = VorlageAuswaehlen(dm_, this, ini_);
    if (!nr) return;
    const std::int64_t pos = VorlageIndex(dm_, *nr);
    if (pos < 0) return;
    buchungstyp b = BuchungAusVorlage(dm_.vorlagen[static_cast<std::size_t>(pos)].daten);
    // A template made without a date would start the booking in 1899.
    if (dm_.einstellungen.buchungsdatum)
        b.datum = erfassungMerken_ ? LetztesDatum() : Heute();
    else if (b.datum <= 0)
        b.datum = Heute();
    NeuBuchen(std::move(b), false);
}

void TJournalFenster::CopyBtnClick() {
    const auto zeile = AktuelleZeile();
    // The button state is checked too, since the popup menu and the keys call this without going
    // through the button.
    if (!zeile || !kopieren_->isEnabled()) return;
    const std::int64_t pos = dm_.buchungen.Position(modell_->NrVon(*zeile));
    if (pos < 0) return;
    buchungstyp b = dm_.buchungen[static_cast<std::size_t>(pos)].daten;
    // The name is cleared, so the copy does not carry the original's name.
    b.name = "";
    // The copy is a booking of its own, not one more of a recurring booking's.
    b.kennung = "";
    NeuBuchen(std::move(b), false);
}

void TJournalFenster::BearbeitenBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !bearbeiten_->isEnabled()) return;
    const std::int32_t nr = modell_->NrVon(*zeile);
    // A booking gone from the store since the list was built ends here.
    const std::int64_t pos = dm_.buchungen.Position(nr);
    if (pos < 0) return;
    // Taken before the dialog, so NachAenderung can tell whether a change notice rebuilt the rows
    // meanwhile.
    const std::size_t vorher = aufbauten_;
    // A cancelled dialog changes nothing.
    if (!ImDialogBearbeiten(BuchungsModus::Buchung, dm_.buchungen[static_cast<std::size_t>(pos)].daten))
        return;
    NachAenderung(vorher, nr);
}

void TJournalFenster::LoeschenBtnClick() {
    const auto zeile = AktuelleZeile();
    if (!zeile || !loeschen_->isEnabled()) return;
    const std::size_t vorher = aufbauten_;
    TGuiRueckfragen fragen(this);
    // TGuiRueckfragen puts the deletion's questions to the user; a refusal or failure ends here.
    if (!BuchungLoeschen(dm_, fragen, modell_->NrVon(*zeile))) return;
    // The row now at the same position takes the selection (the last one at the end).
    if (!isVisible())
        VeraltetSetzen(true);
    else if (aufbauten_ == vorher)
        ListeNeuAufbauen();
}

} // namespace kontorix::gui
