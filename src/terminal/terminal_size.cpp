// Following the terminal's size: the model is shown only when all of it fits.
#include <sys/ioctl.h>

#include "terminal/size_notice.h"
#include "terminal/terminal_parts.h"

void followTerminalSize(TerminalState& state) {
    winsize size{};
    if (ioctl(state.fd, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        state.rows = size.ws_row;
        state.columns = size.ws_col;
    } else {
        // The terminal type's own size, where the terminal tells none.
        int rows = numericCapability("lines");
        int columns = numericCapability("cols");
        state.rows = rows > 0 ? rows : screenRows;
        state.columns = columns > 0 ? columns : screenColumns;
    }
    state.tooSmall = !terminalFitsScreen(state.rows, state.columns);
    state.redrawWhole = true;
    prepareRestoreBytes(state.rows);
}
