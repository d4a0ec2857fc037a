// SPDX-License-Identifier: GPL-3.0-or-later
// Terminfo texts whose parameters are plain numbers, read once, so a move is filled in by a few
// appends instead of terminfo's interpreter.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

// Literal text and the first or second parameter in decimal, one added to each after %i: the
// form cup, hpa, cuf, cud, cub and ech take on nearly every terminal.
struct NumberTemplate {
    struct Piece {
        std::string text;   // written first
        int parameter = 0;  // then this parameter's number; 0 for none
    };
    std::vector<Piece> pieces;
    int added = 0;
};

// The text's pieces, its delays left out; nothing when it uses any other of terminfo's
// operations, and then only terminfo can fill it in.
std::optional<NumberTemplate> readNumberTemplate(std::string_view text);
std::string fillNumbers(const NumberTemplate& form, int first, int second = 0);
