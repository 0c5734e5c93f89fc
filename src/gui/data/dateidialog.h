#pragma once
// The open and save-as dialogs behind one seam: tests give the next answer instead of a modal dialog.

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

/// The chosen path, or an empty text when the user cancelled.
using DateiDialogAntwort = std::function<QString(const DateiDialogAnfrage&)>;

/// Replaces the dialogs by `antwort`; an empty function brings them back. Returns the previous one.
DateiDialogAntwort DateiDialogAntwortSetzen(DateiDialogAntwort antwort);

/// Shows the dialog. A request without a folder starts where the standard folder source says, or in
/// the user's documents folder.
QString DateiDialogZeigen(QWidget* parent, const DateiDialogAnfrage& anfrage);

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
