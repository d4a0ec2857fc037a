// SPDX-License-Identifier: GPL-3.0-or-later
// The 80x25 screen model: a grid of code page 437 cells with their colours.
#pragma once

#include <array>
#include <cstdint>

inline constexpr int screenRows = 25;
inline constexpr int screenColumns = 80;

struct Cell {
    unsigned char character = ' ';  // code page 437
    std::uint8_t foreground = 7;    // 0 to 15
    bool blink = false;
    std::uint8_t background = 0;  // 0 to 7
    bool operator==(const Cell&) const = default;
};

// Rows and columns are 1-based, as everywhere in the game.
struct Screen {
    std::array<Cell, screenRows * screenColumns> cells{};

    Cell& at(int row, int column) { return cells[(row - 1) * screenColumns + (column - 1)]; }
    const Cell& at(int row, int column) const {
        return cells[(row - 1) * screenColumns + (column - 1)];
    }
    bool operator==(const Screen&) const = default;
};

enum class CursorShape { Hidden, Underline, HalfBlock };

// Where the visible text cursor is, if any; only the line editor shows one.
struct CursorView {
    int row = 1;
    int column = 1;
    CursorShape shape = CursorShape::Hidden;
    bool operator==(const CursorView&) const = default;
};
