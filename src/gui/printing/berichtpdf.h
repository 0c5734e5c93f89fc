#pragma once
// Writes a report straight to a PDF file, without a preview: the same layout and replay the preview
// uses, on a PDF printer. Needs a QGuiApplication, which may run on the offscreen platform.

#include <QString>

namespace kontorix {
class IPrint;
}

namespace kontorix::gui {

/// Lays `bericht` out on an A4 PDF printer and writes every page to `pfad`. Throws DruckFehler when
/// the file cannot be written.
void BerichtAlsPdf(IPrint& bericht, const QString& pfad);

} // namespace kontorix::gui
