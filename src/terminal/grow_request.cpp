// SPDX-License-Identifier: GPL-3.0-or-later
// Asking a terminal window too small for the screen to grow: whether to ask, the request, and
// the request that gives the window back its size on the way out.
#include "terminal/grow_request.h"

#include <algorithm>

#include "console/screen.h"

bool mayAskToGrow(const GrowFacts& facts) {
    // A terminal that moves its cursor with control sequences parses the request whole and
    // ignores it if it does not know it; any other might print it.
    const bool controlSequences = facts.cursorAddress.starts_with("\x1b[");
    // A multiplexer's pane and the Linux console are as large as their owner makes them.
    const bool sizeOwnedElsewhere = facts.insideTmux || facts.insideScreen ||
                                    facts.term == "linux" || facts.term.starts_with("tmux") ||
                                    facts.term.starts_with("screen");
    return controlSequences && !sizeOwnedElsewhere;
}

namespace {

std::string sizeRequest(int rows, int columns) {
    return "\x1b[8;" + std::to_string(rows) + ";" + std::to_string(columns) + "t";
}

}  // namespace

std::string growRequest(int rows, int columns) {
    return sizeRequest(std::max(rows, screenRows), std::max(columns, screenColumns));
}

std::string shrinkBackRequest(const GrownWindow& grown, int rows, int columns) {
    if (rows != grown.rowsAfter || columns != grown.columnsAfter || grown.rowsBefore <= 0 ||
        grown.columnsBefore <= 0) {
        return "";
    }
    return sizeRequest(grown.rowsBefore, grown.columnsBefore);
}
