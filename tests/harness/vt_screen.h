// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal's screen as an emulator left it: every cell with its colours and attributes, the
// cursor and the screen in use. A plain copy, so a step can keep the screen it started from.
#pragma once

#include <string>
#include <vector>

#include "harness/screen_view.h"

// Colour values: -1 is the terminal's default, 0 to 255 the indexed palette, -2 a direct
// (RGB) colour, which our writer never sends.
struct VtCell {
    char32_t glyph = U' ';
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const VtCell&) const = default;
};

// True when a viewer could tell the two cells apart: a blank shows no foreground.
bool looksDifferent(const VtCell& a, const VtCell& b);

using harness::ViewCursor;

struct VtScreen {
    explicit VtScreen(int rows = 25, int columns = 80);

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Rows and columns are 1-based, as in the game.
    const VtCell& at(int row, int column) const;
    // Sets one cell directly, for screens built to compare with.
    void put(int row, int column, const VtCell& cell);
    // The glyphs of `length` cells from (row, column), as UTF-8.
    std::string textAt(int row, int column, int length) const;
    std::string rowText(int row) const;
    // The whole screen as UTF-8, one line a row, for failure messages.
    std::string picture() const;

    // Where the cursor stands (1-based) and whether it shows, as the emulator left it.
    ViewCursor cursor{1, 1, true};

  private:
    int rows_;
    int columns_;
    std::vector<VtCell> cells_;
};

// What changed between two screens, cell by cell: the lower bound of any terminal output
// that turns one into the other is the bytes of the glyphs that must be drawn.
struct ScreenChange {
    int cells = 0;
    int glyphBytes = 0;
};
ScreenChange changeBetween(const VtScreen& before, const VtScreen& after);

// The UTF-8 form of one character.
std::string utf8Of(char32_t glyph);
