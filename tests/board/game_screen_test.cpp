// SPDX-License-Identifier: GPL-3.0-or-later
// The game screen: the whole picture, the colour of each area, status lines and tokens.
#include "board/game_screen.h"

#include <gtest/gtest.h>

#include <sstream>
#include <string>
#include <vector>

#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace {

std::vector<std::string> trimmedRows(const std::string& picture) {
    std::vector<std::string> rows;
    std::istringstream lines(picture);
    for (std::string line; std::getline(lines, line);) {
        line.erase(line.find_last_not_of(' ') + 1);
        rows.push_back(line);
    }
    return rows;
}

// Four players with names of different lengths, drawn over a title header and rows full of
// left-over text, as after name entry.
const char* const fourPlayerScreen = R"(                                Pocketchanger
Al - $  5.00                 by Quorvin Ashtrell           Bernadette - $  5.00
Cy Young - $  5.00                12-22-2026                      Dee - $  5.00
    ┌──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┐
    │ ΦΩαδ │      │      │      │      │      │      │      │      │      │
    ├──────┼──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┼──────┤
    │      │                                                       │      │
    ├──────┤            Die 1                    Die 2             ├──────┤
    │      │              ▒                        ▒               │      │
    ├──────┤                           ┌────────────────────┐      ├──────┤
    │      │                           │                    │      │      │
    ├──────┤       Φ - Al              │                    │      ├──────┤
    │      │       Ω - Bernadette      │                    │      │      │
    ├──────┤       α - Cy Young        │                    │      ├──────┤
    │      │       δ - Dee             │                    │      │      │
    ├──────┤                           │                    │      ├──────┤
    │      │                           │                    │      │      │
    ├──────┤                           │                    │      ├──────┤
    │      │                           └────────────────────┘      │      │
    ├──────┤                                                       ├──────┤
    │      │                                                       │      │
    ├──────┼──────┬──────┬──────┬──────┬──────┬──────┬──────┬──────┼──────┤
    │      │      │      │      │      │      │      │      │      │      │
    └──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┴──────┘
ESC - Exit to DOS        Money needed to win: $100.00
)";

struct TitleText {
    int row;
    int column;
    const char* text;
};

class GameScreenTest : public testing::Test {
  protected:
    void seat(std::vector<std::string> names) {
        state.options.playerCount = static_cast<int>(names.size());
        for (int slot = 1; slot <= static_cast<int>(names.size()); ++slot) {
            Player& player = playerInSlot(state, slot);
            player.name = names[slot - 1];
            player.token = static_cast<char>(slotTokens[slot - 1]);
        }
    }
    void drawLeftOvers() {
        console.setColour(7, 0);
        for (int row = 4; row <= 24; ++row) {
            console.moveCursor(row, 1);
            console.printText(std::string(78, '#'));
        }
        console.setColour(3, 0);
        const TitleText title[] = {
            {1, 33, "Pocketchanger"}, {2, 30, "by Quorvin Ashtrell"}, {3, 35, "12-22-2026"}};
        for (const TitleText& piece : title) {
            console.moveCursor(piece.row, piece.column);
            console.printText(piece.text);
        }
    }
    const Screen& screen() const { return console.screen(); }

    ScriptedPlatform platform;
    Console console{platform};
    GameState state;
};

