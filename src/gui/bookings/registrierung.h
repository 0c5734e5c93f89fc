#pragma once
// Hands the main window the factories of the booking windows: the journal and the templates.

namespace kontorix::gui {

class TFormMain;

void BuchungsfensterRegistrieren(TFormMain& hauptfenster);

} // namespace kontorix::gui
