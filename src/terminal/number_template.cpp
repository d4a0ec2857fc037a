// SPDX-License-Identifier: GPL-3.0-or-later
// Terminfo texts whose parameters are plain numbers, read once and filled in by appends.
#include "terminal/number_template.h"

#include <array>
#include <charconv>

#include "terminal/terminfo_padding.h"

std::optional<NumberTemplate> readNumberTemplate(std::string_view text) {
    std::string plain;
    appendWithoutPadding(plain, text);
    NumberTemplate form;
    form.pieces.emplace_back();
    bool numberWritten = false;
    for (std::size_t at = 0; at < plain.size(); ++at) {
        if (plain[at] != '%') {
            form.pieces.back().text.push_back(plain[at]);
            continue;
        }
        std::string_view rest = std::string_view(plain).substr(at + 1);
        if (rest.starts_with('%')) {
            form.pieces.back().text.push_back('%');
            at += 1;
        } else if (rest.starts_with('i') && !numberWritten) {
            form.added = 1;
            at += 1;
        } else if (rest.starts_with("p1%d") || rest.starts_with("p2%d")) {
            form.pieces.back().parameter = rest[1] - '0';
            form.pieces.emplace_back();
            numberWritten = true;
            at += 4;
        } else {
            return std::nullopt;
        }
    }
    return form;
}

std::string fillNumbers(const NumberTemplate& form, int first, int second) {
    std::string bytes;
    for (const NumberTemplate::Piece& piece : form.pieces) {
        bytes += piece.text;
        if (piece.parameter != 0) {
            std::array<char, 12> digits{};
            int value = (piece.parameter == 1 ? first : second) + form.added;
            auto end = std::to_chars(digits.begin(), digits.end(), value).ptr;
            bytes.append(digits.begin(), end);
        }
    }
    return bytes;
}
