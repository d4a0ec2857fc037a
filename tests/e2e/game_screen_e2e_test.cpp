// SPDX-License-Identifier: GPL-3.0-or-later
// The game screen in tmux after the names: every cell's character and colour, four players and one.
#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <string>
#include <vector>

#include "e2e/e2e_checks.h"
#include "terminal/cell_style.h"

namespace e2e {
namespace {

// Each row up to the bar; past it the row is blank. "#" stands for a digit of the date.
const std::vector<std::string> fourPlayerText{
    "                                Pocketchanger|",
    "Ann - $  5.00                by Quorvin Ashtrell           Bartholome - $  5.00|",
    "Cy - $  5.00                      ##-##-####                  Dorothy - $  5.00|",
    "    ┌──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┐|",
    "    │ ΦΩαδ │      │      │      │      │      │      │      │      │      │|",
    "    ├──────┼──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┼──────┤|",
    "    │      │                                                       │      │|",
    "    ├──────┤            Die 1                    Die 2             ├──────┤|",
    "    │      │              ▒                        ▒               │      │|",
    "    ├──────┤                           ┌────────────────────┐      ├──────┤|",
    "    │      │                           │                    │      │      │|",
    "    ├──────┤       Φ - Ann             │                    │      ├──────┤|",
    "    │      │       Ω - Bartholome      │                    │      │      │|",
    "    ├──────┤       α - Cy              │                    │      ├──────┤|",
    "    │      │       δ - Dorothy         │                    │      │      │|",
    "    ├──────┤                           │                    │      ├──────┤|",
    "    │      │                           │                    │      │      │|",
    "    ├──────┤                           │                    │      ├──────┤|",
    "    │      │                           └────────────────────┘      │      │|",
    "    ├──────┤ Ann press ENTER to roll the dice and move.            ├──────┤|",
    "    │      │                                                       │      │|",
    "    ├──────┼──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┼──────┤|",
    "    │      │      │      │      │      │      │      │      │      │      │|",
    "    └──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┘|",
    "ESC - Exit to DOS        Money needed to win: $100.00|",
};

// The CGA colour (in hex) of every cell that is not blank; a blank may be in any colour.
const std::vector<std::string> fourPlayerColours{
    "                                3333333333333|",
    "eee e e  eeee                66 6666666 66666666           eeeeeeeeee e e  eeee|",
    "ee e e  eeee                      2222222222                  eeeeeee e e  eeee|",
    "    ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|",
    "    c ffff c      c      c      c      c      c      c      c      c      c|",
    "    ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|",
    "    c      c                                                       c      c|",
    "    cccccccc            ccc c                    ccc c             cccccccc|",
    "    c      c              7                        7               c      c|",
    "    cccccccc                           cccccccccccccccccccccc      cccccccc|",
    "    c      c                           c                    c      c      c|",
    "    cccccccc       7 c ccc             c                    c      cccccccc|",
    "    c      c       7 c cccccccccc      c                    c      c      c|",
    "    cccccccc       7 c cc              c                    c      cccccccc|",
    "    c      c       7 c ccccccc         c                    c      c      c|",
    "    cccccccc                           c                    c      cccccccc|",
    "    c      c                           c                    c      c      c|",
    "    cccccccc                           c                    c      cccccccc|",
    "    c      c                           cccccccccccccccccccccc      c      c|",
    "    cccccccc fff fffff fffff ff ffff fff ffff fff fffff            cccccccc|",
    "    c      c                                                       c      c|",
    "    ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|",
    "    c      c      c      c      c      c      c      c      c      c      c|",
    "    ccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccccc|",
    "444 4 4444 44 444        eeeee eeeeee ee eeee eeeeeee|",
};

// The cells of a fixture row up to its bar, one UTF-8 character each.
std::vector<std::string> cellsOf(const std::string& row) {
    std::vector<std::string> cells;
    for (std::size_t i = 0; i < row.size();) {
        std::size_t length = 1;
        while (i + length < row.size() &&
               (static_cast<unsigned char>(row[i + length]) & 0xc0) == 0x80) {
            ++length;
        }
        cells.push_back(row.substr(i, length));
        i += length;
    }
    cells.pop_back();  // the bar
    return cells;
}

bool cellMatches(const std::string& expected, const std::string& shown) {
    if (expected == "#") {
        return shown.size() == 1 && std::isdigit(static_cast<unsigned char>(shown[0])) != 0;
    }
    return expected == shown;
}

// In tmux's own terminal type, and with TERM naming xterm inside tmux, whose claim to erase
// in colour tmux does not keep in its captures.
class GameScreenIn : public testing::TestWithParam<const char*> {};

TEST_P(GameScreenIn, FourPlayersCellByCell) {
    Launch launch = game();
    launch.term = GetParam();
    TmuxSession session(launch);
    GameSetup setup;
    setup.players = 4;
    setup.names = {"Ann", "Bartholome", "Cy", "Dorothy"};
    ASSERT_TRUE(beginGame(session.driver(), setup)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    ASSERT_GE(screen.rows.size(), 25u);
    for (int row = 1; row <= 25; ++row) {
        std::vector<std::string> text = cellsOf(fourPlayerText.at(row - 1));
        std::vector<std::string> colours = cellsOf(fourPlayerColours.at(row - 1));
        std::string wrong;
        for (int column = 1; column <= 80; ++column) {
            std::size_t index = static_cast<std::size_t>(column - 1);
            const CapturedCell& cell = screen.at(row, column);
            std::string expected = index < text.size() ? text[index] : " ";
            if (!cellMatches(expected, cell.text)) {
                wrong += " column " + std::to_string(column) + " shows \"" + cell.text +
                         "\" for \"" + expected + "\";";
            }
            std::string colour = index < colours.size() ? colours[index] : " ";
            if (colour != " " &&
                cell.foreground != ::terminalColour(std::stoi(colour, nullptr, 16))) {
                wrong += " column " + std::to_string(column) + " in colour " +
                         std::to_string(cell.foreground) + " for CGA " + colour + ";";
            }
            if (cell.background != 0 || cell.blink || cell.bold) {
                wrong += " column " + std::to_string(column) + " not plain on black;";
            }
        }
        EXPECT_TRUE(wrong.empty()) << "case: row " << row << wrong << screen.picture();
    }
}

INSTANTIATE_TEST_SUITE_P(Terminals, GameScreenIn,
                         testing::Values("tmux-256color", "xterm-256color"),
                         [](const testing::TestParamInfo<const char*>& info) {
                             std::string name = info.param;
                             name.erase(std::remove(name.begin(), name.end(), '-'), name.end());
                             return name;
                         });

TEST(GameScreen, OnePlayerLeavesTheHeaderInSight) {
    TmuxSession session(game());
    GameSetup setup;
    setup.winningAmount = "250";
    ASSERT_TRUE(beginGame(session.driver(), setup)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_TRUE(showsText(screen, 2, 1, "Ann - $  5.00", cga::yellow));
    EXPECT_TRUE(showsBlanks(screen, 2, 14, 16));
    EXPECT_TRUE(showsText(screen, 2, 30, "by Quorvin Ashtrell", cga::brown));
    EXPECT_TRUE(showsBlanks(screen, 2, 49, 32)) << "no entry for a second player";
    EXPECT_TRUE(showsBlanks(screen, 3, 1, 34)) << "no entry for a third player";
    EXPECT_TRUE(showsBlanks(screen, 3, 45, 36)) << "no entry for a fourth player";
    EXPECT_TRUE(showsText(screen, 5, 7, "Φ", cga::white));
    EXPECT_TRUE(showsBlanks(screen, 5, 8, 4));
    EXPECT_TRUE(showsText(screen, 12, 20, "Φ", cga::grey));
    EXPECT_TRUE(showsText(screen, 12, 21, " - Ann", cga::lightRed));
    for (int row = 13; row <= 15; ++row) {
        EXPECT_TRUE(showsBlanks(screen, row, 20, 14)) << "case: legend row " << row;
    }
    EXPECT_TRUE(showsText(screen, 25, 26, "Money needed to win: $250.00", cga::yellow));
}

}  // namespace
}  // namespace e2e
