// SPDX-License-Identifier: GPL-3.0-or-later
// The line mode's writer: each settled update's words as plain lines.
#include "terminal/line_writer.h"

#include <algorithm>
#include <vector>

#include "terminal/glyph_fallback.h"
#include "terminal/key_decoder.h"
#include "terminal/line_drawing.h"

namespace {

// Raw mode sends bytes as they are: a line ends with a return and a line feed.
constexpr std::string_view lineEnd = "\r\n";
// Takes back the glyph before the cursor on a terminal that moves back on a backspace.
constexpr std::string_view rubOut = "\b \b";

bool startsGlyph(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
}

// What a terminal without UTF-8 shows for a glyph: the stand-in the screen writer uses there,
// and for a line-drawing one the plain character that looks most like it.
std::string withoutUtf8(const std::string& glyph) {
    if (static_cast<unsigned char>(glyph[0]) < 0x80) {
        return glyph;
    }
    // Its code page code, read as a character typed in UTF-8 is.
    const DecodedInput decoded = decodeKey(glyph, MoreInput::NoneForNow);
    if (decoded.status != DecodeStatus::Key || decoded.length != glyph.size() ||
        decoded.key.size() != 1) {
        return "?";
    }
    FallbackGlyph fallback = fallbackGlyph(static_cast<unsigned char>(decoded.key[0]));
    return std::string(1, fallback.lineDrawing ? lineDrawingGlyph("", fallback.character).character
                                               : fallback.character);
}

// The UTF-8 text as its glyphs, one string each.
std::vector<std::string> glyphsOf(const std::string& text, bool ascii) {
    std::vector<std::string> glyphs;
    for (char byte : text) {
        if (startsGlyph(byte) || glyphs.empty()) {
            glyphs.emplace_back();
        }
        glyphs.back() += byte;
    }
    if (ascii) {
        std::transform(glyphs.begin(), glyphs.end(), glyphs.begin(), withoutUtf8);
    }
    return glyphs;
}

void endLine(LineWriterState& state, std::string& out) {
    if (state.open) {
        out += lineEnd;
    }
    state.open = false;
    state.column = 0;
}

// Appends glyphs to the open line, going on to the next where it is full; a blank that would
// begin a line is left out.
void append(LineWriterState& state, std::string& out, const std::vector<std::string>& glyphs,
            int width) {
    for (const std::string& glyph : glyphs) {
        if (state.column >= width) {
            out += lineEnd;
            state.column = 0;
            if (glyph == " ") {
                continue;
            }
        }
        out += glyph;
        ++state.column;
        state.open = true;
    }
}

// The words on lines at most `width` glyphs wide, broken at blanks; a word longer than a
// whole line is broken where the line ends.
void writeWrapped(LineWriterState& state, std::string& out, const std::string& text, int width) {
    std::vector<std::string> glyphs = glyphsOf(text, state.ascii);
    std::size_t at = 0;
    while (at < glyphs.size()) {
        std::size_t end =
            std::find(glyphs.begin() + static_cast<long>(at), glyphs.end(), " ") - glyphs.begin();
        auto length = static_cast<int>(end - at);
        if (state.column > 0 && state.column + 1 + length > width) {
            out += lineEnd;
            state.column = 0;
        } else if (state.column > 0) {
            append(state, out, {" "}, width);
        }
        append(state, out,
               std::vector<std::string>(glyphs.begin() + static_cast<long>(at),
                                        glyphs.begin() + static_cast<long>(end)),
               width);
        at = end + 1;
    }
}

// The edit echoed on the open line; false where it cannot be, as when the characters to take
// back went on to a line above.
bool echoed(LineWriterState& state, std::string& out, const SpokenPart& part, int width) {
    if (!part.edit || !state.open || part.row != state.openRow ||
        static_cast<int>(part.edit->erased) > state.column) {
        return false;
    }
    for (std::size_t i = 0; i < part.edit->erased; ++i) {
        out += rubOut;
        --state.column;
    }
    append(state, out, glyphsOf(part.edit->added, state.ascii), width);
    state.open = true;
    return true;
}

}  // namespace

std::string linesOf(LineWriterState& state, const Narration& narration, int width) {
    width = std::max(width, 1);
    std::string out;
    for (const SpokenPart& part : narration.parts) {
        if (echoed(state, out, part, width) || part.text.empty()) {
            continue;
        }
        endLine(state, out);
        writeWrapped(state, out, part.text, width);
        state.open = true;
        state.openRow = part.row;
    }
    return out;
}

std::string closingBytes(const LineWriterState& state) {
    return state.open ? std::string(lineEnd) : std::string();
}

std::string wrappedText(const std::string& text, int width) {
    width = std::max(width, 1);
    std::string out;
    std::size_t at = 0;
    while (at < text.size()) {
        std::size_t end = text.find('\n', at);
        if (end == std::string::npos) {
            end = text.size();
        }
        LineWriterState state;
        std::string line;
        writeWrapped(state, line, text.substr(at, end - at), width);
        // The terminal is back in its own modes here: a line feed ends a line.
        for (std::size_t found = line.find(lineEnd); found != std::string::npos;
             found = line.find(lineEnd, found + 1)) {
            line.replace(found, lineEnd.size(), "\n");
        }
        out += line + "\n";
        at = end + 1;
    }
    return out;
}
