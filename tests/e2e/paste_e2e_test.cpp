// A paste of 64 K characters into the name field in tmux: taken in, then Esc ends the game
// and gives the terminal back, each well within the usual bounds for a single key.
#include <gtest/gtest.h>

#include <chrono>
#include <optional>
#include <string>

#include "e2e/game_driver.h"
#include "e2e/tmux_driver.h"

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

// Pastes the text into the field waiting for it and returns how long the field took to show
// all of it: its last characters end row 23 and row 24 is blank, the value having scrolled
// the screen. Nothing when it did not.
std::optional<std::chrono::duration<double>> pasteIntoField(TmuxSession& session,
                                                            const std::string& text) {
    const std::size_t lastColumn = (text.size() - 1) % 80 + 1;
    const std::string lastRow = text.substr(text.size() - lastColumn);
    auto start = std::chrono::steady_clock::now();
    session.paste(text);
    bool shown = session.waitFor(
        [&](const CapturedScreen& s) {
            return s.text(23, 1, static_cast<int>(lastColumn)) == lastRow &&
                   s.rowText(24) == std::string(80, ' ');
        },
        pasteWait);
    if (!shown) {
        return std::nullopt;
    }
    EXPECT_EQ(session.capture().text(22, 1, 80), text.substr(text.size() - lastColumn - 80, 80));
    return std::chrono::steady_clock::now() - start;
}

std::optional<std::chrono::duration<double>> pasteAtNamePrompt(TmuxSession& session,
                                                               const std::string& text) {
    GameSetup setup;
    if (!answerSetup(session, setup)) {
        return std::nullopt;
    }
    return pasteIntoField(session, text);
}

// Eight times the text takes about eight times as long, where printing the whole value on
// every key took some sixty times as long; Esc after it ends the game cleanly.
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
    EXPECT_LT(*longer, 24 * *shorter) << "64 K took " << *longer / *shorter << " times 8 K";
}

TEST(Paste, SixtyFourThousandCharactersInTheAnswerFieldThenEsc) {
    const GameSetup setup{.winningAmount = "999"};
    TmuxSession session(game());
    ASSERT_TRUE(beginGame(session, setup)) << session.capture().picture();
    GameBot bot(session, setup);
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

}  // namespace
}  // namespace e2e
