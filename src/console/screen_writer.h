// Our own screen writer: the bytes that turn what the terminal shows into what the model wants.
#pragma once

#include <array>
#include <functional>
#include <string>
#include <vector>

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

// How one cell appears on the terminal: its pen and the bytes of its glyph.
struct CellLook {
    Pen pen;
    std::string glyph;  // empty while the terminal's cell is not known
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
