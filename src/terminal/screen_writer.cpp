// SPDX-License-Identifier: GPL-3.0-or-later
// Our own screen writer: the bytes that turn what the terminal shows into what the model wants.
#include "terminal/screen_writer.h"

#include <optional>

Glyph::Glyph(std::string_view text) {
    size = static_cast<std::uint8_t>(text.copy(bytes.data(), bytes.size()));
}

namespace {

std::size_t indexOf(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
}

// Beyond the model's columns a wider terminal is cleared to black.
constexpr int outsideBackground = 0;

bool isBlank(const CellLook& look) {
    return look.glyph.text() == " ";
}

// Whether the terminal already shows what is wanted: the same look, or a blank on the same
// background where a blank shows nothing else.
bool showsAlready(const TerminalCodes& codes, const CellLook& shown, const CellLook& wanted) {
    return shown == wanted || (codes.eraseKeepsColour && isBlank(shown) && isBlank(wanted) &&
                               shown.pen.background == wanted.pen.background);
}

// The pen to write the cell in: a blank that shows only its background keeps the rest.
Pen penFor(const TerminalView& view, const TerminalCodes& codes, const CellLook& wanted) {
    if (!codes.eraseKeepsColour || !view.penKnown || !isBlank(wanted)) {
        return wanted.pen;
    }
    Pen pen = view.pen;
    pen.background = wanted.pen.background;
    return pen;
}

// The glyphs of the cells between the cursor and the target, when writing them again leaves
// the terminal as it is; empty when any of them would change something.
std::string rewrittenGap(const TerminalView& view, const TerminalCodes& codes,
                         const ScreenLooks& shown, const ScreenLooks& wanted, int row, int column,
                         std::size_t limit) {
    std::string gap;
    for (int between = view.column; between < column; ++between) {
        const CellLook& look = wanted[indexOf(row, between)];
        if (!showsAlready(codes, shown[indexOf(row, between)], look) || look.glyph.size == 0 ||
            penFor(view, codes, look) != view.pen) {
            return {};
        }
        gap += look.glyph.text();
        if (gap.size() >= limit) {
            return {};
        }
    }
    return gap;
}

// An empty `best` is none yet; an empty candidate is no way at all.
void keepShorter(std::string& best, std::string candidate) {
    if (!candidate.empty() && (best.empty() || candidate.size() < best.size())) {
        best = std::move(candidate);
    }
}

// The shortest sequence along the row between two columns; none when the terminal has none.
std::optional<std::string> alongRow(const TerminalCodes& codes, int from, int to) {
    if (from == to) {
        return std::string();
    }
    std::string best;
    if (codes.columnTo) {
        best = codes.columnTo(to);
    }
    if (to > from && codes.forward) {
        keepShorter(best, codes.forward(to - from));
    } else if (to < from && codes.backward) {
        keepShorter(best, codes.backward(from - to));
    }
    if (best.empty()) {
        return std::nullopt;
    }
    return best;
}

// Down by some rows in the same column; none when the terminal has no way.
std::optional<std::string> downRows(const TerminalCodes& codes, int count) {
    if (count == 1 && !codes.lineDown.empty()) {
        return codes.lineDown;
    }
    if (codes.down) {
        return codes.down(count);
    }
    return std::nullopt;
}

// The parameters of a "CSI ... m" sequence, if the code is one.
std::optional<std::string_view> sgrParameters(std::string_view code) {
    if (code.size() < 3 || code.substr(0, 2) != "\x1b[" || code.back() != 'm') {
        return std::nullopt;
    }
    std::string_view parameters = code.substr(2, code.size() - 3);
    if (parameters.find_first_not_of("0123456789;") != std::string_view::npos) {
        return std::nullopt;
    }
    return parameters;
}

// Appends an attribute code; one that follows another "CSI ... m" joins it as one sequence,
// as ECMA-48 terminals take several parameters at once.
void appendCode(std::string& out, std::size_t& lastSgr, const std::string& code) {
    std::optional<std::string_view> parameters = sgrParameters(code);
    if (parameters && lastSgr != std::string::npos) {
        std::string_view previous = std::string_view(out).substr(lastSgr);
        if (std::optional<std::string_view> before = sgrParameters(previous)) {
            bool emptyBefore = before->empty();
            std::string joined(parameters->empty() ? std::string_view("0") : *parameters);
            out.pop_back();
            out += emptyBefore ? "0;" : ";";
            out += joined;
            out += 'm';
            return;
        }
    }
    std::size_t start = out.size();
    out += code;
    // A reset may end in one after other bytes, as xterm's "ESC ( B ESC [ m" does.
    std::size_t sequence = out.rfind("\x1b[");
    bool endsInSgr = sequence != std::string::npos && sequence >= start &&
                     sgrParameters(std::string_view(out).substr(sequence));
    lastSgr = endsInSgr ? sequence : std::string::npos;
}

}  // namespace

