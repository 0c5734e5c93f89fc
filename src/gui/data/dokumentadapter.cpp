#include "gui/data/dokumentadapter.h"

#include "data/dokument.h"

namespace kontorix::gui {

Dokumentadapter::Dokumentadapter(Dokument& dok, QObject* parent) : QObject(parent) {
    // The document outlives the adapter: both belong to the main window, the document as a member.
    dok.Daten().BeobachterHinzufuegen([this](const Aenderungsereignis& e) { emit geaendert(e); });
    dok.ZustandsbeobachterHinzufuegen([this] { emit zustandGeaendert(); });
}

} // namespace kontorix::gui
