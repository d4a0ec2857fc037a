// SPDX-License-Identifier: GPL-3.0-or-later
// The name-entry screen: its layout, the prompts and where the names go.
#include "setup/name_entry.h"

#include <gtest/gtest.h>

#include <array>
#include <string>
#include <vector>

#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

const std::string escHint = "ESC - Exit to DOS" + std::string(27, ' ');

std::string prompt(int slot) {
    return "Player " + std::to_string(slot) + ", please enter your name: ";
}

RunEnd runNamesOn(ScreenRun& run, int playerCount) {
    run.state.options.playerCount = playerCount;
    for (int slot = 1; slot <= playerSlots; ++slot) {
        playerInSlot(run.state, slot).name = "old " + std::to_string(slot);
    }
    return run.run([&] { runNameEntry(run.state, run.console); });
}

TEST(NameEntry, DrawsTheHeaderClearsTheRestAndAsksTheFirstPlayer) {
    ScreenRun run;
    fillRow(run.console, 12, 'X', 5);
    ASSERT_EQ(runNamesOn(run, 3), RunEnd::KeysRanOut);
    const Screen& screen = run.screen();
    EXPECT_EQ(textAt(screen, 1, 33, 13), "Pocketchanger");
    EXPECT_EQ(textAt(screen, 2, 30, 19), "by Quorvin Ashtrell");
    EXPECT_EQ(textAt(screen, 3, 35, 10), "12-22-2026");
    // Rows 4 to 24 are blanked in colour 7 up to column 78; the last two columns keep the
    // colour of the header's clear.
    for (int row = 4; row <= 24; ++row) {
        if (row == 12 || row == 24) {
            continue;
        }
        EXPECT_EQ(rowText(screen, row), std::string(80, ' ')) << "row " << row;
        EXPECT_TRUE(runHasColour(screen, row, 1, 78, 7)) << "row " << row;
        EXPECT_TRUE(runHasColour(screen, row, 79, 2, 3)) << "row " << row;
    }
    EXPECT_TRUE(runHasColour(screen, 25, 1, 80, 3));
    EXPECT_EQ(textAt(screen, 24, 1, 80), escHint + std::string(36, ' '));
    EXPECT_TRUE(runHasColour(screen, 24, 1, 44, 4));
    EXPECT_TRUE(runHasColour(screen, 24, 45, 34, 7));

    EXPECT_EQ(textAt(screen, 12, 1, 80), prompt(1) + std::string(46, ' '));
    EXPECT_TRUE(runHasColour(screen, 12, 1, 34, 12));
    EXPECT_TRUE(runHasColour(screen, 12, 35, 5, 7));
    EXPECT_EQ(run.console.foreground(), 0);
    EXPECT_EQ(run.platform.lastScreen, screen);
}

TEST(NameEntry, AsksEachPlayerInTurnWithTheNameFromColumn35) {
    struct Case {
        const char* name;
        std::string keys;
        int slotAsked;
        std::string typed;
    };
    const std::vector<Case> cases = {
        {"first player typing", "Ann", 1, "Ann"},
        {"second player", "Ann\r", 2, ""},
        {"second player typing", "Ann\rBo", 2, "Bo"},
        {"third player after a long name", "Alexander the Great\r\r", 3, ""},
        {"fourth player", "a\rb\rc\rDee", 4, "Dee"},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({c.keys}));
        ASSERT_EQ(runNamesOn(run, 4), RunEnd::KeysRanOut) << "case: " << c.name;
        const Screen& screen = run.screen();
        std::string shown = c.typed.empty() ? " " : c.typed;
        std::string expected = prompt(c.slotAsked) + shown + "    ";
        EXPECT_EQ(textAt(screen, 12, 1, 80), expected + std::string(80 - expected.size(), ' '))
            << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, 12, 1, 34, 12)) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, 12, 35, static_cast<int>(shown.size()), 7))
            << "case: " << c.name;
    }
}

TEST(NameEntry, StoresTheNamesOfThePlayingSlotsOnly) {
    struct Case {
        const char* name;
        int playerCount;
        std::string keys;
        std::array<std::string, playerSlots> names;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"one player", 1, "Ann\r", {"Ann", "old 2", "old 3", "old 4"}},
        {"two players", 2, "Ann\r Bob\r", {"Ann", "Bob", "old 3", "old 4"}},
        {"three players with a default", 3, "Ann\r\rCy\r", {"Ann", "Player 2", "Cy", "old 4"}},
        {"four players, all defaults", 4, "\r\r\r\r", {"Player 1", "Player 2", "Player 3", "Player 4"}},
        {"the same name twice", 2, "Al\rAl\r", {"Al", "Al", "old 3", "old 4"}},
        {"a long fourth name", 4, "a\rb\rc\rAlexander the Great\r", {"a", "b", "c", "Alexander "}},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScreenRun run(script({c.keys, "X"}));
        ASSERT_EQ(runNamesOn(run, c.playerCount), RunEnd::Returned) << "case: " << c.name;
        for (int slot = 1; slot <= playerSlots; ++slot) {
            EXPECT_EQ(playerInSlot(run.state, slot).name, c.names[slot - 1])
                << "case: " << c.name << ", slot " << slot;
        }
        EXPECT_EQ(run.platform.keys.size(), 1u) << "case: " << c.name;
        // The last prompt is cleared in colour 7 before the game begins.
        EXPECT_EQ(textAt(run.screen(), 12, 1, 78), std::string(78, ' ')) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), 12, 1, 78, 7)) << "case: " << c.name;
    }
}

TEST(NameEntry, EscInAnyNameFieldEndsTheProgram) {
    struct Case {
        const char* name;
        std::string before;
        std::array<std::string, playerSlots> names;
    };
    const std::vector<Case> cases = {
        {"first field", "", {"old 1", "old 2", "old 3", "old 4"}},
        {"first field after typing", "Ann", {"old 1", "old 2", "old 3", "old 4"}},
        {"second field", "Ann\r", {"Ann", "old 2", "old 3", "old 4"}},
        {"third field", "Ann\rBob\r", {"Ann", "Bob", "old 3", "old 4"}},
        {"fourth field", "Ann\rBob\rCy\rDe", {"Ann", "Bob", "Cy", "old 4"}},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({c.before, "\x1b", "\r"}));
        ASSERT_EQ(runNamesOn(run, 4), RunEnd::ProgramExited) << "case: " << c.name;
        EXPECT_EQ(run.exitStatus, 0) << "case: " << c.name;
        EXPECT_TRUE(screenIsBlank(run.screen(), 7, 0)) << "case: " << c.name;
        EXPECT_EQ(run.platform.keys.size(), 1u) << "case: " << c.name;
        for (int slot = 1; slot <= playerSlots; ++slot) {
            EXPECT_EQ(playerInSlot(run.state, slot).name, c.names[slot - 1])
                << "case: " << c.name << ", slot " << slot;
        }
    }
}

}  // namespace
