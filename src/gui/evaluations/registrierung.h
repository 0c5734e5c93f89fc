#pragma once
// Describes the evaluation windows of this folder to the register (income/expense overview, balances
// and reconciliation, overall development, what-if, the booking overview, the account, category and
// cost-centre sheets and the three category matrices), and sets up the balance tool window.

class QAction;
class QWidget;

namespace kontorix {
class Datenspeicher;
class IniDatei;
} // namespace kontorix

namespace kontorix::gui {

class Fensterregister;
class DateimenueSteuerung;
class KontostaendeFenster;

void AuswertungsfensterRegistrieren(Fensterregister& r);

/// "Ansicht > &Kontostände...": the floating balance window over `haupt`, shown by `aktion` while a
/// file is open, following every change, closed with the file and opened again with the next.
void KontostandfensterEinrichten(QWidget& haupt, QAction* aktion, Datenspeicher& daten, IniDatei& ini,
                                 DateimenueSteuerung& datei);
/// The balance tool window of `haupt`, created on first use (tests).
KontostaendeFenster* Kontostandfenster(QWidget& haupt, Datenspeicher& daten, IniDatei& ini);

} // namespace kontorix::gui
