/*
 * Keeps one replaceable answer function in a function-local static. When it is set,
 * DateiDialogZeigen returns its answer and shows no dialog; otherwise it runs a QFileDialog set up
 * for opening or saving and returns the first chosen path, or an empty text on cancel.
 */
#include "gui/data/dateidialog.h"

#include <QFileDialog>

#include <utility>

namespace kontorix::gui {

namespace {
DateiDialogAntwort& Antwortgeber() {
    static DateiDialogAntwort antwort;
    return antwort;
}
} // namespace

DateiDialogAntwort DateiDialogAntwortSetzen(DateiDialogAntwort antwort) {
    // std::exchange hands back the previous answer, so a caller can put it back afterwards.
    return std::exchange(Antwortgeber(), std::move(antwort));
}

QString DateiDialogZeigen(QWidget* parent, const DateiDialogAnfrage& anfrage) {
    // An empty std::function tests false; a set one answers the request in place of the modal
    // dialog.
    if (Antwortgeber()) return Antwortgeber()(anfrage);

    QFileDialog dlg(parent, anfrage.titel, anfrage.verzeichnis, anfrage.filter);
    if (anfrage.art == DateiDialogAnfrage::Art::Speichern) {
        dlg.setAcceptMode(QFileDialog::AcceptSave);
        dlg.setFileMode(QFileDialog::AnyFile);
        dlg.setDefaultSuffix(anfrage.endung);
        if (!anfrage.vorschlag.isEmpty()) dlg.selectFile(anfrage.vorschlag);
    } else {
        dlg.setAcceptMode(QFileDialog::AcceptOpen);
        dlg.setFileMode(QFileDialog::ExistingFile);
    }
    // Cancel gives an empty QString, the same signal the answer function uses.
    if (dlg.exec() != QDialog::Accepted) return {};
    const QStringList gewaehlt = dlg.selectedFiles();
    return gewaehlt.isEmpty() ? QString() : gewaehlt.front();
}

} // namespace kontorix::gui
