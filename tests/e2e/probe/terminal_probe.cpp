// SPDX-License-Identifier: GPL-3.0-or-later
// A probe for the end-to-end tests: shows every glyph, colour and blink through the real
// terminal backend and writes the codes of each key it reads on the screen.
#include <deque>
#include <stdexcept>
#include <string>

#include "console/console.h"
#include "terminal/terminal.h"

namespace {

constexpr int glyphRow = 1;  // codes 0 to 255, 32 a row, on rows 1 to 8
constexpr int colourRow = 10;
constexpr int blinkRow = 11;
constexpr int countRow = 13;
constexpr int firstLogRow = 14;
constexpr int logLength = 10;

void write(Screen& screen, int row, int column, const std::string& text, int foreground = 7) {
    for (char c : text) {
        screen.at(row, column++) =
            Cell{static_cast<unsigned char>(c), static_cast<std::uint8_t>(foreground), false, 0};
    }
}

// The codes of a key, such as "0,72" for Up.
std::string codesOf(const KeyPress& key) {
    std::string codes;
    for (char c : key) {
        codes += (codes.empty() ? "" : ",") + std::to_string(static_cast<unsigned char>(c));
    }
    return codes;
}

void drawTestCard(Screen& screen) {
    for (int code = 0; code < 256; ++code) {
        screen.at(glyphRow + code / 32, 1 + code % 32).character = static_cast<unsigned char>(code);
    }
    const std::string digits = "0123456789ABCDEF";
    for (int colour = 0; colour < 16; ++colour) {
        auto foreground = static_cast<std::uint8_t>(colour);
        auto glyph = static_cast<unsigned char>(digits[colour]);
        screen.at(colourRow, 1 + colour) = Cell{glyph, foreground, false, 0};
        screen.at(blinkRow, 1 + colour) = Cell{glyph, foreground, true, 0};
    }
}

void drawLog(Screen& screen, int count, const std::deque<std::string>& log) {
    write(screen, countRow, 1, "keys: " + std::to_string(count) + "   ");
    for (int i = 0; i < logLength; ++i) {
        std::string line = i < static_cast<int>(log.size()) ? log[i] : "";
        line.resize(20, ' ');
        write(screen, firstLogRow + i, 1, line);
    }
}

// Ways to end the probe on purpose, to see the terminal come back from each.
void actOn(const KeyPress& key) {
    if (key == "T") {
        throw std::runtime_error("an exception nobody catches");
    }
    if (key == "F") {
        *reinterpret_cast<volatile int*>(16) = 0;  // a real fault
    }
}

}  // namespace

int main() {
    try {
        TerminalPlatform terminal;
        Screen screen{};
        drawTestCard(screen);
        std::deque<std::string> log;
        int count = 0;
        CursorView cursor{};
        while (true) {
            drawLog(screen, count, log);
            terminal.present(screen, cursor);
            KeyPress key = terminal.readKey();
            if (key.empty()) {
                continue;
            }
            actOn(key);
            if (key == "Q") {
                return 0;
            }
            cursor.shape = key == "U"   ? CursorShape::Underline
                           : key == "H" ? CursorShape::HalfBlock
                                        : cursor.shape;
            ++count;
            log.push_back(codesOf(key));
            if (static_cast<int>(log.size()) > logLength) {
                log.pop_front();
            }
        }
    } catch (const ProgramExit& exit) {
        return exit.status;
    } catch (const TerminalUnavailable& failure) {
        return 1;
    }
}
