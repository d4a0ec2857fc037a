// SPDX-License-Identifier: GPL-3.0-or-later
// The records the page's script reads and writes in the module's memory, and how it reads them.
#pragma once

#include <array>
#include <cstdint>

#include "console/screen.h"

// One frame as the page reads it: each cell's code page 437 code and its colours in one byte,
// and what the page would otherwise find by reading every cell: whether any glyph or colour
// changed since the frame before, and how many cells blink.
struct PageFrame {
    std::array<std::uint8_t, screenRows * screenColumns> glyphs{};
    std::array<std::uint8_t, screenRows * screenColumns> colours{};
    std::int32_t cursorRow = 1;
    std::int32_t cursorColumn = 1;
    std::int32_t cursorShape = 0;   // a CursorShape
    std::int32_t cellsChanged = 1;  // 0 when every cell is as in the frame before
    std::int32_t blinkingCells = 0;
};

// A cell's colours in one byte: foreground in the low four bits, background in the next three,
// blink in the top one.
namespace packing {
inline constexpr int foregroundMask = 15;
inline constexpr int backgroundShift = 4;
inline constexpr int backgroundMask = 7;
inline constexpr int blinkBit = 128;
}  // namespace packing

inline std::uint8_t packedColours(const Cell& cell) {
    return static_cast<std::uint8_t>((cell.foreground & packing::foregroundMask) |
                                     (cell.background & packing::backgroundMask)
                                         << packing::backgroundShift |
                                     (cell.blink ? packing::blinkBit : 0));
}

// The local time as the page writes it for `now`.
struct PageTime {
    double year = 0;
    double month = 0;
    double day = 0;
    double secondsSinceMidnight = 0;
};

// The longest key the page hands over: "\0" and a scan code.
inline constexpr int pageKeyBytes = 2;
