/*
 * Translates between the program's message box, which CheckMessageDlg drives with its own button
 * bits and result codes, and Qt's QMessageBox button names. Meldung turns Qt buttons into button
 * bits, shows the box and maps the returned code back to a Qt button. MeldungsAnfrageVon and
 * MeldungsErgebnisVon make the same translation for a request given in the program's own terms.
 * One table of pairs serves every direction, and a negative code marks a ticked check box.
 */
#include "gui/shell/meldung.h"

#include "gui/shell/rueckfragedialog.h"

#include <cstdlib>
#include <utility>

namespace kontorix::gui {

namespace {

// One button in both forms and the code the box returns for it; Help carries code 0, which
// MeldungsErgebnisVon never takes as a result.
struct Paar {
    unsigned kern;
    QMessageBox::StandardButton qt;
    int ergebnis;
};
constexpr Paar kPaare[] = {
    {knopf::Ja, QMessageBox::Yes, mrJa},
    {knopf::Nein, QMessageBox::No, mrNein},
    {knopf::Ok, QMessageBox::Ok, mrOk},
    {knopf::Abbrechen, QMessageBox::Cancel, mrAbbrechen},
    {knopf::Abbruch, QMessageBox::Abort, mrAbbruch},
    {knopf::Wiederholen, QMessageBox::Retry, mrWiederholen},
    {knopf::Ignorieren, QMessageBox::Ignore, mrIgnorieren},
    {knopf::Alle, QMessageBox::SaveAll, mrAlle},
    {knopf::AlleNein, QMessageBox::NoToAll, mrAlleNein},
    {knopf::AlleJa, QMessageBox::YesToAll, mrAlleJa},
    {knopf::Hilfe, QMessageBox::Help, 0},
};

MeldungsTyp Typ(MeldungsArt art) {
    switch (art) {
    case MeldungsArt::Fehler:
        return MeldungsTyp::Fehler;
    case MeldungsArt::Information:
        return MeldungsTyp::Information;
    case MeldungsArt::Bestaetigung:
        return MeldungsTyp::Bestaetigung;
    case MeldungsArt::Warnung:
        return MeldungsTyp::Warnung;
    }
    // Reached only for a value outside the four enumerators.
    return MeldungsTyp::Information;
}

MeldungsArt Art(MeldungsTyp typ) {
    switch (typ) {
    case MeldungsTyp::Fehler:
        return MeldungsArt::Fehler;
    case MeldungsTyp::Bestaetigung:
        return MeldungsArt::Bestaetigung;
    case MeldungsTyp::Warnung:
        return MeldungsArt::Warnung;
    case MeldungsTyp::Information:
    case MeldungsTyp::Eigen:
        // Eigen has no kind of its own here and shows as Information.
        return MeldungsArt::Information;
    }
    return MeldungsArt::Information;
}

} // namespace

MeldungsAnfrage MeldungsAnfrageVon(const CheckMessageAnfrage& anfrage) {
    QMessageBox::StandardButtons knoepfe;
    for (const Paar& p : kPaare)
        if (anfrage.knoepfe & p.kern) knoepfe |= p.qt;
    return {Art(anfrage.typ), anfrage.titel, anfrage.text, knoepfe, anfrage.haken};
}

int MeldungsErgebnisVon(const CheckMessageAnfrage& anfrage, const MeldungsErgebnis& e) {
    // Starts from the default result of the offered buttons and replaces it only when the chosen
    // Qt button was offered and has a nonzero code; a ticked box then negates it, e.g. a ticked No
    // gives -mrNein.
    int ergebnis = Vorgabeergebnis(anfrage.knoepfe);
    for (const Paar& p : kPaare)
        if (p.qt == e.knopf && (anfrage.knoepfe & p.kern) && p.ergebnis != 0) ergebnis = p.ergebnis;
    if (e.angehakt && !anfrage.haken.isEmpty()) ergebnis = -ergebnis;
    return ergebnis;
}

QMessageBox::StandardButton Meldung(QWidget* parent, MeldungsArt art, const QString& text,
                                    QMessageBox::StandardButtons knoepfe, const QString& titel,
                                    const QString& haken, bool* angehakt) {
    unsigned kern = 0;
    for (const Paar& p : kPaare)
        if (knoepfe & p.qt) kern |= p.kern;
    const int r = CheckMessageDlg(parent, text, Typ(art), kern, titel, haken);
    // A negative code means the box was ticked; the button is looked up by the absolute value
    // among the offered ones, so -mrNein with Yes|No gives QMessageBox::No, and no match gives
    // NoButton.
    if (angehakt) *angehakt = r < 0;
    for (const Paar& p : kPaare)
        if (p.ergebnis == std::abs(r) && (kern & p.kern)) return p.qt;
    return QMessageBox::NoButton;
}

} // namespace kontorix::gui
