#pragma once
// The reports of this folder's windows for `kontorix FILE --pdf KIND OUT.pdf`, with the options of
// `kontorix-cli report` for the same kind.

#include <QString>

#include <memory>

namespace kontorix {
class Datenspeicher;
class IPrint;
} // namespace kontorix

namespace kontorix::gui {

struct PdfAuftrag;

/// "gvr", "balances", "development" or "whatif" as the window prints it; nothing for another kind, or when
/// an option cannot be used (`fehler` then says why, in German).
std::unique_ptr<IPrint> AuswertungsPdf(const Datenspeicher& dm, const PdfAuftrag& auftrag, QString& fehler);

} // namespace kontorix::gui
