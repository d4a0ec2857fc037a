// Drawing the screen model with the colours, attributes and glyphs the terminal has.
#include <algorithm>
#include <climits>
#include <cwchar>

#include "console/cp437.h"
#include "terminal/cell_style.h"
#include "terminal/glyph_fallback.h"
#include "terminal/line_drawing.h"
#include "terminal/size_notice.h"
#include "terminal/terminal_parts.h"

namespace {

constexpr auto softBlinkHalfPeriod = std::chrono::milliseconds(250);  // about 2 Hz

// A parameterised capability, or no function when the terminal lacks it.
std::function<std::string(int)> oneParameter(const char* name, int offset) {
    const char* text = capability(name);
    if (text == nullptr) {
        return {};
    }
    return [text, offset](int value) { return withParameters(text, value + offset); };
}

// The colour sequence for a terminal colour number; setf and setb count in CGA order.
std::string colourCode(const char* ansi, const char* cga, int colour) {
    return ansi != nullptr ? withParameters(ansi, colour)
                           : withParameters(cga, terminalColour(colour));
}

void learnCodes(TerminalState& state) {
    TerminalCodes& codes = state.codes;
    codes.colours = state.abilities.colours > 0;
    for (int colour = 0; colour < 16; ++colour) {
        codes.foreground[colour] = colourCode(capability("setaf"), capability("setf"), colour);
    }
    for (int colour = 0; colour < 8; ++colour) {
        codes.background[colour] = colourCode(capability("setab"), capability("setb"), colour);
    }
    codes.reset = terminfoText("sgr0");
    codes.bold = terminfoText("bold");
    codes.blink = terminfoText("blink");
    codes.lineDrawingOn = terminfoText("smacs");
    codes.lineDrawingOff = terminfoText("rmacs");
    codes.resetEndsLineDrawing =
        codes.lineDrawingOff.empty() || codes.reset.find(codes.lineDrawingOff) != std::string::npos;
    const char* move = capability("cup");
    codes.moveTo = [move](int row, int column) {
        return withParameters(move, row - 1, column - 1);
    };
    codes.columnTo = oneParameter("hpa", -1);
    codes.forward = oneParameter("cuf", 0);
    codes.down = oneParameter("cud", 0);
    std::function<std::string(int)> back = oneParameter("cub", 0);
    std::string backOne = terminfoText("cub1");
    codes.backward = [back, backOne](int count) {
        return count == 1 && !backOne.empty() ? backOne : back ? back(count) : std::string();
    };
    std::string lineDown = terminfoText("cud1");
    std::string toStart = terminfoText("cr");
    // A line feed at the bottom would scroll, but the model's rows all lie above it.
    codes.nextLine = lineDown.empty() || toStart.empty() ? std::string() : toStart + lineDown;
    // A line feed keeps the column, as the terminal's modes leave out the carriage return.
    codes.lineDown = lineDown;
    state.clear = terminfoText("clear");
    state.hideCursor = terminfoText("civis");
    state.showCursor = terminfoText("cnorm");
    state.cursorVeryVisible = terminfoText("cvvis");
    state.bell = capability("bel") != nullptr ? terminfoText("bel") : terminfoText("flash");
    state.cursorShape = state.abilities.cursorShapes ? capability("Ss") : nullptr;
    codes.eraseKeepsColour = state.abilities.eraseKeepsColour;
    codes.eraseCharacters = oneParameter("ech", 0);
    codes.eraseToLineEnd = terminfoText("el");
}

// Each code's glyph: Unicode where the locale shows it, else the terminal's line-drawing set,
// else the nearest ASCII.
void learnGlyphs(TerminalState& state, const std::string& lineDrawingMap) {
    for (int code = 0; code < 256; ++code) {
        Glyph& glyph = state.glyphs[code];
        state.lineDrawingGlyph[code] = false;
        if (state.unicodeGlyph[code]) {
            char bytes[MB_LEN_MAX];
            std::mbstate_t shift{};
            std::size_t length =
                std::wcrtomb(bytes, static_cast<wchar_t>(cp437ToUnicode(code)), &shift);
            if (length != static_cast<std::size_t>(-1)) {
                glyph = Glyph(std::string_view(bytes, length));
                continue;
            }
        }
        FallbackGlyph fallback = fallbackGlyph(static_cast<unsigned char>(code));
        glyph = Glyph(std::string_view(&fallback.character, 1));
        if (fallback.lineDrawing) {
            LineDrawingGlyph shown = lineDrawingGlyph(
                state.abilities.lineDrawing ? lineDrawingMap : std::string(), fallback.character);
            glyph = Glyph(std::string_view(&shown.character, 1));
            state.lineDrawingGlyph[code] = shown.lineDrawing;
        }
    }
}

CellLook cellLook(const TerminalState& state, const Cell& cell) {
    CellStyle style = cellStyle(cell, state.abilities);
    bool blank = style.hidden || (style.softBlink && !state.softBlinkVisible);
    unsigned char code = blank ? ' ' : cell.character;
    bool colours = state.abilities.colours > 0;
    Pen pen{colours ? style.foreground : 7, colours ? style.background : 0, style.bold, style.blink,
            state.lineDrawingGlyph[code]};
    return CellLook{pen, state.glyphs[code]};
}

// Clears the whole terminal to black; the cells beyond the model too.
void clearWhole(TerminalState& state, std::string& out) {
    CellLook blank = cellLook(state, Cell{});
    appendPen(out, state.view, state.codes, blank.pen);
    out += state.clear;
    state.view.row = 1;
    state.view.column = 1;
    bool explicitBlanks = !state.codes.eraseKeepsColour;
    state.shownLooks.fill(explicitBlanks ? CellLook{} : blank);
    if (!explicitBlanks || state.tooSmall) {
        return;
    }
    // Without bce a clear leaves the terminal's own background. Writing the last cell would
    // scroll a terminal that wraps at once.
    for (int row = 1; row <= state.rows; ++row) {
        int first = row > screenRows ? 1 : screenColumns + 1;
        int last =
            row == state.rows && !state.abilities.lastCellSafe ? state.columns - 1 : state.columns;
        if (first <= last) {
            out += state.codes.moveTo(row, first);
            out.append(static_cast<std::size_t>(last - first + 1), ' ');
        }
    }
    state.view.row = 0;
    state.view.column = 0;
}

void drawNotice(TerminalState& state, std::string& out) {
    for (const NoticeLine& line : sizeNotice(state.rows, state.columns)) {
        out += state.codes.moveTo(line.row, line.column);
        out += line.text;
    }
    state.view.row = 0;
    state.view.column = 0;
    state.shownLooks.fill(CellLook{});
}

using Visibility = TerminalState::Visibility;

void setVisibility(TerminalState& state, std::string& out, Visibility wanted) {
    if (wanted == state.cursorVisibility) {
        return;
    }
    if (wanted == Visibility::Hidden) {
        out += state.hideCursor;
    } else {
        // Some terminals' very visible only changes the blinking of a cursor already shown.
        if (wanted == Visibility::Normal || state.cursorVisibility != Visibility::Normal) {
            out += state.showCursor;
        }
        if (wanted == Visibility::VeryVisible) {
            out += state.cursorVeryVisible;
        }
    }
    state.cursorVisibility = wanted;
}

// The line editor's cursor: an underline in overwrite mode, a larger one in insert mode.
void placeCursor(TerminalState& state, std::string& out) {
    const CursorView& cursor = state.cursor;
    if (state.cursorShape != nullptr && (cursor.shape != state.shownShape || !state.shapeKnown)) {
        constexpr int blinkingBlock = 1;
        constexpr int blinkingUnderline = 3;
        int shape = cursor.shape == CursorShape::Underline ? blinkingUnderline : blinkingBlock;
        out += withParameters(state.cursorShape, shape);
    }
    state.shownShape = cursor.shape;
    state.shapeKnown = true;
    appendMove(out, state.view, state.codes, state.shownLooks, state.shownLooks, cursor.row,
               std::min(cursor.column, screenColumns));
    bool normal = cursor.shape == CursorShape::Underline || state.cursorShape != nullptr;
    setVisibility(state, out, normal ? Visibility::Normal : Visibility::VeryVisible);
}

}  // namespace

