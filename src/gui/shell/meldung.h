#pragma once
// Short forms of the program's message box for the GUI's own messages, with Qt's button names.
// Everything ends in CheckMessageDlg, so tests answer every box through one of the providers.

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

/// An answer of the test provider: the button, and whether the check box counts as ticked.
struct MeldungsErgebnis {
    QMessageBox::StandardButton knopf = QMessageBox::NoButton;
    bool angehakt = false;
};

using MeldungsAntwort = std::function<QMessageBox::StandardButton(const MeldungsAnfrage&)>;

/// Replaces the modal box by `antwort`; an empty function brings the box back. Returns the previous one.
MeldungsAntwort MeldungsAntwortSetzen(MeldungsAntwort antwort);

/// Shows a message box with German buttons and returns the button chosen. "\r" in `text` breaks the line.
/// An empty `titel` gives the caption of the kind ("Fehler", "Information", ...).
/// With `haken` a check box is shown below the buttons; `angehakt` receives its state.
QMessageBox::StandardButton Meldung(QWidget* parent, MeldungsArt art, const QString& text,
                                    QMessageBox::StandardButtons knoepfe = QMessageBox::Ok,
                                    const QString& titel = {}, const QString& haken = {}, bool* angehakt = nullptr);

/// Lets tests tick the check box: the provider's answer for boxes with a check box.
using HakenAntwort = std::function<MeldungsErgebnis(const MeldungsAnfrage&)>;
HakenAntwort HakenAntwortSetzen(HakenAntwort antwort);

/// The answer of the providers above for a box of the program, when one is set.
bool AlteAntwort(const CheckMessageAnfrage& anfrage, int& ergebnis);

} // namespace kontorix::gui
