// SPDX-License-Identifier: GPL-3.0-or-later
// The winning-amount question in tmux: editing keys, refused answers on row 17, Ctrl-C.
#include <gtest/gtest.h>

#include <cctype>
#include <string>
#include <vector>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

constexpr int lineColumn = 46;  // right after the question
constexpr int messageRow = 16;
constexpr int retryRow = 17;
const std::string question = "What would you like the winning score to be? ";
const std::string rangeMessage = "The score must be between 20 and 999";

std::string lineOn(const ScreenView& screen, int row, int column) {
    std::string line = screen.text(row, column, 80 - column + 1);
    return line.substr(0, line.find_last_not_of(' ') + 1);
}

// One step of typing: a text as it is, a key by its tmux name, or a wait until the line reads
// a text (so that a key after Esc is not read as Alt with that key).
struct Input {
    enum class Kind { Text, Key, Shown } kind;
    std::string value;
};
Input text(std::string value) {
    return {Input::Kind::Text, std::move(value)};
}
Input key(std::string name) {
    return {Input::Kind::Key, std::move(name)};
}
Input shown(std::string line) {
    return {Input::Kind::Shown, std::move(line)};
}

bool send(TmuxSession& session, const Input& input) {
    switch (input.kind) {
        case Input::Kind::Text:
            session.sendText(input.value);
            return true;
        case Input::Kind::Key:
            session.sendKeys({input.value});
            return true;
        case Input::Kind::Shown:
            return waitForSteady(session.driver(),
                                 [&](const ScreenView& s) {
                                     return lineOn(s, 12, lineColumn) == input.value;
                                 })
                .has_value();
    }
    return false;
}

// Goes on from the amount to the game screen and returns what row 25 shows from column 26.
std::string amountOnGameScreen(TmuxSession& session) {
    GameSetup setup;
    if (!answerProblemKinds(session.driver(), setup) || !enterNames(session.driver(), setup)) {
        return "no game screen:" + session.capture().picture();
    }
    return session.capture().text(25, 26, 28);
}

struct AmountCase {
    const char* name;
    std::vector<Input> inputs;
    std::string echo;    // the line as shown before Enter
    std::string amount;  // as "$###.##"
};

void PrintTo(const AmountCase& c, std::ostream* out) {
    *out << c.name;
}

class AmountLine : public ::testing::TestWithParam<AmountCase> {};

TEST_P(AmountLine, GivesTheAmountTheGameScreenShows) {
    const AmountCase& c = GetParam();
    TmuxSession session(game());
    ASSERT_TRUE(reachAmountQuestion(session.driver(), GameSetup{})) << session.capture().picture();
    for (const Input& input : c.inputs) {
        ASSERT_TRUE(send(session, input))
            << "case: " << c.name << " at " << input.value << session.capture().picture();
    }
    auto typed = waitForSteady(
        session.driver(), [&](const ScreenView& s) { return lineOn(s, 12, lineColumn) == c.echo; });
    ASSERT_TRUE(typed) << "case: " << c.name << session.capture().picture();
    EXPECT_TRUE(showsText(*typed, 12, lineColumn, c.echo, cga::lightRed)) << "case: " << c.name;
    session.sendKeys({"Enter"});
    EXPECT_EQ(amountOnGameScreen(session), "Money needed to win: " + c.amount)
        << "case: " << c.name;
}