void learnLooks(TerminalState& state) {
    TerminalFacts facts = readTerminalFacts();
    state.abilities = terminalAbilities(facts);
    for (int code = 0; code < 256; ++code) {
        // A glyph the locale calls wide or unprintable would shift the rest of the row.
        state.unicodeGlyph[code] =
            state.abilities.unicode && wcwidth(static_cast<wchar_t>(cp437ToUnicode(code))) == 1;
    }
    learnCodes(state);
    learnGlyphs(state, facts.lineDrawingMap);
}

void drawScreen(TerminalState& state) {
    std::string out;
    bool hidden = state.cursor.shape == CursorShape::Hidden || state.tooSmall;
    if (hidden) {
        setVisibility(state, out, Visibility::Hidden);  // before drawing, so it never flickers
    }
    state.codes.columns = state.columns;
    bool wholeScreen = state.redrawWhole;
    if (state.redrawWhole) {
        clearWhole(state, out);
    }
    if (state.tooSmall) {
        if (state.redrawWhole) {
            drawNotice(state, out);
        }
    } else {
        bool everyCell = wholeScreen || state.restyle;
        if (everyCell || state.model != state.shown) {
            for (std::size_t index = 0; index < state.model.cells.size(); ++index) {
                if (everyCell || state.model.cells[index] != state.shown.cells[index]) {
                    state.wantedLooks[index] = cellLook(state, state.model.cells[index]);
                }
            }
            appendChanges(out, state.view, state.codes, state.shownLooks, state.wantedLooks);
        }
        state.shown = state.model;
        state.restyle = false;
    }
    state.redrawWhole = false;
    if (!hidden) {
        placeCursor(state, out);
    }
    state.drawPending = false;
    if (!writeTerminal(state.fd, out.data(), out.size())) {
        forgetWhatIsShown(state);  // part of it may be missing: the next draw is whole
    }
}

void forgetWhatIsShown(TerminalState& state) {
    state.redrawWhole = true;
    state.view = TerminalView{};
    state.cursorVisibility = TerminalState::Visibility::Unknown;
    state.shapeKnown = false;
}

std::optional<WaitClock::time_point> nextSoftBlink(TerminalState& state) {
    bool active = !state.abilities.blink && !state.tooSmall &&
                  std::any_of(state.shown.cells.begin(), state.shown.cells.end(),
                              [](const Cell& cell) { return cell.blink; });
    if (!active) {
        state.softBlinkVisible = true;
        state.nextBlinkToggle = {};
        return std::nullopt;
    }
    if (state.nextBlinkToggle == WaitClock::time_point{}) {
        state.nextBlinkToggle = WaitClock::now() + softBlinkHalfPeriod;
    }
    return state.nextBlinkToggle;
}

void toggleSoftBlink(TerminalState& state) {
    state.softBlinkVisible = !state.softBlinkVisible;
    state.nextBlinkToggle = WaitClock::now() + softBlinkHalfPeriod;
    state.restyle = true;
    drawScreen(state);
}
