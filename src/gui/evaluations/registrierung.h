#pragma once
// Hands the main window the factories of the evaluation windows of this folder (income/expense
// overview, balances and reconciliation, overall development, what-if) and the balance tool window.

namespace kontorix::gui {

class TFormMain;
class TKtoStandDlg;

void AuswertungsfensterRegistrieren(TFormMain& hauptfenster);
/// The balance tool window, created on first use (tests).
TKtoStandDlg* Kontostandfenster(TFormMain& hauptfenster);

} // namespace kontorix::gui
