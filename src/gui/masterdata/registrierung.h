#pragma once
// Describes the master-data windows of this folder to the register: the chart of accounts, cost
// centres, text blocks and VAT rates.

namespace kontorix::gui {

class Fensterregister;

void StammfensterRegistrieren(Fensterregister& r);

} // namespace kontorix::gui
