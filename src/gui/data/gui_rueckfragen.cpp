/*
 * Answers the loader's questions with the program's dialogs: errors and messages go to
 * CheckMessageDlg, passwords to KennwortDialog, all parented to the main window.
 */
#include "gui/data/gui_rueckfragen.h"

#include "gui/data/kennwortdialog.h"
#include "gui/shell/rueckfragedialog.h"
#include "gui/shell/texte.h"

namespace kontorix::gui {

void TGuiRueckfragen::Fehler(const std::string& text) {
    CheckMessageDlg(fenster_, Qs(text), MeldungsTyp::Fehler, knopf::Ok);
}

KennwortAntwort TGuiRueckfragen::Kennwort(KennwortArt art,
                                          const std::function<bool(const std::string&)>& pruefen) {
    const KennwortAntwort antwort = KennwortDialog::Abfragen(fenster_, art, datei_, pruefen);
    // For the write-protection password, opening read-only or giving up is a normal answer, so
    // only the other kinds report the cancelled open.
    if (art != KennwortArt::Schreibschutzkennwort && antwort != KennwortAntwort::Richtig)
        CheckMessageDlg(fenster_, QStringLiteral("Öffnen der Datei abgebrochen!"), MeldungsTyp::Information,
                        knopf::Ok);
    return antwort;
}

int TGuiRueckfragen::Melden(const Meldungsanfrage& anfrage) {
    return CheckMessageDlg(fenster_, Qs(anfrage.text), anfrage.typ, anfrage.knoepfe, Qs(anfrage.titel),
                           Qs(anfrage.haken));
}

} // namespace kontorix::gui
