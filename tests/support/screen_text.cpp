// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the screen model back in tests.
#include "support/screen_text.h"

#include "console/cp437.h"

std::string textAt(const Screen& screen, int row, int column, int length) {
    std::string text;
    for (int c = column; c < column + length && c <= screenColumns; ++c) {
        text += static_cast<char>(screen.at(row, c).character);
    }
    return text;
}

std::string rowText(const Screen& screen, int row) {
    return textAt(screen, row, 1, screenColumns);
}

std::string toUtf8(const std::string& cp437) {
    return cp437ToUtf8(cp437);
}

std::string screenPicture(const Screen& screen) {
    std::string picture;
    for (int row = 1; row <= screenRows; ++row) {
        picture += toUtf8(rowText(screen, row));
        picture += '\n';
    }
    return picture;
}

bool runHasColour(const Screen& screen, int row, int column, int length, int foreground,
                  int background, bool blink) {
    for (int c = column; c < column + length; ++c) {
        const Cell& cell = screen.at(row, c);
        if (cell.foreground != foreground || cell.background != background || cell.blink != blink) {
            return false;
        }
    }
    return true;
}

std::string fromUtf8(const std::string& utf8) {
    std::string out;
    for (std::size_t at = 0; at < utf8.size();) {
        auto lead = static_cast<unsigned char>(utf8[at]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        char32_t character = length == 1 ? lead : lead & (0x3f >> (length - 1));
        for (std::size_t i = 1; i < length && at + i < utf8.size(); ++i) {
            character = character << 6 | (static_cast<unsigned char>(utf8[at + i]) & 0x3f);
        }
        if (int code = unicodeToCp437(character); code >= 0) {
            out += static_cast<char>(code);
        }
        at += length;
    }
    return out;
}

std::string flowedText(const std::string& text) {
    std::string out;
    for (char c : text) {
        const bool blank = c == ' ' || c == '\n';
        if (!blank || (!out.empty() && out.back() != ' ')) {
            out += blank ? ' ' : c;
        }
    }
    return out;
}
