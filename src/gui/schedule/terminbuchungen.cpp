/*
 * These are the two plain schedule windows: the scheduled bookings and the recurring bookings.
 * Each passes its list kind and settings section to the base, adds a single new-button, applies
 * the current colours and builds its list.
 */
#include "gui/schedule/terminbuchungen.h"

#include "gui/masterdata/stammfarben.h"
#include "gui/shell/design.h"
#include "schedule/terminlisten.h"

#include <QPushButton>

namespace kontorix::gui {

TerminbuchungenFenster::TerminbuchungenFenster(Datenspeicher& dm, QWidget* parent)
    : TTerminFensterBasis(dm, Terminliste::Termin, "Termin", true, parent) {
    setObjectName(QStringLiteral("TerminDlg"));
    setWindowTitle(QStringLiteral("Terminbuchungen"));
    einfg_ = StammKnopf("Neue &Terminb.", "EinfgBtn");
    NeuKnopfHinzufuegen(einfg_, QStringLiteral("Neu"), &TerminbuchungenFenster::NeueTerminbuchung);
    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

RegelmaessigeBuchungenFenster::RegelmaessigeBuchungenFenster(Datenspeicher& dm, QWidget* parent)
    : TTerminFensterBasis(dm, Terminliste::Rgm, "rgmBuchung", false, parent) {
    setObjectName(QStringLiteral("rgmBuchungDlg"));
    setWindowTitle(QStringLiteral("regelm. Buchung"));
    einfg_ = StammKnopf("Neue &rgm. B.", "EinfgBtn");
    NeuKnopfHinzufuegen(einfg_, QStringLiteral("Neu"), &RegelmaessigeBuchungenFenster::NeueRgmBuchung);
    FarbenAnwenden(AktuellesFarbschema());
    Aktualisieren();
}

} // namespace kontorix::gui
