#pragma once
// Short forms of the program's message box for the GUI's own messages, with Qt's button names.
// Everything ends in CheckMessageDlg, so every box goes through the dialog service.

#include <QMessageBox>
#include <QString>

#include <functional>

namespace kontorix::gui {

struct CheckMessageAnfrage;

enum class MeldungsArt { Fehler, Information, Bestaetigung, Warnung };

struct MeldungsAnfrage {
    MeldungsArt art = MeldungsArt::Information;
    QString titel;
    QString text; // line breaks already as "\n"
    QMessageBox::StandardButtons knoepfe = QMessageBox::Ok;
    QString haken; // check box below the buttons; empty = none
};

/// A button of a box, and whether its check box counts as ticked.
struct MeldungsErgebnis {
    QMessageBox::StandardButton knopf = QMessageBox::NoButton;
    bool angehakt = false;
};

/// Shows a message box with German buttons and returns the button chosen. "\r" in `text` breaks the line.
/// An empty `titel` gives the caption of the kind ("Fehler", "Information", ...).
/// With `haken` a check box is shown below the buttons; `angehakt` receives its state.
QMessageBox::StandardButton Meldung(QWidget* parent, MeldungsArt art, const QString& text,
                                    QMessageBox::StandardButtons knoepfe = QMessageBox::Ok,
                                    const QString& titel = {}, const QString& haken = {},
                                    bool* angehakt = nullptr);

/// A box of the program in Qt's terms, and its result for a Qt button: tests answer in these terms.
MeldungsAnfrage MeldungsAnfrageVon(const CheckMessageAnfrage& anfrage);
int MeldungsErgebnisVon(const CheckMessageAnfrage& anfrage, const MeldungsErgebnis& e);

} // namespace kontorix::gui
