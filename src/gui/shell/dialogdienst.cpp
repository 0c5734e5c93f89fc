/*
 * Runs every modal dialog through one Dialogdienst. The default methods show the real message box,
 * the system file and print dialogs, or exec() the given dialog. Dialoge returns the installed
 * replacement when one is set, else a single static default instance.
 */
#include "gui/shell/dialogdienst.h"

#include "gui/shell/dateidialog.h"
#include "gui/shell/druckdialog.h"
#include "gui/shell/rueckfragedialog.h"

#include <QDialog>

#include <utility>

namespace kontorix::gui {

namespace {
Dialogdienst& Standard() {
    static Dialogdienst dienst;
    return dienst;
}
Dialogdienst*& Aktiv() {
    static Dialogdienst* dienst = nullptr;
    return dienst;
}
} // namespace

int Dialogdienst::Meldung(QWidget* parent, const CheckMessageAnfrage& anfrage, QPoint ort) {
    RueckfrageDialog box(parent, anfrage);
    box.PositionSetzen(ort);
    return box.Ausfuehren();
}

QString Dialogdienst::Datei(QWidget* parent, const DateiDialogAnfrage& anfrage) {
    return SystemDateiDialog(parent, anfrage);
}

std::optional<DruckDialogErgebnis> Dialogdienst::Drucken(QWidget* parent, QPrinter& drucker,
                                                         const DruckDialogAnfrage& anfrage) {
    return SystemDruckDialog(drucker, anfrage, parent);
}

int Dialogdienst::Ausfuehren(QDialog& dialog) {
    return dialog.exec();
}

Dialogdienst& Dialoge() {
    return Aktiv() ? *Aktiv() : Standard();
}

Dialogdienst* DialogdienstSetzen(Dialogdienst* dienst) {
    // The caller keeps the returned service so it can put it back when done.
    return std::exchange(Aktiv(), dienst);
}

} // namespace kontorix::gui
