#pragma once
// Every modal question of the program goes through one service: the message boxes, the system's
// file and print dialogs, and every dialog of our own (booking and entry dialogs, the name prompt,
// the print preview, the welcome, new-file and password dialogs). The standard service shows them
// and waits for the user; tests put in a service that answers from a script, synchronously.

#include <QPoint>
#include <QString>

#include <optional>

class QDialog;
class QPrinter;
class QWidget;

namespace kontorix::gui {

struct CheckMessageAnfrage;
struct DateiDialogAnfrage;
struct DruckDialogAnfrage;
struct DruckDialogErgebnis;

class Dialogdienst {
public:
    virtual ~Dialogdienst() = default;

    /// A message box at `ort` (negative: centred): the pressed button's result, negated when its
    /// check box was ticked.
    virtual int Meldung(QWidget* parent, const CheckMessageAnfrage& anfrage, QPoint ort);
    /// The system's open or save dialog: the chosen path, empty when cancelled.
    virtual QString Datei(QWidget* parent, const DateiDialogAnfrage& anfrage);
    /// The system's print dialog on `drucker`: pages and copies, nothing when cancelled.
    virtual std::optional<DruckDialogErgebnis> Drucken(QWidget* parent, QPrinter& drucker,
                                                       const DruckDialogAnfrage& anfrage);
    /// A dialog of the program's own, modal: its result code (QDialog::Accepted or Rejected).
    virtual int Ausfuehren(QDialog& dialog);
};

/// The service in use.
Dialogdienst& Dialoge();
/// Puts `dienst` in place (tests, the screenshot tool); nullptr brings back the standard one.
/// Returns the one in place before.
Dialogdienst* DialogdienstSetzen(Dialogdienst* dienst);

} // namespace kontorix::gui
