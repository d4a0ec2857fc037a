// Following the terminal's size: the model is shown only when all of it fits.
#include <curses.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>

#include "console/size_notice.h"
#include "console/terminal_parts.h"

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

namespace {

// 52 x 166 bytes of buffer: three times a whole new game screen.
constexpr int hintedRows = 50;
constexpr int hintedColumns = 160;

std::optional<std::string> variable(const char* name) {
    const char* value = std::getenv(name);
    return value == nullptr ? std::nullopt : std::optional<std::string>(value);
}

void putBack(const char* name, const std::optional<std::string>& value) {
    if (value) {
        setenv(name, value->c_str(), 1);
    } else {
        unsetenv(name);
    }
}

}  // namespace

ScreenSizeHint hintLargerScreen() {
    ScreenSizeHint hint;
    winsize size{};
    // Without a size from the terminal, curses' own guess must stand.
    if (ioctl(STDOUT_FILENO, TIOCGWINSZ, &size) != 0 || size.ws_row == 0 || size.ws_col == 0) {
        return hint;
    }
    hint.given = true;
    hint.lines = variable("LINES");
    hint.columns = variable("COLUMNS");
    setenv("LINES", std::to_string(std::max<int>(size.ws_row, hintedRows)).c_str(), 1);
    setenv("COLUMNS", std::to_string(std::max<int>(size.ws_col, hintedColumns)).c_str(), 1);
    return hint;
}

void withdrawScreenSizeHint(const ScreenSizeHint& hint) {
    if (hint.given) {
        putBack("LINES", hint.lines);
        putBack("COLUMNS", hint.columns);
    }
}
