// SPDX-License-Identifier: GPL-3.0-or-later
// How to play, in words made from the game's own tables: for the manual, the page and --help.
#pragma once

#include <string>
#include <vector>

// A term and what it says, or a paragraph when the term is empty.
struct RulesEntry {
    std::string term;
    std::string text;
};

struct RulesSection {
    std::string heading;
    std::vector<RulesEntry> entries;
};

struct GameRules {
    std::vector<RulesSection> play;  // the board, a turn, the squares, winning
    RulesSection keys;
};

GameRules gameRules();

// What the winning-score question accepts, as short as a caption: "20 to 999; N keeps $100".
std::string winningAmountHint();