void appendPen(std::string& out, TerminalView& view, const TerminalCodes& codes,
               const Pen& wanted) {
    Pen& pen = view.pen;
    std::size_t lastSgr = std::string::npos;
    // Terminals have no sequence that ends bold or blink alone.
    if (!view.penKnown || (pen.bold && !wanted.bold) || (pen.blink && !wanted.blink)) {
        appendCode(out, lastSgr, codes.reset);
        pen = Pen{-1, -1, false, false, false};
        if (!codes.resetEndsLineDrawing) {
            appendCode(out, lastSgr, codes.lineDrawingOff);
        }
        view.penKnown = true;
    }
    if (wanted.bold && !pen.bold) {
        appendCode(out, lastSgr, codes.bold);
    }
    if (wanted.blink && !pen.blink) {
        appendCode(out, lastSgr, codes.blink);
    }
    if (codes.colours && wanted.foreground != pen.foreground) {
        appendCode(out, lastSgr,
                   codes.foreground[static_cast<std::size_t>(wanted.foreground & 15)]);
    }
    if (codes.colours && wanted.background != pen.background) {
        appendCode(out, lastSgr, codes.background[static_cast<std::size_t>(wanted.background & 7)]);
    }
    if (wanted.lineDrawing != pen.lineDrawing) {
        appendCode(out, lastSgr, wanted.lineDrawing ? codes.lineDrawingOn : codes.lineDrawingOff);
    }
    pen = wanted;
}

void appendMove(std::string& out, TerminalView& view, const TerminalCodes& codes,
                const ScreenLooks& shown, const ScreenLooks& wanted, int row, int column) {
    if (view.row == row && view.column == column) {
        return;
    }
    std::string best = codes.moveTo(row, column);
    if (view.row > 0 && row == view.row) {
        if (std::optional<std::string> along = alongRow(codes, view.column, column)) {
            keepShorter(best, *along);
        }
        if (column > view.column && view.penKnown) {
            keepShorter(best, rewrittenGap(view, codes, shown, wanted, row, column, best.size()));
        }
    } else if (view.row > 0 && row > view.row) {
        std::optional<std::string> down = downRows(codes, row - view.row);
        std::optional<std::string> along = alongRow(codes, view.column, column);
        if (down && along) {
            keepShorter(best, *down + *along);
        }
        if (row == view.row + 1 && !codes.nextLine.empty()) {
            if (column == 1) {
                keepShorter(best, codes.nextLine);
            } else if (codes.forward) {
                keepShorter(best, codes.nextLine + codes.forward(column - 1));
            }
        }
    }
    out += best;
    view.row = row;
    view.column = column;
}

namespace {

// Erases the changed blanks from the cursor on when that is shorter than writing them, and
// gives the last column erased; 0 when writing them is shorter.
int appendErase(std::string& out, TerminalView& view, const TerminalCodes& codes,
                ScreenLooks& shown, const ScreenLooks& wanted) {
    const int row = view.row;
    const int column = view.column;
    const CellLook& first = wanted[indexOf(row, column)];
    if (!codes.eraseKeepsColour || !isBlank(first)) {
        return 0;
    }
    const int background = first.pen.background;
    int end = column;
    int lastChanged = column;
    while (end < screenColumns) {
        const CellLook& next = wanted[indexOf(row, end + 1)];
        if (!isBlank(next) || next.pen.background != background) {
            break;
        }
        ++end;
        if (!showsAlready(codes, shown[indexOf(row, end)], next)) {
            lastChanged = end;
        }
    }
    const int count = lastChanged - column + 1;
    // Erasing to the end of the row also reaches the columns a wider terminal has beyond ours.
    bool toLineEnd = end == screenColumns && !codes.eraseToLineEnd.empty() &&
                     (codes.columns <= screenColumns || background == outsideBackground);
    std::string erase;
    std::size_t cost = 0;
    if (toLineEnd) {
        erase = codes.eraseToLineEnd;
        cost = erase.size();
    } else if (codes.eraseCharacters && codes.forward) {
        erase = codes.eraseCharacters(count);
        cost = erase.size() + codes.forward(count).size();  // the cursor has to step over them
    }
    if (erase.empty() || cost >= static_cast<std::size_t>(count)) {
        return 0;
    }
    appendPen(out, view, codes, penFor(view, codes, first));
    out += erase;
    const int last = toLineEnd ? screenColumns : lastChanged;
    for (int erased = column; erased <= last; ++erased) {
        shown[indexOf(row, erased)] = wanted[indexOf(row, erased)];
    }
    return last;
}

}  // namespace

void appendChanges(std::string& out, TerminalView& view, const TerminalCodes& codes,
                   ScreenLooks& shown, const ScreenLooks& wanted) {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            std::size_t index = indexOf(row, column);
            if (shown[index] == wanted[index]) {
                continue;  // most cells, most of the time: kept cheap
            }
            if (showsAlready(codes, shown[index], wanted[index])) {
                shown[index] = wanted[index];
                continue;
            }
            appendMove(out, view, codes, shown, wanted, row, column);
            if (int last = appendErase(out, view, codes, shown, wanted)) {
                column = last;
                continue;
            }
            appendPen(out, view, codes, penFor(view, codes, wanted[index]));
            out += wanted[index].glyph.text();
            shown[index] = wanted[index];
            // In the last column the cursor waits to wrap, and terminals differ on where.
            if (column >= codes.columns) {
                view.row = 0;
                view.column = 0;
            } else {
                view.column = column + 1;
            }
        }
    }
}
