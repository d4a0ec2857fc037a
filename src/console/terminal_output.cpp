// Drawing the screen model with the colours, attributes and glyphs the terminal has.
#include <curses.h>
#include <langinfo.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <cwchar>

#include "console/cp437.h"
#include "console/glyph_fallback.h"
#include "console/size_notice.h"
#include "console/terminal_parts.h"

namespace {

constexpr auto softBlinkHalfPeriod = std::chrono::milliseconds(250);  // about 2 Hz
constexpr int blinkNotWithColour = 8;  // the blink bit of no_color_video

// The colour pair of a foreground and background in terminal numbers, made on first use.
short colourPair(TerminalState& state, int foreground, int background) {
    short& pair = state.colourPairs[foreground + 16 * background];
    if (pair == 0) {
        if (state.nextPair >= COLOR_PAIRS || state.nextPair > 255) {
            return 1;  // out of pairs: the first one made is the commonest, grey on black
        }
        pair = state.nextPair++;
        init_pair(pair, static_cast<short>(foreground), static_cast<short>(background));
    }
    return pair;
}

short pairOf(TerminalState& state, const CellStyle& style) {
    return state.abilities.colours > 0 ? colourPair(state, style.foreground, style.background) : 0;
}

void drawCell(TerminalState& state, int row, int column, const Cell& cell) {
    CellStyle style = cellStyle(cell, state.abilities);
    bool blank = style.hidden || (style.softBlink && !state.softBlinkVisible);
    unsigned char code = blank ? ' ' : cell.character;
    attr_t attributes = (style.bold ? A_BOLD : A_NORMAL) | (style.blink ? A_BLINK : A_NORMAL);
    short pair = pairOf(state, style);
    if (state.unicodeGlyph[code]) {
        wchar_t text[2] = {static_cast<wchar_t>(cp437ToUnicode(code)), L'\0'};
        cchar_t glyph{};
        setcchar(&glyph, text, attributes, pair, nullptr);
        mvadd_wch(row - 1, column - 1, &glyph);
    } else {
        FallbackGlyph fallback = fallbackGlyph(code);
        chtype glyph = fallback.lineDrawing ? NCURSES_ACS(fallback.character)
                                            : static_cast<unsigned char>(fallback.character);
        mvaddch(row - 1, column - 1, glyph | attributes | COLOR_PAIR(pair));
    }
}

void drawNotice(TerminalState& state) {
    CellStyle style = cellStyle(Cell{}, state.abilities);
    attrset(COLOR_PAIR(pairOf(state, style)));
    for (const NoticeLine& line : sizeNotice(state.rows, state.columns)) {
        mvaddstr(line.row - 1, line.column - 1, line.text.c_str());
    }
}

// The line editor's cursor: an underline in overwrite mode, a larger one in insert mode.
void placeCursor(TerminalState& state) {
    const CursorView& cursor = state.cursor;
    bool hidden = cursor.shape == CursorShape::Hidden || state.tooSmall;
    leaveok(stdscr, hidden ? TRUE : FALSE);
    if (hidden) {
        curs_set(0);
        return;
    }
    if (state.cursorShapes && cursor.shape != state.shownShape) {
        constexpr int blinkingBlock = 1;
        constexpr int blinkingUnderline = 3;
        int shape = cursor.shape == CursorShape::Underline ? blinkingUnderline : blinkingBlock;
        putp(tiparm(tigetstr("Ss"), shape));
        // putp writes through stdio, which no refresh flushes: the shape would show at exit.
        std::fflush(stdout);
    }
    state.shownShape = cursor.shape;
    curs_set(cursor.shape == CursorShape::Underline || state.cursorShapes ? 1 : 2);
    move(cursor.row - 1, std::min(cursor.column, screenColumns) - 1);
}

}  // namespace

void learnAbilities(TerminalState& state) {
    state.abilities.colours = 0;
    if (has_colors() && start_color() == OK) {
        state.abilities.colours = COLORS >= 16 ? 16 : (COLORS >= 8 ? 8 : 0);
    }
    int noColourVideo = tigetnum("ncv");
    bool blinkLostWithColour = state.abilities.colours > 0 && noColourVideo > 0 &&
                               (noColourVideo & blinkNotWithColour) != 0;
    state.abilities.blink = (termattrs() & A_BLINK) != 0 && !blinkLostWithColour;
    state.unicode = std::strcmp(nl_langinfo(CODESET), "UTF-8") == 0;
    for (int code = 0; code < 256; ++code) {
        // A glyph the locale calls wide or unprintable would shift the rest of the row.
        state.unicodeGlyph[code] =
            state.unicode && wcwidth(static_cast<wchar_t>(cp437ToUnicode(code))) == 1;
    }
    char* shapes = tigetstr("Ss");
    state.cursorShapes = shapes != nullptr && shapes != reinterpret_cast<char*>(-1);
    // Cleared areas, the ones beyond 80x25 too, are black whatever the terminal's own colours.
    bkgdset(' ' | COLOR_PAIR(pairOf(state, cellStyle(Cell{}, state.abilities))));
}

void drawScreen(TerminalState& state) {
    if (state.redrawWhole) {
        erase();
        clearok(curscr, TRUE);
    }
    if (state.tooSmall) {
        if (state.redrawWhole) {
            drawNotice(state);
        }
    } else {
        for (int row = 1; row <= screenRows; ++row) {
            for (int column = 1; column <= screenColumns; ++column) {
                if (state.redrawWhole ||
                    state.model.at(row, column) != state.shown.at(row, column)) {
                    drawCell(state, row, column, state.model.at(row, column));
                }
            }
        }
        state.shown = state.model;
    }
    state.redrawWhole = false;
    placeCursor(state);
    refresh();
}

std::optional<std::chrono::steady_clock::time_point> nextSoftBlink(TerminalState& state) {
    bool active = !state.abilities.blink && !state.tooSmall &&
                  std::any_of(state.shown.cells.begin(), state.shown.cells.end(),
                              [](const Cell& cell) { return cell.blink; });
    if (!active) {
        state.softBlinkVisible = true;
        state.nextBlinkToggle = {};
        return std::nullopt;
    }
    if (state.nextBlinkToggle == std::chrono::steady_clock::time_point{}) {
        state.nextBlinkToggle = std::chrono::steady_clock::now() + softBlinkHalfPeriod;
    }
    return state.nextBlinkToggle;
}

void toggleSoftBlink(TerminalState& state) {
    state.softBlinkVisible = !state.softBlinkVisible;
    state.nextBlinkToggle = std::chrono::steady_clock::now() + softBlinkHalfPeriod;
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (state.shown.at(row, column).blink) {
                drawCell(state, row, column, state.shown.at(row, column));
            }
        }
    }
    placeCursor(state);
    refresh();
}
