// SPDX-License-Identifier: GPL-3.0-or-later
// One view of an 80x25 screen as a player sees it, whichever way it was read: tmux's capture,
// an emulator over a pseudo-terminal, or the web page.
#pragma once

#include <array>
#include <string>

namespace harness {

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

// Colours are CGA numbers: foreground 0 to 15, background 0 to 7.
struct ViewCell {
    std::string text = " ";  // the glyph as UTF-8
    int foreground = 7;
    int background = 0;
    bool blink = false;
    bool operator==(const ViewCell&) const = default;
};

struct ViewCursor {
    int row = 1;  // 1-based, as the game counts
    int column = 1;
    bool visible = false;
    bool operator==(const ViewCursor&) const = default;
};

struct ScreenView {
    std::array<std::array<ViewCell, screenColumns>, screenRows> cells{};
    ViewCursor cursor;

    // Rows and columns are 1-based.
    const ViewCell& at(int row, int column) const { return cells.at(row - 1).at(column - 1); }
    ViewCell& at(int row, int column) { return cells.at(row - 1).at(column - 1); }

    // The glyphs of `length` cells from (row, column).
    std::string text(int row, int column, int length) const {
        std::string out;
        for (int c = column; c < column + length && c <= screenColumns; ++c) {
            out += at(row, c).text;
        }
        return out;
    }
    std::string rowText(int row) const { return text(row, 1, screenColumns); }
    // The whole screen, one line a row, for failure messages.
    std::string picture() const {
        std::string out;
        for (int r = 1; r <= screenRows; ++r) {
            out += rowText(r) + "\n";
        }
        return out;
    }
    bool operator==(const ScreenView&) const = default;
};

}  // namespace harness
