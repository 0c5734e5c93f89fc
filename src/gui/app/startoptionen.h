#pragma once
// What the command line asks of a program start.

#include <QMap>
#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace kontorix::gui {

struct Startoptionen {
    /// The settings file; empty for the usual place beside the program.
    QString einstellungsdatei;
    /// The data file to open at start; empty when none was named.
    QString datei;
    /// Anything the command line named (even a missing file) keeps the start dialog away.
    bool dateiAngegeben = false;
};

/// `--pdf REPORT OUT [--period P]`: a report of the data file written to a PDF, without a window.
struct PdfAuftrag {
    QString bericht; ///< a report kind as `kontorix-cli report` names it, or a printed-only kind ("accounts")
    QString ziel;
    QString zeitraum = QStringLiteral("all"); ///< "all", "YYYY", "YYYY-Qn" or "YYYY-MM"
    /// The other options of `kontorix-cli report` (`--accounts`, `--date`, `--variant`, ... and the
    /// switches `--yearly`, `--chart`, ...), by name with their value (empty for a switch).
    QMap<QString, QString> optionen;
    QString von, bis; ///< "due": its range, the sheets: a free period (DD.MM.YYYY); empty: none given
};

struct Befehlszeile {
    Startoptionen optionen;
    std::optional<PdfAuftrag> pdf;
    bool hilfe = false;
    QString fehler; ///< a German message when the command line cannot be used
};

/// Reads the arguments after the program name: `--settings FILE` (also `--settings=FILE`),
/// `-h`/`--help`, `--pdf REPORT OUT` with `--period P`, and at most one data file.
Befehlszeile BefehlszeileLesen(const QStringList& argumente);

/// The usage text for `--help`.
QString Aufrufhilfe();

} // namespace kontorix::gui
