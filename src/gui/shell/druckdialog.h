#pragma once
// The system's print dialog as the dialog service asks it: how many pages there are and how many
// copies were set, and which pages and copies the user chose.

#include <optional>

class QPrinter;
class QWidget;

namespace kontorix::gui {

/// What the system print dialog is asked and what it answers.
struct DruckDialogAnfrage {
    int seitenzahl = 0;
    int kopien = 1;
};
struct DruckDialogErgebnis {
    int erste = 1;
    int letzte = 1;
    int kopien = 1;
    bool sortiert = true;
};
/// The system print dialog on `drucker`; nothing when the user cancelled.
std::optional<DruckDialogErgebnis> SystemDruckDialog(QPrinter& drucker, const DruckDialogAnfrage& a,
                                                     QWidget* eltern);

} // namespace kontorix::gui
