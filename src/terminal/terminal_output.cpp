// SPDX-License-Identifier: GPL-3.0-or-later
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

// Each code's glyph: Unicode where the locale shows it, else the terminal's line-drawing set,
// else the nearest ASCII.
void learnGlyphs(WriterState& writer, const std::string& lineDrawingMap) {
    for (int code = 0; code < 256; ++code) {
        Glyph& glyph = writer.glyphs[code];
        writer.lineDrawingGlyph[code] = false;
        // A glyph the locale calls wide or unprintable would shift the rest of the row.
        auto unicode = static_cast<wchar_t>(cp437ToUnicode(code));
        if (writer.abilities.unicode && wcwidth(unicode) == 1) {
            char bytes[MB_LEN_MAX];
            std::mbstate_t shift{};
            std::size_t length = std::wcrtomb(bytes, unicode, &shift);
            if (length != static_cast<std::size_t>(-1)) {
                glyph = Glyph(std::string_view(bytes, length));
                continue;
            }
        }
        FallbackGlyph fallback = fallbackGlyph(static_cast<unsigned char>(code));
        glyph = Glyph(std::string_view(&fallback.character, 1));
        if (fallback.lineDrawing) {
            LineDrawingGlyph shown = lineDrawingGlyph(
                writer.abilities.lineDrawing ? lineDrawingMap : std::string(), fallback.character);
            glyph = Glyph(std::string_view(&shown.character, 1));
            writer.lineDrawingGlyph[code] = shown.lineDrawing;
        }
    }
}

CellLook cellLook(const WriterState& writer, const Cell& cell) {
    CellStyle style = cellStyle(cell, writer.abilities);
    bool blank = style.hidden || (style.softBlink && !writer.softBlinkVisible);
    unsigned char code = blank ? ' ' : cell.character;
    bool colours = writer.abilities.colours > 0;
    Pen pen{colours ? style.foreground : 7, colours ? style.background : 0, style.bold, style.blink,
            writer.lineDrawingGlyph[code]};
    return CellLook{pen, writer.glyphs[code]};
}

// Clears the whole terminal to black; the cells beyond the model too.
void clearWhole(WriterState& writer, const TerminalSize& size, std::string& out) {
    CellLook blank = cellLook(writer, Cell{});
    appendPen(out, writer.view, writer.codes, blank.pen);
    out += writer.controls.clear;
    writer.view.row = 1;
    writer.view.column = 1;
    bool explicitBlanks = !writer.codes.eraseKeepsColour;
    writer.shownLooks.fill(explicitBlanks ? CellLook{} : blank);
    if (!explicitBlanks || size.tooSmall) {
        return;
    }
    // Without bce a clear leaves the terminal's own background. Writing the last cell would
    // scroll a terminal that wraps at once.
    for (int row = 1; row <= size.rows; ++row) {
        int first = row > screenRows ? 1 : screenColumns + 1;
        int last =
            row == size.rows && !writer.abilities.lastCellSafe ? size.columns - 1 : size.columns;
        if (first <= last) {
            out += writer.codes.moveTo(row, first);
            out.append(static_cast<std::size_t>(last - first + 1), ' ');
        }
    }
    writer.view.row = 0;
    writer.view.column = 0;
}

void drawNotice(WriterState& writer, const TerminalSize& size, std::string& out) {
    for (const NoticeLine& line : sizeNotice(size.rows, size.columns)) {
        out += writer.codes.moveTo(line.row, line.column);
        out += line.text;
    }
    writer.view.row = 0;
    writer.view.column = 0;
    writer.shownLooks.fill(CellLook{});
}

using Visibility = WriterState::Visibility;

void setVisibility(WriterState& writer, std::string& out, Visibility wanted) {
    if (wanted == writer.cursorVisibility) {
        return;
    }
    if (wanted == Visibility::Hidden) {
        out += writer.controls.hideCursor;
    } else {
        // Some terminals' very visible only changes the blinking of a cursor already shown.
        if (wanted == Visibility::Normal || writer.cursorVisibility != Visibility::Normal) {
            out += writer.controls.showCursor;
        }
        if (wanted == Visibility::VeryVisible) {
            out += writer.controls.cursorVeryVisible;
        }
    }
    writer.cursorVisibility = wanted;
}

