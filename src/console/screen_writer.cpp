// Our own screen writer: the bytes that turn what the terminal shows into what the model wants.
#include "console/screen_writer.h"

#include <optional>

Glyph::Glyph(std::string_view text) {
    size = static_cast<std::uint8_t>(text.copy(bytes.data(), bytes.size()));
}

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
        if (look != shown[indexOf(row, between)] || look.glyph.size == 0 || look.pen != view.pen) {
            return {};
        }
        gap += look.glyph.text();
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
    if (view.row > 0 && row > view.row) {
        if (column == 1 && row == view.row + 1) {
            keepShorter(best, codes.nextLine);
        }
        if (column == view.column && codes.down) {
            keepShorter(best, codes.down(row - view.row));
        }
    }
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
        } else if (codes.backward) {
            keepShorter(best, codes.backward(view.column - column));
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
