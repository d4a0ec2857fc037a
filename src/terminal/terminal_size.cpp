// SPDX-License-Identifier: GPL-3.0-or-later
// Following the terminal's size: the model is shown only when all of it fits.
#include <sys/ioctl.h>
#include <unistd.h>

#include "terminal/size_notice.h"
#include "terminal/terminal.h"
#include "terminal/terminal_parts.h"

TerminalSize readTerminalSize(const TerminfoRecord& terminfo) {
    TerminalSize size;
    winsize window{};
    if (ioctl(terminalDescriptor(), TIOCGWINSZ, &window) == 0 && window.ws_row > 0 &&
        window.ws_col > 0) {
        size.rows = window.ws_row;
        size.columns = window.ws_col;
    } else {
        // The terminal type's own size, where the terminal tells none.
        int rows = capNumber(terminfo, Cap::rowCount);
        int columns = capNumber(terminfo, Cap::columnCount);
        size.rows = rows > 0 ? rows : screenRows;
        size.columns = columns > 0 ? columns : screenColumns;
    }
    size.tooSmall = !terminalFitsScreen(size.rows, size.columns);
    return size;
}

int outputColumns() {
    winsize window{};
    return ioctl(STDOUT_FILENO, TIOCGWINSZ, &window) == 0 ? window.ws_col : 0;
}
