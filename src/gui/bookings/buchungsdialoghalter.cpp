#include "gui/bookings/buchungsdialoghalter.h"

#include "gui/bookings/f_buchungdaten.h"

namespace kontorix::gui {

TBuchungsdialogHalter::TBuchungsdialogHalter(DatModul& dm, QWidget* fenster)
    : buchungsDaten_(dm), fenster_(fenster) {}

TBuchungsdialogHalter::~TBuchungsdialogHalter() = default;

TBuchungDatenDlg& TBuchungsdialogHalter::Buchungsdialog() {
    if (gemeinsamerDialog_) return *gemeinsamerDialog_;
    if (!eigenerDialog_) eigenerDialog_ = std::make_unique<TBuchungDatenDlg>(buchungsDaten_, fenster_);
    return *eigenerDialog_;
}

} // namespace kontorix::gui
