#pragma once
// The open and save-as dialogs: requests go through the dialog service, which tests answer.

#include <QString>

#include <functional>

class QWidget;

namespace kontorix::gui {

struct DateiDialogAnfrage {
    enum class Art { Oeffnen, Speichern };
    Art art = Art::Oeffnen;
    QString titel;
    QString verzeichnis;
    QString vorschlag; // proposed file name (save)
    QString filter;    // Qt filter text, entries separated by ";;"
    QString endung;    // default extension without dot (save)
};

/// Asks through the dialog service; the chosen path, or an empty text when the user cancelled. A
/// request without a folder starts where the standard folder source says, or in the user's documents
/// folder.
QString DateiDialogZeigen(QWidget* parent, const DateiDialogAnfrage& anfrage);
/// The system's dialog itself (what the standard dialog service shows).
QString SystemDateiDialog(QWidget* parent, const DateiDialogAnfrage& anfrage);

/// The folder a dialog starts in: the folder of `offeneDatei` (empty: none), else `letzterOrdner`,
/// else the user's documents folder; never the program's folder.
QString DialogStartordnerVon(const QString& offeneDatei, const QString& letzterOrdner);

/// Where requests without a folder start (the file-menu controller knows the open file and the
/// folder used last). `besitzer` takes it back with `DateiDialogOrdnerquelleEntfernen`, which leaves
/// a source set by another owner in place.
using DateiDialogOrdnerquelle = std::function<QString()>;
void DateiDialogOrdnerquelleSetzen(const void* besitzer, DateiDialogOrdnerquelle quelle);
void DateiDialogOrdnerquelleEntfernen(const void* besitzer);

} // namespace kontorix::gui
