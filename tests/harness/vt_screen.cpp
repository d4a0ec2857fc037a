// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal's screen as an emulator left it.
#include "harness/vt_screen.h"

#include <cstdint>

#include "console/cp437.h"

namespace {

bool isBlank(char32_t glyph) {
    return glyph == U' ' || glyph == U'\u00a0';
}

}  // namespace

bool looksDifferent(const VtCell& a, const VtCell& b) {
    if (a.reverse != b.reverse || a.underline != b.underline) {
        return true;
    }
    if (isBlank(a.glyph) && isBlank(b.glyph)) {
        // Reversed, the foreground is what fills the cell.
        return a.reverse ? a.foreground != b.foreground : a.background != b.background;
    }
    return a.glyph != b.glyph || a.foreground != b.foreground || a.background != b.background ||
           a.bold != b.bold || a.blink != b.blink;
}

std::string utf8Of(char32_t glyph) {
    return utf8Text(std::u32string_view(&glyph, 1));
}

ScreenChange changeBetween(const VtScreen& before, const VtScreen& after) {
    ScreenChange change;
    for (int row = 1; row <= after.rows(); ++row) {
        for (int column = 1; column <= after.columns(); ++column) {
            const VtCell& now = after.at(row, column);
            if (looksDifferent(before.at(row, column), now)) {
                ++change.cells;
                change.glyphBytes += static_cast<int>(utf8Of(now.glyph).size());
            }
        }
    }
    return change;
}

VtScreen::VtScreen(int rows, int columns)
    : rows_(rows), columns_(columns), cells_(static_cast<std::size_t>(rows * columns)) {}

const VtCell& VtScreen::at(int row, int column) const {
    return cells_.at(static_cast<std::size_t>((row - 1) * columns_ + (column - 1)));
}

void VtScreen::put(int row, int column, const VtCell& cell) {
    cells_.at(static_cast<std::size_t>((row - 1) * columns_ + (column - 1))) = cell;
}

std::string VtScreen::textAt(int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length && c <= columns_; ++c) {
        text += utf8Of(at(row, c).glyph);
    }
    return text;
}

std::string VtScreen::rowText(int row) const {
    return textAt(row, 1, columns_);
}

std::string VtScreen::picture() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += rowText(row) + "\n";
    }
    return text;
}
