// SPDX-License-Identifier: GPL-3.0-or-later
// Our own screen writer: the bytes that turn what the terminal shows into what the model wants.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "console/screen.h"

// The terminal's drawing state: colours and attributes that new glyphs take on.
struct Pen {
    int foreground = 7;  // terminal colour number; -1 when not known
    int background = 0;
    bool bold = false;
    bool blink = false;
    bool lineDrawing = false;  // the line-drawing set is selected
    bool operator==(const Pen&) const = default;
};

// The bytes of one glyph, at most four in UTF-8; kept in place, as every cell has one.
struct Glyph {
    std::array<char, 4> bytes{};
    std::uint8_t size = 0;  // 0 while the terminal's cell is not known

    Glyph() = default;
    Glyph(std::string_view text);
    Glyph(const char* text) : Glyph(std::string_view(text)) {}
    Glyph(const std::string& text) : Glyph(std::string_view(text)) {}
    std::string_view text() const { return {bytes.data(), size}; }
    bool operator==(const Glyph&) const = default;
};

// How one cell appears on the terminal: its pen and its glyph.
struct CellLook {
    Pen pen;
    Glyph glyph;
    bool operator==(const CellLook&) const = default;
};

using ScreenLooks = std::array<CellLook, screenRows * screenColumns>;

// The terminal's own sequences, padding already worked out. Empty when it has none.
struct TerminalCodes {
    bool colours = false;
    std::array<std::string, 16> foreground;
    std::array<std::string, 8> background;
    std::string reset;  // every attribute off
    std::string bold;
    std::string blink;
    std::string lineDrawingOn;
    std::string lineDrawingOff;
    bool resetEndsLineDrawing = false;
    std::function<std::string(int row, int column)> moveTo;  // 1-based
    std::function<std::string(int column)> columnTo;         // on the same row
    std::function<std::string(int count)> forward;
    std::function<std::string(int count)> backward;
    std::function<std::string(int count)> down;  // in the same column
    std::string lineDown;                        // one row down in the same column
    std::string nextLine;                        // to the first column of the next row
    // Erasing paints the pen's background (or the terminal has no colours). Then a blank shows
    // only its background, and runs of blanks may be erased rather than written.
    bool eraseKeepsColour = false;
    std::function<std::string(int count)> eraseCharacters;  // the cursor stays
    std::string eraseToLineEnd;
    int columns = screenColumns;  // the terminal's width: past its last column the cursor is lost
};

// What the writer knows of the terminal between updates.
struct TerminalView {
    Pen pen;
    bool penKnown = false;
    int row = 0;  // the cursor; 0 while not known
    int column = 0;
};

// Appends the pen changes from `view.pen` to `wanted`, and records them.
void appendPen(std::string& out, TerminalView& view, const TerminalCodes& codes, const Pen& wanted);

// Appends the shortest way to bring the cursor to the cell: a sequence, or rewriting the
// cells in between when the terminal already shows them in the current pen.
void appendMove(std::string& out, TerminalView& view, const TerminalCodes& codes,
                const ScreenLooks& shown, const ScreenLooks& wanted, int row, int column);

// Appends what turns `shown` into `wanted` and makes `shown` equal to it.
void appendChanges(std::string& out, TerminalView& view, const TerminalCodes& codes,
                   ScreenLooks& shown, const ScreenLooks& wanted);