const AmountCase amountCases[] = {
    {"plain", {text("50")}, "50", "$ 50.00"},
    {"fraction", {text("50.5")}, "50.5", "$ 50.50"},
    {"lowest", {text("20")}, "20", "$ 20.00"},
    {"highest", {text("999")}, "999", "$999.00"},
    {"N keeps 100", {text("N")}, "N", "$100.00"},
    {"n keeps 100", {text("n")}, "n", "$100.00"},
    {"blanks and a word", {text("  250 dollars")}, "  250 dollars", "$250.00"},
    {"Home stays in overwrite", {text("50"), key("Home"), text("3")}, "30", "$ 30.00"},
    {"Insert after Home", {text("50"), key("Home"), key("IC"), text("1")}, "150", "$150.00"},
    {"Insert before Home", {text("50"), key("IC"), key("Home"), text("3")}, "30", "$ 30.00"},
    {"Ctrl-R inserts", {text("50"), key("Home"), key("C-r"), text("1")}, "150", "$150.00"},
    {"Right ends insert",
     {text("25"), key("Home"), key("IC"), text("1"), key("Right"), text("9")},
     "129",
     "$129.00"},
    {"Delete", {text("250"), key("Left"), key("Left"), key("DC")}, "20", "$ 20.00"},
    {"Delete at the start", {text("6500"), key("Home"), key("DC")}, "500", "$500.00"},
    {"Backspace", {text("1234"), key("BSpace")}, "123", "$123.00"},
    {"Backspace at the start", {text("7250"), key("Home"), key("BSpace")}, "250", "$250.00"},
    {"Right at the end adds a blank", {text("25"), key("Right"), text("0")}, "25 0", "$250.00"},
    {"Ctrl-backslash is Right", {text("35"), key("C-\\"), text("0")}, "35 0", "$350.00"},
    {"Ctrl-] is Left", {text("350"), key("C-]"), key("C-]"), text("2")}, "320", "$320.00"},
    {"Ctrl-Left",
     {text("40 dollars"), key("C-Left"), key("C-Left"), text("3")},
     "30 dollars",
     "$ 30.00"},
    {"Ctrl-B", {text("40 dollars"), key("C-b"), key("C-b"), text("3")}, "30 dollars", "$ 30.00"},
    {"Ctrl-Right", {text("9 45"), key("Home"), key("C-Right"), key("BSpace")}, "945", "$945.00"},
    {"Ctrl-F", {text("9 45"), key("Home"), key("C-f"), key("BSpace")}, "945", "$945.00"},
    {"Ctrl-K and Ctrl-N",
     {text("50"), key("C-k"), text("3"), key("C-n"), text("0")},
     "300",
     "$300.00"},
    {"End", {text("50"), key("Home"), key("End"), text("1")}, "501", "$501.00"},
    {"Ctrl-End", {text("2509"), key("Left"), key("C-End")}, "250", "$250.00"},
    {"Ctrl-E", {text("2509"), key("Left"), key("C-e")}, "250", "$250.00"},
    {"Ctrl-U", {text("777"), shown("777"), key("C-u"), shown(""), text("45")}, "45", "$ 45.00"},
    {"Esc", {text("777"), shown("777"), key("Escape"), shown(""), text("45")}, "45", "$ 45.00"},
    {"Tab", {text("2"), key("Tab"), text("5")}, "2       5", "$ 25.00"},
    {"function keys", {text("45"), key("F1"), key("F12"), text("0")}, "450", "$450.00"},
    {"Alt keys", {text("45"), key("M-x"), key("M-0"), key("M-Q"), text("0")}, "450", "$450.00"},
    // tmux sends Alt-Esc as two Escs in one write, which mean Esc twice.
    {"two Escs in one burst",
     {text("777"), shown("777"), key("M-Escape"), shown(""), text("45")},
     "45",
     "$ 45.00"},
    {"keys that ring",
     {text("45"), key("Up"), key("Down"), key("PPage"), text("0")},
     "450",
     "$450.00"},
};

INSTANTIATE_TEST_SUITE_P(Cases, AmountLine, ::testing::ValuesIn(amountCases),
                         [](const ::testing::TestParamInfo<AmountCase>& info) {
                             std::string name;
                             for (const char* c = info.param.name; *c != '\0'; ++c) {
                                 name += std::isalnum(static_cast<unsigned char>(*c)) ? *c : '_';
                             }
                             return name;
                         });

