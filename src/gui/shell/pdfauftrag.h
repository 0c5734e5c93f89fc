#pragma once
// A report the program writes to a PDF at start, without a window (`kontorix FILE --pdf ...`).

#include <QMap>
#include <QString>

namespace kontorix::gui {

/// `--pdf REPORT OUT [--period P]`: a report of the data file written to a PDF, without a window.
struct PdfAuftrag {
    QString bericht; ///< "gvr" (income/expense overview) or "accounts" (chart of accounts)
    QString ziel;
    QString zeitraum = QStringLiteral("all"); ///< "all", "YYYY", "YYYY-Qn" or "YYYY-MM"
    /// The other options of `kontorix-cli report` (`--accounts`, `--date`, `--variant`, ... and the
    /// switches `--yearly`, `--chart`, ...), by name with their value (empty for a switch).
    QMap<QString, QString> optionen;
    QString von, bis; ///< the range of "due" (DD.MM.YYYY); empty: the file's own
};

} // namespace kontorix::gui
