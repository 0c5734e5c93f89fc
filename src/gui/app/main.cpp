/*
 * Hands the command line to ProgrammStart and returns its exit code.
 */
#include "gui/app/programmstart.h"

int main(int argc, char** argv) {
    return kontorix::gui::ProgrammStart(argc, argv);
}
