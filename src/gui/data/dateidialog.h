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

QString DateiDialogZeigen(QWidget* parent, const DateiDialogAnfrage& anfrage);

} // namespace kontorix::gui
