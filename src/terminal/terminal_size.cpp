// Following the terminal's size: the model is shown only when all of it fits.
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "terminal/size_notice.h"
#include "terminal/terminal_parts.h"

void followTerminalSize(TerminalState& state) {
    winsize size{};
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) == 0 && size.ws_row > 0 && size.ws_col > 0) {
        state.rows = size.ws_row;
        state.columns = size.ws_col;
    } else {
        state.rows = LINES;
        state.columns = COLS;
    }
    if (state.rows != LINES || state.columns != COLS) {
        resize_term(state.rows, state.columns);
    }
    state.tooSmall = !terminalFitsScreen(state.rows, state.columns);
    state.redrawWhole = true;
    prepareRestoreBytes(state.rows);
}
