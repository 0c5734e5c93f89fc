#pragma once
// What the command line asks of a program start.

#include <QString>
#include <QStringList>

namespace kontorix::gui {

struct Startoptionen {
    /// The settings file; empty for the usual place beside the program.
    QString einstellungsdatei;
    /// The data file to open at start; empty when none was named.
    QString datei;
    /// Anything the command line named (even a missing file) keeps the start dialog away.
    bool dateiAngegeben = false;
};

struct Befehlszeile {
    Startoptionen optionen;
    bool hilfe = false;
    QString fehler; ///< a German message when the command line cannot be used
};

/// Reads the arguments after the program name: `--settings FILE` (also `--settings=FILE`),
/// `-h`/`--help`, and at most one data file.
Befehlszeile BefehlszeileLesen(const QStringList& argumente);

/// The usage text for `--help`.
QString Aufrufhilfe();

} // namespace kontorix::gui
