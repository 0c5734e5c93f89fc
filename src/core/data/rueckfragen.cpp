/*
 * Gives the answer a message box yields when no user presses a button, and wraps a question the
 * user may silence behind a switch owned by the caller.
 */
#include "rueckfragen.h"

#include <cstdlib>

namespace kontorix {

int Vorgabeergebnis(unsigned knoepfe) {
    if (knoepfe & knopf::Ok) return mrOk;
    if (knoepfe & knopf::Ja) return mrJa;
    if (knoepfe & knopf::Wiederholen) return mrWiederholen;
    constexpr std::pair<unsigned, int> kReihe[] = {
        {knopf::Nein, mrNein},       {knopf::Abbrechen, mrAbbrechen},
        {knopf::Abbruch, mrAbbruch}, {knopf::Ignorieren, mrIgnorieren},
        {knopf::Alle, mrAlle},       {knopf::AlleNein, mrAlleNein},
        {knopf::AlleJa, mrAlleJa}};
    for (const auto& [k, r] : kReihe)
        if (knoepfe & k) return r;
    return mrOk;
}

int FrageMitSchalter(IRueckfragen& fragen, bool& schalter, Meldungsanfrage anfrage, bool invertiert) {
    const bool fragen_ = invertiert ? !schalter : schalter;
    if (!fragen_) return mrJa;
    anfrage.haken = kNichtMehrAnzeigen;
    const int r = fragen.Melden(anfrage);
    // A negative result means the check box was ticked, so the switch flips and this question is
    // skipped from now on; abs then recovers the button that was pressed.
    if (r < 0) schalter = !schalter;
    return std::abs(r);
}

} // namespace kontorix
