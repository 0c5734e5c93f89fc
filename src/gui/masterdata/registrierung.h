#pragma once
// Hands the main window the factories of the master-data windows: the chart of accounts, cost
// centres, text blocks and VAT rates.

namespace kontorix::gui {

class TFormMain;

void StammfensterRegistrieren(TFormMain& hauptfenster);

} // namespace kontorix::gui