TEST_F(GameScreenTest, FourPlayersWholePicture) {
    seat({"Al", "Bernadette", "Cy Young", "Dee"});
    drawLeftOvers();
    drawGameScreen(state, console);
    const std::vector<std::string> expected = trimmedRows(fourPlayerScreen);
    const std::vector<std::string> actual = trimmedRows(screenPicture(screen()));
    ASSERT_EQ(expected.size(), 25u);
    ASSERT_EQ(actual.size(), 25u);
    for (int row = 0; row < 25; ++row) {
        EXPECT_EQ(actual[row], expected[row]) << "case: row " << row + 1;
    }
    // The last token ends its line: the cursor waits at the start of row 6.
    EXPECT_EQ(console.cursorRow(), 6);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(GameScreenTest, FourPlayersColourOfEachArea) {
    seat({"Al", "Bernadette", "Cy Young", "Dee"});
    drawLeftOvers();
    drawGameScreen(state, console);
    struct Case {
        const char* area;
        int row;
        int column;
        int length;
        int foreground;
        bool blink;
    };
    const Case cases[] = {
        {"title left alone", 1, 33, 13, 3, false},
        {"status player 1", 2, 1, 12, 14, false},
        {"byline left alone", 2, 30, 19, 3, false},
        {"status player 2", 2, 60, 20, 14, false},
        {"status player 3", 3, 1, 18, 14, false},
        {"status player 4", 3, 67, 13, 14, false},
        {"frame top", 4, 5, 71, 12, false},
        {"frame first cell wall and blank", 5, 5, 2, 12, false},
        {"tokens", 5, 7, 4, 15, false},
        {"frame after tokens", 5, 11, 65, 12, false},
        {"frame row 6", 6, 5, 71, 12, false},
        {"cleared inside the ring", 7, 13, 55, 7, false},
        {"left side piece", 13, 5, 8, 12, false},
        {"right side piece", 13, 68, 8, 12, false},
        {"die 1 label", 8, 25, 5, 12, false},
        {"die 2 label", 8, 50, 5, 12, false},
        {"die 1 window", 9, 27, 1, 7, false},
        {"die 2 window", 9, 52, 1, 7, false},
        {"legend token", 12, 20, 1, 7, false},
        {"legend name", 12, 21, 5, 12, false},
        {"legend fourth token", 15, 20, 1, 7, false},
        {"legend fourth name", 15, 21, 6, 12, false},
        {"message box top", 10, 40, 22, 12, false},
        {"message box inside", 14, 40, 22, 12, false},
        {"message box bottom", 19, 40, 22, 12, false},
        {"frame bottom", 24, 5, 71, 12, false},
        {"esc hint", 25, 1, 25, 4, false},
        {"money needed to win", 25, 26, 28, 14, false},
        {"bottom line beyond the amount", 25, 54, 27, 7, false},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(runHasColour(screen(), c.row, c.column, c.length, c.foreground, 0, c.blink))
            << "case: " << c.area;
    }
}

TEST_F(GameScreenTest, BottomLineShowsTheWinningAmount) {
    struct Case {
        float amount;
        const char* shown;
    };
    const Case cases[] = {
        {100.0f, "$100.00"}, {20.0f, "$ 20.00"}, {999.0f, "$999.00"}, {50.5f, "$ 50.50"}};
    for (const Case& c : cases) {
        seat({"Al"});
        state.options.winningAmount = c.amount;
        drawGameScreen(state, console);
        EXPECT_EQ(textAt(screen(), 25, 1, 53),
                  std::string("ESC - Exit to DOS        Money needed to win: ") + c.shown)
            << "case: " << c.shown;
    }
}

TEST_F(GameScreenTest, StatusEntriesEndInColumn79OnTheRight) {
    struct Case {
        const char* name;
        int slot;
        int row;
        int column;
    };
    // clang-format off
    const Case cases[] = {
        {"Abcdefghij", 2, 2, 60},
        {"Abcdefghij", 4, 3, 60},
        {"Bo", 2, 2, 68},
        {"Z", 4, 3, 69},
        {"Abcdefghij", 1, 2, 1},
        {"Bo", 3, 3, 1},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScriptedPlatform fresh;
        Console draw(fresh);
        GameState game;
        game.options.playerCount = 4;
        for (int slot = 1; slot <= 4; ++slot) {
            playerInSlot(game, slot).name = slot == c.slot ? c.name : "";
        }
        drawStatusLines(game, draw);
        const std::string entry = std::string(c.name) + " - $  5.00";
        EXPECT_EQ(textAt(draw.screen(), c.row, c.column, static_cast<int>(entry.size())), entry)
            << "case: " << c.name << " in slot " << c.slot;
        EXPECT_TRUE(
            runHasColour(draw.screen(), c.row, c.column, static_cast<int>(entry.size()), 14))
            << "case: " << c.name << " in slot " << c.slot;
        if (c.slot % 2 == 0) {
            EXPECT_EQ(c.column + static_cast<int>(entry.size()) - 1, 79)
                << "case: " << c.name << " in slot " << c.slot;
            EXPECT_EQ(draw.screen().at(c.row, 80).character, ' ')
                << "case: " << c.name << " in slot " << c.slot;
        }
    }
}

TEST_F(GameScreenTest, OnePlayerLeavesTheHeaderVisible) {
    seat({"Solo"});
    drawLeftOvers();
    drawStatusLines(state, console);
    EXPECT_EQ(trimmedRows(screenPicture(screen()))[1],
              "Solo - $  5.00               by Quorvin Ashtrell");
    EXPECT_EQ(trimmedRows(screenPicture(screen()))[2],
              "                                  12-22-2026");
}

TEST_F(GameScreenTest, MoneyOfAThousandOrMoreShowsPercentAndWraps) {
    struct Case {
        const char* name;
        int slot;
        float money;
        int row;
        int column;
        const char* onRow;    // from the entry's column to column 80
        const char* wrapped;  // at column 1 of the next row
    };
    const Case cases[] = {
        {"Al", 1, 1000.0f, 2, 1, "Al - $%1000.00", ""},
        {"Abcdefghij", 2, 1000.0f, 2, 60, "Abcdefghij - $%1000.0", "0"},
        {"Abcdefghij", 2, 999.99f, 2, 60, "Abcdefghij - $999.99 ", ""},
        {"Dee", 4, 1004.5f, 3, 67, "Dee - $%1004.5", "0"},
    };
    for (const Case& c : cases) {
        ScriptedPlatform fresh;
        Console draw(fresh);
        GameState game;
        game.options.playerCount = c.slot;
        Player& player = playerInSlot(game, c.slot);
        player.name = c.name;
        player.money = c.money;
        // Earlier slots get empty names, so their entries stay clear of the wrapped part.
        for (int slot = 1; slot < c.slot; ++slot) {
            playerInSlot(game, slot).name = "";
            playerInSlot(game, slot).money = 0;
        }
        drawStatusLines(game, draw);
        const std::string onRow = c.onRow;
        EXPECT_EQ(textAt(draw.screen(), c.row, c.column, static_cast<int>(onRow.size())), onRow)
            << "case: " << c.name << " " << c.money;
        const std::string wrapped = c.wrapped;
        EXPECT_EQ(textAt(draw.screen(), c.row + 1, 1, static_cast<int>(wrapped.size()) + 1),
                  wrapped + " ")
            << "case: " << c.name << " " << c.money;
        // The entry ends its line, after the wrapped part when there is one.
        EXPECT_EQ(draw.cursorRow(), c.row + (wrapped.empty() ? 1 : 2))
            << "case: " << c.name << " " << c.money;
        EXPECT_EQ(draw.cursorColumn(), 1) << "case: " << c.name << " " << c.money;
    }
}

TEST_F(GameScreenTest, TokensAreDrawnAndErasedAtTheirSquare) {
    struct Case {
        int slot;
        int square;
        int row;
        int column;
    };
    const Case cases[] = {
        {1, 1, 5, 7}, {4, 10, 5, 73}, {2, 19, 23, 71}, {3, 36, 7, 9}, {4, 28, 23, 10}};
    seat({"A", "B", "C", "D"});
    for (const Case& c : cases) {
        playerInSlot(state, c.slot).square = c.square;
        drawToken(state, console, c.slot);
        const Cell& drawn = screen().at(c.row, c.column);
        EXPECT_EQ(drawn.character, slotTokens[c.slot - 1])
            << "case: slot " << c.slot << " square " << c.square;
        EXPECT_EQ(drawn.foreground, 15) << "case: slot " << c.slot << " square " << c.square;
        EXPECT_EQ(console.cursorRow(), c.row + 1)
            << "case: slot " << c.slot << " square " << c.square;
        EXPECT_EQ(console.cursorColumn(), 1) << "case: slot " << c.slot << " square " << c.square;
        eraseToken(state, console, c.slot);
        const Cell& erased = screen().at(c.row, c.column);
        EXPECT_EQ(erased.character, ' ') << "case: slot " << c.slot << " square " << c.square;
        EXPECT_EQ(erased.foreground, 7) << "case: slot " << c.slot << " square " << c.square;
        EXPECT_EQ(console.cursorRow(), c.row + 1)
            << "case: slot " << c.slot << " square " << c.square;
    }
}

}  // namespace
