// SPDX-License-Identifier: GPL-3.0-or-later
// The console: the screen model, its print rules, keys, clock and random source.
#include "console/console.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <optional>

#include "console/control_codes.h"
#include "console/number_format.h"
#include "console/picture.h"

namespace {

constexpr int pendingWrap = screenColumns + 1;

}  // namespace

Console::Console(Platform& platform)
    : platform_(platform),
      listener_(platform.narrates() ? std::make_unique<Listener>() : nullptr) {}

Cell Console::currentCell(unsigned char code) const {
    return Cell{code, static_cast<std::uint8_t>(foreground_ % 16), foreground_ >= 16,
                static_cast<std::uint8_t>(background_)};
}

void Console::clearScreen() {
    if (listener_) {
        noteClear(listener_->written);
        listener_->unspoken = true;
    }
    screen_.cells.fill(currentCell(' '));
    row_ = 1;
    column_ = 1;
    changed_ = true;
}

// Positions outside the screen would write outside the cell grid, so they are held at its edge.
void Console::moveCursor(int row, int column) {
    row_ = std::clamp(row, 1, screenRows);
    column_ = std::clamp(column, 1, screenColumns);
}

void Console::setColour(int foreground, int background) {
    foreground_ = std::clamp(foreground, 0, 31);
    background_ = std::clamp(background, 0, 7);
}

void Console::scrollUp() {
    auto rowStart = [&](int row) { return screen_.cells.begin() + (row - 1) * screenColumns; };
    std::copy(rowStart(2), rowStart(scrollingRows + 1), rowStart(1));
    std::fill(rowStart(scrollingRows), rowStart(scrollingRows + 1), currentCell(' '));
    if (listener_) {
        noteScroll(listener_->written, 1, scrollingRows);
        listener_->unspoken = true;
    }
    ++scrolls_;
    changed_ = true;
}

void Console::lineEnd() {
    if (row_ >= scrollingRows) {
        scrollUp();
        row_ = scrollingRows;
    } else {
        ++row_;
    }
    column_ = 1;
}

void Console::writeGlyph(unsigned char code) {
    const char glyph = static_cast<char>(code);
    writeGlyphs(std::string_view(&glyph, 1));
}

namespace {
// A cell's four bytes as one number, compared at once.
using CellBits = std::uint32_t;
static_assert(sizeof(Cell) == sizeof(CellBits));
CellBits bitsOf(const Cell& cell) {
    CellBits bits = 0;
    std::memcpy(&bits, &cell, sizeof bits);
    return bits;
}
}  // namespace

// A long print is mostly glyphs: they are laid a row's stretch at a time, the cell for the
// colours made once, so a field redrawn whole costs little per character.
void Console::writeGlyphs(std::string_view glyphs) {
    Cell wanted = currentCell(' ');
    while (!glyphs.empty()) {
        if (column_ == pendingWrap) {
            lineEnd();
        }
        const std::size_t count =
            std::min(glyphs.size(), static_cast<std::size_t>(pendingWrap - column_));
        Cell* cell = &screen_.at(row_, column_);
        if (listener_) {
            for (std::size_t i = 0; i < count; ++i) {
                noteGlyph(cell[i].character, static_cast<unsigned char>(glyphs[i]),
                          static_cast<std::size_t>((row_ - 1) * screenColumns + column_ - 1) + i);
            }
        }
        // Written whether or not they differ, without a branch a cell: a long value printed
        // whole on every key passes here a million times.
        bool differs = false;
        for (std::size_t i = 0; i < count; ++i) {
            wanted.character = static_cast<unsigned char>(glyphs[i]);
            differs |= bitsOf(cell[i]) != bitsOf(wanted);
            cell[i] = wanted;
        }
        changed_ = changed_ || differs;
        column_ += static_cast<int>(count);
        glyphs.remove_prefix(count);
    }
}

// Every write counts, even of the same glyph: the line is the one written last.
void Console::noteGlyph(unsigned char shown, unsigned char code, std::size_t cell) {
    noteWrite(listener_->written, cell, shown != ' ' && shown != code);
    listener_->unspoken = listener_->unspoken || shown != code;
}

void Console::writeCharacter(unsigned char code) {
    std::optional<ControlAction> action = controlActionOf(code);
    if (!action) {
        writeGlyph(code);
        return;
    }
    int column = std::min(column_, screenColumns);
    bool fixedRow = row_ >= scrollingRows;  // rows 24 and 25 keep the cursor from leaving them
    switch (*action) {
        case ControlAction::Bell:
            bell();
            break;
        case ControlAction::Tab:
            do {
                writeGlyph(' ');
            } while ((column_ - 1) % tabWidth != 0);
            break;
        case ControlAction::LineEnd:
            lineEnd();
            break;
        case ControlAction::Home:
            row_ = 1;
            column_ = 1;
            break;
        case ControlAction::Clear:
            clearScreen();
            break;
        case ControlAction::CursorRight:
            if (column < screenColumns) {
                column_ = column + 1;
            } else if (!fixedRow) {
                ++row_;
                column_ = 1;
            }
            break;
        case ControlAction::CursorLeft:
            if (column > 1) {
                column_ = column - 1;
            } else if (row_ != 1 && row_ != screenRows) {
                --row_;
                column_ = screenColumns;
            }
            break;
        case ControlAction::CursorUp:
            if (row_ != 1 && row_ != screenRows) {
                --row_;
            }
            break;
        case ControlAction::CursorDown:
            if (!fixedRow) {
                ++row_;
            }
            break;
    }
}

