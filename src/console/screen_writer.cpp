// Our own screen writer: the bytes that turn what the terminal shows into what the model wants.
#include "console/screen_writer.h"

namespace {

std::size_t indexOf(int row, int column) {
    return static_cast<std::size_t>((row - 1) * screenColumns + (column - 1));
}

// The glyphs of the cells between the cursor and the target, when writing them again leaves
// the terminal as it is; empty when any of them would change something.
std::string rewrittenGap(const TerminalView& view, const ScreenLooks& shown,
                         const ScreenLooks& wanted, int row, int column, std::size_t limit) {
    std::string gap;
    for (int between = view.column; between < column; ++between) {
        const CellLook& look = wanted[indexOf(row, between)];
        if (look != shown[indexOf(row, between)] || look.glyph.empty() || look.pen != view.pen) {
            return {};
        }
        gap += look.glyph;
        if (gap.size() >= limit) {
            return {};
        }
    }
    return gap;
}

void keepShorter(std::string& best, std::string candidate) {
    if (!candidate.empty() && candidate.size() < best.size()) {
        best = std::move(candidate);
    }
}

}  // namespace

void appendPen(std::string& out, TerminalView& view, const TerminalCodes& codes,
               const Pen& wanted) {
    Pen& pen = view.pen;
    // Terminals have no sequence that ends bold or blink alone.
    if (!view.penKnown || (pen.bold && !wanted.bold) || (pen.blink && !wanted.blink)) {
        out += codes.reset;
        pen = Pen{-1, -1, false, false, false};
        if (!codes.resetEndsLineDrawing) {
            out += codes.lineDrawingOff;
        }
        view.penKnown = true;
    }
    if (wanted.bold && !pen.bold) {
        out += codes.bold;
    }
    if (wanted.blink && !pen.blink) {
        out += codes.blink;
    }
    if (codes.colours && wanted.foreground != pen.foreground) {
        out += codes.foreground[static_cast<std::size_t>(wanted.foreground & 15)];
    }
    if (codes.colours && wanted.background != pen.background) {
        out += codes.background[static_cast<std::size_t>(wanted.background & 7)];
    }
    if (wanted.lineDrawing != pen.lineDrawing) {
        out += wanted.lineDrawing ? codes.lineDrawingOn : codes.lineDrawingOff;
    }
    pen = wanted;
}

void appendMove(std::string& out, TerminalView& view, const TerminalCodes& codes,
                const ScreenLooks& shown, const ScreenLooks& wanted, int row, int column) {
    if (view.row == row && view.column == column) {
        return;
    }
    std::string best = codes.moveTo(row, column);
    if (view.row == row && view.column > 0) {
        if (codes.columnTo) {
            keepShorter(best, codes.columnTo(column));
        }
        if (column > view.column) {
            if (codes.forward) {
                keepShorter(best, codes.forward(column - view.column));
            }
            if (view.penKnown) {
                keepShorter(best, rewrittenGap(view, shown, wanted, row, column, best.size()));
            }
        }
    }
    out += best;
    view.row = row;
    view.column = column;
}

void appendChanges(std::string& out, TerminalView& view, const TerminalCodes& codes,
                   ScreenLooks& shown, const ScreenLooks& wanted) {
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            std::size_t index = indexOf(row, column);
            if (shown[index] == wanted[index]) {
                continue;
            }
            appendMove(out, view, codes, shown, wanted, row, column);
            appendPen(out, view, codes, wanted[index].pen);
            out += wanted[index].glyph;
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
