#include "gui/data/gui_rueckfragen.h"

#include "gui/data/f_kennwort.h"
#include "gui/shell/meldung.h"
#include "gui/shell/texte.h"

namespace kontorix::gui {

void TGuiRueckfragen::Fehler(const std::string& text) {
    Meldung(fenster_, MeldungsArt::Fehler, Qs(text));
}

KennwortAntwort TGuiRueckfragen::Kennwort(KennwortArt art, const std::function<bool(const std::string&)>& pruefen) {
    return TKennwortDlg::Abfragen(fenster_, art, datei_, pruefen);
}

int TGuiRueckfragen::Melden(const Meldungsanfrage& anfrage) {
    // core buttons and results <-> Qt's standard buttons, in the order the box lays them out
    struct Paar {
        unsigned kern;
        QMessageBox::StandardButton qt;
        int ergebnis;
    };
    static constexpr Paar kPaare[] = {
        {knopf::Ja, QMessageBox::Yes, mrJa},           {knopf::Nein, QMessageBox::No, mrNein},
        {knopf::Ok, QMessageBox::Ok, mrOk},            {knopf::Abbrechen, QMessageBox::Cancel, mrAbbrechen},
        {knopf::Abbruch, QMessageBox::Abort, mrAbbruch}, {knopf::Wiederholen, QMessageBox::Retry, mrWiederholen},
        {knopf::Ignorieren, QMessageBox::Ignore, mrIgnorieren}, {knopf::Alle, QMessageBox::YesToAll, mrAlle},
        {knopf::AlleNein, QMessageBox::NoToAll, mrAlleNein}, {knopf::AlleJa, QMessageBox::YesToAll, mrAlleJa}};
    QMessageBox::StandardButtons knoepfe;
    for (const Paar& p : kPaare)
        if (anfrage.knoepfe & p.kern) knoepfe |= p.qt;
    static constexpr MeldungsArt kArten[] = {MeldungsArt::Warnung, MeldungsArt::Fehler, MeldungsArt::Information,
                                              MeldungsArt::Bestaetigung, MeldungsArt::Information};
    const auto art = kArten[static_cast<int>(anfrage.typ)];
    bool angehakt = false;
    const QMessageBox::StandardButton gewaehlt =
        Meldung(fenster_, art, Qs(anfrage.text), knoepfe, Qs(anfrage.titel), Qs(anfrage.haken), &angehakt);
    int ergebnis = Vorgabeergebnis(anfrage.knoepfe);
    for (const Paar& p : kPaare)
        if (p.qt == gewaehlt && (anfrage.knoepfe & p.kern)) ergebnis = p.ergebnis;
    return angehakt ? -ergebnis : ergebnis;
}

} // namespace kontorix::gui
