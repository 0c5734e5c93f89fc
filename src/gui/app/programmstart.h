#pragma once
// The start of the program: checks for a screen, reads the command line, shows the start picture
// while the main window is created and runs the message loop.

#include <QString>

namespace kontorix::gui {

/// A one-line German message when no graphical session can be reached, else empty. Only on systems
/// where a display is found through the environment (X11 and Wayland).
QString AnzeigeFehlt();

/// The whole program; the exit code.
int ProgrammStart(int argc, char** argv);

} // namespace kontorix::gui
