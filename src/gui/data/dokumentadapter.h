#pragma once
// The document's announcements as Qt signals. Every window follows the changes of the data through
// this one adapter: a window connects to `geaendert` when it is made, and the connection ends with it.

#include "data/aenderung.h"

#include <QObject>

namespace kontorix {
class Dokument;
}

namespace kontorix::gui {

class Dokumentadapter : public QObject {
    Q_OBJECT
public:
    Dokumentadapter(Dokument& dok, QObject* parent);

signals:
    /// A step closed, was undone or redone, or the whole store was rebuilt (a file opened or closed).
    void geaendert(const kontorix::Aenderungsereignis& e);
    /// The modified state or what undo and redo offer may have changed.
    void zustandGeaendert();
};

} // namespace kontorix::gui
