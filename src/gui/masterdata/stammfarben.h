#pragma once
// What the master-data windows share on the screen: their buttons and their colours.

#include "shell/farbschemata.h"

#include <Qt>
#include <functional>
#include <initializer_list>

class QAbstractItemView;
class QObject;
class QPushButton;
class QToolButton;
class QWidget;

namespace kontorix {
class Datenspeicher;
}

namespace kontorix::gui {

/// A command button of a master-data window.
QPushButton* StammKnopf(const char* text, const char* name);
/// The same for the buttons beside a list: never the default, so that Enter stays with the list.
QPushButton* ListenKnopf(const char* text, const char* name);
/// A button beside a list that runs `aktion` while `ziel` lives.
QPushButton* ListenKnopf(const char* text, const char* name, QObject* ziel, std::function<void()> aktion);
/// One of the two arrow buttons that move an entry.
QToolButton* PfeilKnopf(Qt::ArrowType richtung, const char* name);
/// The window in the colours of the "Stammdaten" page, the list in white and the list colour.
/// The footer line on the light colour of the page, so that it reads on every scheme.
void StatuszeileFaerben(QWidget* zeile, const Farbschema& s);
void StammFarbenAnwenden(QWidget* fenster, QAbstractItemView* liste, const Farbschema& s,
                         const Datenspeicher& dm);
/// The same for a window of another page (the journal: "Buchen") with several lists.
void SeitenFarbenAnwenden(QWidget* fenster, Seitengruppe seite,
                          std::initializer_list<QAbstractItemView*> listen, const Farbschema& s,
                          const Datenspeicher& dm);

} // namespace kontorix::gui