// The line editor's cursor: an underline in overwrite mode, a larger one in insert mode.
void placeCursor(WriterState& writer, std::string& out) {
    const CursorView& cursor = writer.cursor;
    const auto& shape = writer.controls.cursorShape;
    if (shape && (cursor.shape != writer.shownShape || !writer.shapeKnown)) {
        constexpr int blinkingBlock = 1;
        constexpr int blinkingUnderline = 3;
        out += shape(cursor.shape == CursorShape::Underline ? blinkingUnderline : blinkingBlock);
    }
    writer.shownShape = cursor.shape;
    writer.shapeKnown = true;
    appendMove(out, writer.view, writer.codes, writer.shownLooks, writer.shownLooks, cursor.row,
               std::min(cursor.column, screenColumns));
    bool normal = cursor.shape == CursorShape::Underline || shape;
    setVisibility(writer, out, normal ? Visibility::Normal : Visibility::VeryVisible);
}

}  // namespace

void learnLooks(WriterState& writer, const TerminfoRecord& terminfo, const TerminalFacts& facts) {
    writer.abilities = terminalAbilities(facts);
    writer.codes = terminalCodes(terminfo, writer.abilities);
    writer.controls = screenControls(terminfo, writer.abilities);
    learnGlyphs(writer, facts.lineDrawingMap);
}

void holdPresentation(WriterState& writer, const Screen& screen, const CursorView& cursor) {
    writer.model = screen;
    writer.cursor = cursor;
    writer.drawPending = true;
}

void holdBell(WriterState& writer) {
    writer.bellPending = true;
}

bool heldBack(const WriterState& writer) {
    return writer.drawPending || writer.bellPending;
}

void ringHeldBell(WriterState& writer) {
    if (writer.bellPending) {
        writer.bellPending = false;
        writeTerminal(writer.controls.bell.data(), writer.controls.bell.size());
    }
}

void catchUp(WriterState& writer, const TerminalSize& size) {
    if (writer.drawPending) {
        drawScreen(writer, size);
    }
    ringHeldBell(writer);
}

bool outputOwed(const WriterState& writer) {
    return writer.owed;
}

void drawScreen(WriterState& writer, const TerminalSize& size) {
    std::string out;
    bool hidden = writer.cursor.shape == CursorShape::Hidden || size.tooSmall;
    if (hidden) {
        setVisibility(writer, out, Visibility::Hidden);  // before drawing, so it never flickers
    }
    writer.codes.columns = size.columns;
    bool wholeScreen = writer.redrawWhole;
    if (writer.redrawWhole) {
        clearWhole(writer, size, out);
    }
    if (size.tooSmall) {
        if (writer.redrawWhole) {
            drawNotice(writer, size, out);
        }
    } else {
        bool everyCell = wholeScreen || writer.restyle;
        if (everyCell || writer.model != writer.shown) {
            for (std::size_t index = 0; index < writer.model.cells.size(); ++index) {
                if (everyCell || writer.model.cells[index] != writer.shown.cells[index]) {
                    writer.wantedLooks[index] = cellLook(writer, writer.model.cells[index]);
                }
            }
            appendChanges(out, writer.view, writer.codes, writer.shownLooks, writer.wantedLooks);
        }
        writer.shown = writer.model;
        writer.restyle = false;
    }
    writer.redrawWhole = false;
    if (!hidden) {
        placeCursor(writer, out);
    }
    writer.drawPending = false;
    Written written = writeTerminal(out.data(), out.size());
    // Only a terminal that stopped taking output is watched for when it takes it again.
    writer.owed = written == Written::CutShort;
    if (written != Written::Whole) {
        forgetWhatIsShown(writer);  // part of it may be missing: the next draw is whole
    }
}

void redrawWholeNext(WriterState& writer) {
    writer.redrawWhole = true;
}

void forgetWhatIsShown(WriterState& writer) {
    writer.redrawWhole = true;
    writer.view = TerminalView{};
    writer.cursorVisibility = Visibility::Unknown;
    writer.shapeKnown = false;
}

std::optional<WaitClock::time_point> nextSoftBlink(WriterState& writer, const TerminalSize& size) {
    bool active = !writer.abilities.blink && !size.tooSmall &&
                  std::any_of(writer.shown.cells.begin(), writer.shown.cells.end(),
                              [](const Cell& cell) { return cell.blink; });
    if (!active) {
        writer.softBlinkVisible = true;
        writer.nextBlinkToggle = {};
        return std::nullopt;
    }
    if (writer.nextBlinkToggle == WaitClock::time_point{}) {
        writer.nextBlinkToggle = WaitClock::now() + softBlinkHalfPeriod;
    }
    return writer.nextBlinkToggle;
}

void toggleSoftBlink(WriterState& writer, const TerminalSize& size) {
    writer.softBlinkVisible = !writer.softBlinkVisible;
    writer.nextBlinkToggle = WaitClock::now() + softBlinkHalfPeriod;
    writer.restyle = true;
    drawScreen(writer, size);
}
