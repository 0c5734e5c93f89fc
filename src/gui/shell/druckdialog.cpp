/*
 * Shows the Qt print dialog preset to all pages and the requested copies, limited to pages 1 to
 * seitenzahl, and reads the user's choice back from the printer.
 */
#include "gui/shell/druckdialog.h"

#include <QPrintDialog>
#include <QPrinter>

namespace kontorix::gui {

std::optional<DruckDialogErgebnis> SystemDruckDialog(QPrinter& drucker, const DruckDialogAnfrage& a,
                                                     QWidget* eltern) {
    drucker.setCopyCount(a.kopien);
    drucker.setPrintRange(QPrinter::AllPages);
    QPrintDialog dialog(&drucker, eltern);
    dialog.setWindowTitle(QStringLiteral("Drucken"));
    dialog.setMinMax(1, a.seitenzahl);
    dialog.setFromTo(1, a.seitenzahl);
    dialog.setOption(QAbstractPrintDialog::PrintPageRange, true);
    dialog.setOption(QAbstractPrintDialog::PrintCollateCopies, true);
    if (dialog.exec() != QDialog::Accepted) return std::nullopt;
    // Without a page range the whole document is printed: with seitenzahl 5 the result runs from 1
    // to 5.
    DruckDialogErgebnis e{1, a.seitenzahl, drucker.copyCount(), drucker.collateCopies()};
    if (drucker.printRange() == QPrinter::PageRange) {
        e.erste = drucker.fromPage();
        e.letzte = drucker.toPage();
    }
    return e;
}

} // namespace kontorix::gui
