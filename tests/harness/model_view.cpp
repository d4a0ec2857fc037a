// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model as a terminal should show it, to compare with what the backend drew.
#include "harness/model_view.h"

#include "console/cp437.h"
#include "terminal/cell_style.h"

VtScreen terminalView(const Screen& model) {
    VtScreen view(screenRows, screenColumns);
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& cell = model.at(row, column);
            VtCell shown;
            shown.glyph = cp437ToUnicode(cell.character);
            shown.foreground = terminalColour(cell.foreground);
            shown.background = terminalColour(cell.background);
            shown.blink = cell.blink;
            view.put(row, column, shown);
        }
    }
    return view;
}

ScreenChange changeBetween(const Screen& before, const Screen& after) {
    return changeBetween(terminalView(before), terminalView(after));
}
