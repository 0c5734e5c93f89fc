#pragma once
// Puts the factories of the evaluation windows of this folder (income/expense overview, balances and
// reconciliation, overall development, what-if) into the register, and sets up the balance tool window.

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