void Console::writeAll(std::string_view text) {
    while (!text.empty()) {
        const auto acting = std::find_if(text.begin(), text.end(), [](char c) {
            return actsWhenPrinted(static_cast<unsigned char>(c));
        });
        const auto glyphs = static_cast<std::size_t>(acting - text.begin());
        writeGlyphs(text.substr(0, glyphs));
        if (glyphs == text.size()) {
            return;
        }
        writeCharacter(static_cast<unsigned char>(text[glyphs]));
        text.remove_prefix(glyphs + 1);
    }
}

void Console::printText(std::string_view text) {
    int left = screenColumns - column_ + 1;
    if (column_ != 1 && static_cast<int>(text.size()) > left) {
        lineEnd();
    }
    writeAll(text);
}

void Console::printLine(std::string_view text) {
    printText(text);
    lineEnd();
}

void Console::printNumber(float value, bool endLine) {
    printText(formatFreeNumber(value));
    if (endLine) {
        lineEnd();
    }
}

void Console::printUsing(std::string_view picture, double value, bool endLine) {
    writeAll(formatPicture(picture, value));
    if (endLine) {
        lineEnd();
    }
}

void Console::printSpaces(int count) {
    for (int i = 0; i < count; ++i) {
        writeGlyph(' ');
    }
}

CursorView Console::cursorView() const {
    if (cursorShape_ == CursorShape::Hidden) {
        return CursorView{};
    }
    return CursorView{row_, std::min(column_, screenColumns), cursorShape_};
}

bool Console::updateOwed() const {
    return changed_ || cursorView() != presented_;
}

void Console::presentIfChanged() {
    CursorView cursor = cursorView();
    if (changed_ || cursor != presented_) {
        platform_.present(screen_, cursor);
        presented_ = cursor;
        changed_ = false;
    }
}

// The game waits with the screen settled: the listener hears what changed since last time.
void Console::narrateIfChanged() {
    if (!listener_ || !listener_->unspoken) {
        return;
    }
    listener_->unspoken = false;
    Narration narration = narrate(listener_->spoken, screen_, listener_->written, narrationRules_);
    listener_->spoken = screen_;
    noteSpoken(listener_->written);
    if (!narration.parts.empty()) {
        platform_.narrate(narration);
    }
}

void Console::tellWait() {
    if (keyWait_ != toldWait_ || longestText_ != toldLongest_) {
        platform_.expectKey(keyWait_, longestText_);
        toldWait_ = keyWait_;
        toldLongest_ = longestText_;
    }
}

KeyPress Console::pollKey() {
    tellWait();
    // The screen is shown once the keys that change it run out: a paste is not drawn key by
    // key, and nothing is drawn twice. With nothing owed, the platform is not even asked.
    if (updateOwed() && !platform_.keyWaiting()) {
        presentIfChanged();
        narrateIfChanged();
    }
    return platform_.readKey();
}

// A run waits only while a key waits, when pollKey would present nothing either.
std::string_view Console::typedAhead() {
    tellWait();
    return platform_.typedAhead();
}

KeyPress Console::waitForKey() {
    KeyPress key = pollKey();
    while (key.empty()) {
        key = pollKey();
    }
    return key;
}

namespace {

// As printf's "%0*d" writes it: the sign, then zeros up to the width. Written out, since the
// page's module would otherwise carry all of printf for the date alone.
std::string zeroPadded(int value, std::size_t width) {
    std::string digits = std::to_string(value < 0 ? -static_cast<long long>(value) : value);
    std::string sign = value < 0 ? "-" : "";
    if (sign.size() + digits.size() < width) {
        digits.insert(0, width - sign.size() - digits.size(), '0');
    }
    return sign + digits;
}

}  // namespace

std::string Console::dateText() {
    LocalTime time = platform_.now();
    return zeroPadded(time.month, 2) + "-" + zeroPadded(time.day, 2) + "-" +
           zeroPadded(time.year, 4);
}

float Console::secondsSinceMidnight() {
    // A reading such as 12.3 is held in binary just below itself; the small allowance keeps
    // it from flooring to 12.29.
    constexpr double allowance = 1e-6;
    double hundredths = std::floor(platform_.now().secondsSinceMidnight * 100.0 + allowance);
    return static_cast<float>(hundredths / 100.0);
}

void Console::reseedFromClock() {
    mixClockIntoRandom(random_, secondsSinceMidnight());
}

float Console::randomFraction() {
    return nextRandomFraction(random_);
}

void Console::exitToSystem() {
    presentIfChanged();
    throw ProgramExit{0};
}

void Console::bell() {
    platform_.bell();
}

void clearRow(Console& console, int row) {
    console.moveCursor(row, 1);
    console.printSpaces(78);
    console.printText("");
}
