// The real binary in tmux: typing player names, their defaults, and Esc in a name field.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

// Terminal colour numbers of the CGA colours of the name prompt and the typed name.
constexpr int lightRed = 9;
constexpr int lightGrey = 7;

constexpr int nameColumn = 35;
// The legend shows each player's name from this column, player 1 on row 12.
constexpr int legendNameColumn = 24;

bool hasColour(const CapturedScreen& screen, int row, int column, int length, int foreground) {
    for (int c = column; c < column + length; ++c) {
        if (screen.at(row, c).foreground != foreground) {
            return false;
        }
    }
    return true;
}

TEST(NameEntryEndToEnd, TypedNamesReachTheGame) {
    TmuxSession session(game());
    ASSERT_TRUE(reachNameEntry(session, 3)) << session.capture().picture();
    CapturedScreen screen = session.capture();
    EXPECT_TRUE(hasColour(screen, questionRow, 1, 34, lightRed)) << screen.picture();

    // A first blank is dropped; Backspace takes the last letter and the redraw wipes it.
    session.sendText(" Annie");
    ASSERT_TRUE(session.waitForText(questionRow, nameColumn, "Annie "))
        << session.capture().picture();
    session.sendKeys({"BSpace", "BSpace"});
    ASSERT_TRUE(session.waitForText(questionRow, nameColumn, "Ann   "))
        << session.capture().picture();
    screen = session.capture();
    EXPECT_TRUE(hasColour(screen, questionRow, nameColumn, 3, lightGrey)) << screen.picture();
    // Arrows and function keys change nothing.
    session.sendKeys({"Left", "Up", "F1", "Home", "Enter"});

    // Enter on an empty field gives the default; a long name is cut to 10 characters.
    ASSERT_TRUE(session.waitForText(questionRow, 1, namePrompt(2))) << session.capture().picture();
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(questionRow, 1, namePrompt(3))) << session.capture().picture();
    session.sendText("Alexander the Great");
    session.sendKeys({"Enter"});

    struct Case {
        const char* name;
        int row;
        std::string shown;
    };
    const std::vector<Case> cases = {
        {"typed, first blank dropped", 12, "Ann" + std::string(10, ' ')},
        {"default", 13, "Player 2" + std::string(5, ' ')},
        {"cut to 10", 14, "Alexander " + std::string(3, ' ')},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(session.waitForText(c.row, legendNameColumn, c.shown))
            << "case: " << c.name << session.capture().picture();
    }
}

TEST(NameEntryEndToEnd, EscInTheSecondNameFieldLeavesWithStatusZero) {
    TmuxSession session(game());
    ASSERT_TRUE(reachNameEntry(session, 2)) << session.capture().picture();
    session.sendText("Ann");
    session.sendKeys({"Enter"});
    ASSERT_TRUE(session.waitForText(questionRow, 1, namePrompt(2))) << session.capture().picture();
    session.sendText("Bo");
    ASSERT_TRUE(session.waitForText(questionRow, nameColumn, "Bo")) << session.capture().picture();
    EXPECT_EQ(escapeFault(session), "");
}

}  // namespace
}  // namespace e2e
