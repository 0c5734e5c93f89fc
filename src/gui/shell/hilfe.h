#pragma once
// Help: the program has no help file of its own yet; a help request names its topic and points to
// the handbook on the web page.

#include <QString>

class QWidget;

namespace kontorix::gui {

inline constexpr const char* kWebseite = "https://kontorix.example.org";
inline constexpr int kHilfeHauptthema = 100;

void HilfeZeigen(QWidget* parent, int thema = kHilfeHauptthema);

} // namespace kontorix::gui
