#pragma once
// `kontorix FILE --pdf KIND OUT.pdf` for the booking overview, the sheets and the category
// matrices: their printouts, chosen by the options `kontorix-cli report` takes for the same kinds.

#include <QString>

#include <memory>
#include <utility>
#include <vector>

namespace kontorix {
class Datenspeicher;
class IPrint;
} // namespace kontorix

namespace kontorix::gui {

/// overview, account-sheet, category-sheet, costcentre-sheet, matrix-account, matrix-time,
/// matrix-costcentre.
bool BlattPdfArt(const QString& art);
/// 2 for an option of these kinds that takes a value ("--account"), 1 for a switch ("--cancelled"),
/// 0 for none of theirs.
int BlattPdfOption(const QString& name);

using Pdfoptionen = std::vector<std::pair<QString, QString>>;
/// The report of `art` on `zeitraum` ("all", "YYYY", ...) with the options; nothing and a German
/// message in `fehler` when an option names nothing of the file or is missing.
std::unique_ptr<IPrint> BlattPdfBericht(const Datenspeicher& dm, const QString& art, const QString& zeitraum,
                                        const Pdfoptionen& optionen, QString& fehler);

} // namespace kontorix::gui