TEST(WinningAmount, QuestionOnRow12InItsColourAfterThePlayerCount) {
    TmuxSession session(game());
    ASSERT_TRUE(reachAmountQuestion(session.driver(), GameSetup{})) << session.capture().picture();
    ASSERT_TRUE(session.waitForCursor(12, lineColumn)) << "the editor shows its cursor";
    CapturedScreen screen = session.capture();
    EXPECT_TRUE(showsText(screen, 12, 1, question, cga::lightRed));
    EXPECT_TRUE(showsBlanks(screen, 12, lineColumn, 78 - lineColumn + 1))
        << "nothing of the player-count question is left";
    session.sendText("123");
    ASSERT_TRUE(session.waitForCursor(12, lineColumn + 3)) << session.capture().picture();
    EXPECT_TRUE(showsText(session.capture(), 12, lineColumn, "123", cga::lightRed));
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(12, 1, "Would you like to include MONEY ADDITION"))
        << session.capture().picture();
    EXPECT_FALSE(session.cursor().visible) << "Enter hides the cursor again";
}

TEST(WinningAmount, RefusedAnswersThenAValidOneOnRow17) {
    TmuxSession session(game());
    ASSERT_TRUE(reachAmountQuestion(session.driver(), GameSetup{})) << session.capture().picture();
    session.sendText("19.99");
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(messageRow, 1, rangeMessage)) << session.capture().picture();
    ASSERT_TRUE(session.waitForCursor(retryRow, 1)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_TRUE(showsText(screen, messageRow, 1, rangeMessage, cga::red));
    EXPECT_TRUE(showsText(screen, 12, 1, question + "19.99", cga::lightRed))
        << "the question stays";

    // Each refused line is typed over the last on row 17, and the cursor goes back to its start.
    for (std::string refused : {"999.5", "NO", "no", "", "dollars", "1e3"}) {
        session.sendText(refused);
        ASSERT_TRUE(session.waitForCursor(retryRow, 1 + static_cast<int>(refused.size())))
            << "case: " << refused << session.capture().picture();
        EXPECT_TRUE(showsText(session.capture(), retryRow, 1, refused, cga::red))
            << "case: " << refused;
        session.sendKeys({"Enter"});
        ASSERT_TRUE(session.waitForCursor(retryRow, 1))
            << "case: " << refused << session.capture().picture();
        EXPECT_TRUE(showsText(session.capture(), messageRow, 1, rangeMessage, cga::red))
            << "case: " << refused;
    }

    session.sendText("  250 dollars");
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(12, 1, "Would you like to include MONEY ADDITION"))
        << session.capture().picture();
    screen = session.capture();
    EXPECT_TRUE(showsBlanks(screen, messageRow, 1, 78)) << "the range message is cleared";
    EXPECT_TRUE(showsText(screen, retryRow, 1, "  250 dollars", cga::red))
        << "row 17 keeps the line";
    EXPECT_EQ(amountOnGameScreen(session), "Money needed to win: $250.00");
}

TEST(WinningAmount, CtrlCBreaksOutWithStatusZero) {
    TmuxSession session(game());
    ASSERT_TRUE(reachAmountQuestion(session.driver(), GameSetup{})) << session.capture().picture();
    session.sendText("12");
    ASSERT_TRUE(session.waitForCursor(12, lineColumn + 2)) << session.capture().picture();
    session.sendKeys({"C-c"});
    ASSERT_TRUE(session.waitForText(13, 1, "Hit any key to return to system"))
        << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_TRUE(showsText(screen, 12, lineColumn, "12*Break*", cga::lightRed));
    EXPECT_TRUE(showsText(screen, 13, 1, "Hit any key to return to system", cga::lightRed));
    // It waits for the key: still running a moment later.
    EXPECT_FALSE(session.waitForExit(300ms).has_value());
    session.sendText("x");
    EXPECT_TRUE(endedCleanly(session));
}

}  // namespace
}  // namespace e2e
