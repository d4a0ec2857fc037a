// The normal way the program ends.
#include "core/exit_on_escape.h"

void exitOnEscape(Console& console) {
    console.setColour(7, 0);
    console.clearScreen();
    console.exitToSystem();
}
