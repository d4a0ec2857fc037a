// SPDX-License-Identifier: GPL-3.0-or-later
// The screen model as the harness's view of a screen.
#include "support/harness_view.h"

#include <string>

#include "support/screen_text.h"

harness::ScreenView harnessView(const Screen& screen, const CursorView& cursor) {
    harness::ScreenView view;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            const Cell& cell = screen.at(row, column);
            view.at(row, column) = {toUtf8(std::string(1, static_cast<char>(cell.character))),
                                    cell.foreground, cell.background, cell.blink};
        }
    }
    view.cursor = {cursor.row, cursor.column, cursor.shape != CursorShape::Hidden};
    return view;
}
