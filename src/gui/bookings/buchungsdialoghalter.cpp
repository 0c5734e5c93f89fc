/*
 * Hands out a booking dialog and runs it on new or changed records. Buchungsdialog returns the
 * shared dialog if one was set, and otherwise makes the window's own dialog the first time it is
 * needed. NeuErfassen runs the dialog, writes the repeat and keep-text choices back, stores the
 * record and remembers its date and text. ErfassungFortsetzen later copies that date and text onto
 * the next new record.
 */
#include "gui/bookings/buchungsdialoghalter.h"

#include "basis/datum.h"
#include "bookings/buchungdialog.h"
#include "bookings/buchungsoperationen.h"
#include "gui/bookings/buchungsdialog.h"
#include "gui/data/gui_rueckfragen.h"

namespace kontorix::gui {

TBuchungsdialogHalter::TBuchungsdialogHalter(Datenspeicher& dm, QWidget* fenster)
    : buchungsDaten_(dm), fenster_(fenster), letztesDatum_(Heute()) {}

TBuchungsdialogHalter::~TBuchungsdialogHalter() = default;

BuchungsDialog& TBuchungsdialogHalter::Buchungsdialog() {
    // A shared dialog set after the own one was made takes over, but the own dialog stays alive
    // until the holder is destroyed.
    if (gemeinsamerDialog_) return *gemeinsamerDialog_;
    if (!eigenerDialog_) eigenerDialog_ = std::make_unique<BuchungsDialog>(buchungsDaten_, fenster_);
    return *eigenerDialog_;
}

std::optional<Gebucht> TBuchungsdialogHalter::NeuErfassen(BuchungsModus modus, const buchungstyp& b,
                                                          bool wiederholen, bool textBehalten,
                                                          const std::string& fehler) {
    BuchungsDialog& d = Buchungsdialog();
    init_daten& e = buchungsDaten_.einstellungen;
    // The keep-text box is offered only when both the caller and the settings allow it.
    textBehalten = textBehalten && e.buchungstextbehalten;
    d.WiederholenAnbieten(wiederholen, wiederholen && e.buchungwiederholung);
    d.TextBehaltenAnbieten(textBehalten, textBehalten_);
    const bool ok = d.Ausfuehren(modus, b, true, true);
    // The boxes are read back even after Cancel, so the user's choice is kept either way.
    if (wiederholen) e.buchungwiederholung = d.Wiederholen();
    if (textBehalten) textBehalten_ = d.TextBehalten();
    if (!ok) return std::nullopt;
    // The record is copied before Speichern, and its date and text are remembered only if storing
    // succeeds.
    const buchungstyp satz = d.Modell().Satz();
    std::optional<Gebucht> gebucht = d.Modell().Speichern();
    if (!gebucht) {
        TGuiRueckfragen(fenster_).Fehler(fehler);
        return std::nullopt;
    }
    letztesDatum_ = satz.datum;
    letzterText_ = satz.buchungstext.str();
    return gebucht;
}

bool TBuchungsdialogHalter::ImDialogBearbeiten(BuchungsModus modus, const buchungstyp& satz) {
    BuchungsDialog& d = Buchungsdialog();
    // Editing offers neither box, so it changes neither the repeat setting nor the keep-text
    // choice.
    d.WiederholenAnbieten(false, false);
    d.TextBehaltenAnbieten(false, false);
    return d.Ausfuehren(modus, satz, false) && d.Modell().Speichern().has_value();
}

void TBuchungsdialogHalter::ErfassungFortsetzen(buchungstyp& b) const {
    const init_daten& e = buchungsDaten_.einstellungen;
    // With buchungsdatum off, every new record starts at today's date.
    b.datum = e.buchungsdatum ? letztesDatum_ : Heute();
    if (e.buchungstextbehalten && textBehalten_) b.buchungstext = letzterText_;
}

} // namespace kontorix::gui
