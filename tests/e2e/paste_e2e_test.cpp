// SPDX-License-Identifier: GPL-3.0-or-later
// A paste of 64 K characters into the name field in tmux: taken in, then Esc ends the game
// and gives the terminal back, each well within the usual bounds for a single key.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>
#include <utility>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

// Numbers counting up, so that no stretch of the text stands twice in it; points between
// them keep it an amount the answer field takes.
std::string pasteText(std::size_t length) {
    std::string text;
    for (int number = 0; text.size() < length; ++number) {
        text += std::to_string(number) + ".";
    }
    text.resize(length);
    return text;
}

// A bound far beyond what a paste takes now, for the timing below to speak rather than it.
constexpr auto pasteWait = 180s;

// Pastes the text into the field waiting for it; true once the field shows all of it: its
// last characters end row 23 and row 24 is blank, the value having scrolled the screen.
bool pasteIntoField(TmuxSession& session, const std::string& text) {
    const std::size_t lastColumn = (text.size() - 1) % 80 + 1;
    const std::string lastRow = text.substr(text.size() - lastColumn);
    session.paste(text);
    bool shown = session.waitFor(
        [&](const CapturedScreen& s) {
            return s.text(23, 1, static_cast<int>(lastColumn)) == lastRow &&
                   s.rowText(24) == std::string(80, ' ');
        },
        pasteWait);
    if (shown) {
        EXPECT_EQ(session.capture().text(22, 1, 80),
                  text.substr(text.size() - lastColumn - 80, 80));
    }
    return shown;
}

// The setup, then the paste at player 1's name prompt: how long until the field shows it all,
// from the first setup key, so that two runs share the same fixed part. Nothing when it did
// not show.
std::optional<std::chrono::duration<double>> pasteAtNamePrompt(TmuxSession& session,
                                                               const std::string& text) {
    auto start = std::chrono::steady_clock::now();
    GameSetup setup;
    if (!answerSetup(session.driver(), setup) || !pasteIntoField(session, text)) {
        return std::nullopt;
    }
    return std::chrono::steady_clock::now() - start;
}

// Eight times the text takes less than eight times as long, setup included; printing the
// whole value on every key made it some forty times. Esc after it ends the game cleanly.
TEST(Paste, SixtyFourThousandCharactersInTheNameFieldThenEsc) {
    TmuxSession control(game());
    auto shorter = pasteAtNamePrompt(control, pasteText(8 << 10));
    ASSERT_TRUE(shorter) << control.capture().picture();
    control.sendKeys({"Escape"});
    EXPECT_TRUE(endedCleanly(control));

    TmuxSession session(game());
    auto longer = pasteAtNamePrompt(session, pasteText(64 << 10));
    ASSERT_TRUE(longer) << session.capture().picture();
    session.sendKeys({"Escape"});
    EXPECT_TRUE(endedCleanly(session));
    EXPECT_LT(*longer, 8 * *shorter) << "64 K took " << *longer / *shorter << " times 8 K";
}

TEST(Paste, SixtyFourThousandCharactersInTheAnswerFieldThenEsc) {
    const GameSetup setup{.winningAmount = "999"};
    TmuxSession session(game());
    ASSERT_TRUE(beginGame(session.driver(), setup)) << session.capture().picture();
    GameBot bot(session.driver(), setup);
    constexpr int turnBound = 40;  // a store is reached on most turns
    bool answering = false;
    for (int played = 0; played < turnBound && !answering; ++played) {
        auto turn = bot.roll();
        ASSERT_TRUE(turn) << session.capture().picture();
        answering = turn->waiting == Waiting::Answer;
        if (!answering) {
            ASSERT_TRUE(bot.finishTurn(*turn)) << session.capture().picture();
        }
    }
    ASSERT_TRUE(answering) << "no store in " << turnBound << " turns";
    ASSERT_TRUE(pasteIntoField(session, pasteText(64 << 10))) << session.capture().picture();
    session.sendKeys({"Escape"});
    EXPECT_TRUE(endedCleanly(session));
}

// Keys typed while a megabyte of paste is still being taken wait behind it and come in one
// read: Esc (which erases the line), Ctrl-C (which quits) and a key to leave still act so.
TEST(Paste, KeysTypedBehindAMegabyteInTheWinningAmountLine) {
    TmuxSession session(game());
    ASSERT_TRUE(reachAmountQuestion(session.driver(), GameSetup{})) << session.capture().picture();
    session.paste(pasteText(1 << 20));
    for (const char* key : {"Escape", "C-c", "x"}) {
        session.sendKeys({key});
        std::this_thread::sleep_for(150ms);
    }
    auto status = session.waitForExit(pasteWait);
    ASSERT_TRUE(status.has_value())
        << "the keys behind the paste did nothing" << session.capture().picture();
    EXPECT_TRUE(endedCleanly(session));
}

// The capture once two looks 200 ms apart find the same screen and cursor; nothing after ten
// seconds of change.
std::optional<std::pair<std::string, CursorPlace>> settledScreen(TmuxSession& session) {
    auto look = [&] { return std::pair{session.capture().picture(), session.cursor()}; };
    auto last = look();
    for (int i = 0; i < 50; ++i) {
        std::this_thread::sleep_for(200ms);
        auto now = look();
        if (now.first == last.first && now.second.row == last.second.row &&
            now.second.column == last.second.column && now.second.visible == last.second.visible) {
            return now;
        }
        last = now;
    }
    return std::nullopt;
}

// A paste is taken in runs of printable keys, which the keys of other kinds inside it break:
// with Backspace, Home, Insert and End among them, and more characters than the line's 255, the
// rest ringing, it leaves the screen and the cursor that the same keys sent one by one leave.
TEST(Paste, LeavesTheScreenOfTheSameKeysOneByOne) {
    std::string text;
    for (int i = 0; i < 320; ++i) {
        if (i % 50 == 20) {
            text += '\x7f';  // Backspace
        }
        if (i == 150 || i == 290) {
            text += '\x0b';  // Ctrl-K: home
        }
        if (i == 160) {
            text += '\x12';  // Ctrl-R: insert
        }
        if (i == 230) {
            text += '\x0e';  // Ctrl-N: end
        }
        text += "12a.5 x9"[i % 8];
    }
    auto leave = [&](bool pasted) -> std::optional<std::pair<std::string, CursorPlace>> {
        TmuxSession session(game());
        if (!reachAmountQuestion(session.driver(), GameSetup{})) {
            return std::nullopt;
        }
        if (pasted) {
            session.paste(text);
        } else {
            for (char c : text) {
                session.sendBytes(std::string(1, c));
            }
        }
        // The line fills row 12 from column 46 and goes on below it.
        if (!session.waitFor(
                [](const CapturedScreen& s) { return s.rowText(14) != std::string(80, ' '); })) {
            return std::nullopt;
        }
        return settledScreen(session);
    };
    auto pasted = leave(true);
    auto typed = leave(false);
    ASSERT_TRUE(pasted) << "the pasted line did not show, or did not settle";
    ASSERT_TRUE(typed) << "the typed line did not show, or did not settle";
    EXPECT_EQ(pasted->first, typed->first);
    EXPECT_EQ(pasted->second.row, typed->second.row);
    EXPECT_EQ(pasted->second.column, typed->second.column);
    EXPECT_EQ(pasted->second.visible, typed->second.visible);
}

}  // namespace
}  // namespace e2e
