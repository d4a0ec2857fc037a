// SPDX-License-Identifier: GPL-3.0-or-later
// Whatever bytes arrive, they are keys of the game or nothing, and typed text reaches the
// terminal only as glyphs the backend draws.
#include <gtest/gtest.h>

#include <string>
#include <thread>
#include <vector>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

struct Junk {
    const char* name;
    std::string bytes;
    bool cutOff = false;  // the rest never comes: only a pause ends it
};

const std::vector<Junk> junk{
    {"lone continuation byte", "\x80"},
    {"byte FF", "\xff"},
    {"lone lead byte C3", "\xc3", true},
    {"byte F8, a meta x where UTF-8 has no meta bit", "\xf8"},
    {"overlong slash", "\xc0\xaf"},
    {"surrogate", "\xed\xa0\x80"},
    {"cut UTF-8", "\xe2\x94"},
    {"character with no code page 437 form", "\xe2\x82\xac"},
    {"unknown tilde key", "\x1b[99~"},
    {"unknown final", "\x1b[1;5X"},
    {"modified key without a code", "\x1b[1;5A"},
    {"device report", "\x1b[?1;2c"},
    {"mouse report", "\x1b[<0;10;5M"},
    {"colour report", "\x1b]11;rgb:0000/0000/0000\x1b\\"},
    {"Alt with a sign", "\x1b,"},
    {"Alt-Up", "\x1b\x1b[A"},
    {"truncated sequence", "\x1b[1;", true},
    {"Ctrl-Space", std::string(1, '\0')},
};

TEST(InputSafety, JunkGivesNoKeyInTheProbe) {
    TmuxSession session(probe());
    ASSERT_TRUE(session.waitForText(13, 1, "keys: 0 ")) << session.capture().picture();
    int markers = 0;
    for (const auto& j : junk) {
        session.sendBytes(j.bytes);
        if (j.cutOff) {
            std::this_thread::sleep_for(300ms);
        }
        session.sendKeys({"z"});
        ++markers;
        // Each marker must be the next key: the junk before it gave none.
        ASSERT_TRUE(session.waitForText(13, 1, "keys: " + std::to_string(markers) + " "))
            << "case: " << j.name << session.capture().picture();
    }
    CapturedScreen screen = session.capture();
    for (int row = 14; row < 24; ++row) {
        EXPECT_EQ(screen.text(row, 1, 4), "122 ") << "case: log row " << row;
    }
}

TEST(InputSafety, JunkChangesNothingInTheGame) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    std::string before = session.capture().picture();
    for (const auto& j : junk) {
        session.sendBytes(j.bytes);
    }
    // Pasted text with control codes that are no answer: still ignored by the question.
    session.sendBytes("hello\x01\x7f\t");
    EXPECT_FALSE(session.waitForExit(500ms).has_value()) << "an Esc came out of the junk";
    EXPECT_EQ(session.capture().picture(), before);
    session.sendKeys({"1"});
    EXPECT_TRUE(session.waitForText(questionRow, 1, "What would you like the winning score"))
        << session.capture().picture();
}

// At the roll prompt any key rolls the dice; in a UTF-8 locale a byte that cannot be UTF-8 is
// no key at all.
TEST(InputSafety, BytesThatCannotBeUtf8DoNotRollTheDice) {
    TmuxSession session(game());
    ASSERT_TRUE(startOnePlayerGame(session)) << session.capture().picture();
    std::string before = session.capture().picture();
    for (const char* bytes : {"\xc3", "\xf8", "\xff"}) {
        session.sendBytes(bytes);
        EXPECT_FALSE(
            session.waitFor([&](const CapturedScreen& s) { return s.picture() != before; }, 500ms))
            << "case: byte " << testing::PrintToString(std::string(bytes));
    }
    session.sendKeys({"Escape"});
    EXPECT_TRUE(endedCleanly(session));
}

// A name typed with control codes shows them as glyphs; the codes never reach the terminal.
TEST(InputSafety, TypedControlCodesReachTheTerminalOnlyAsGlyphs) {
    TmuxSession session(game());
    ASSERT_TRUE(reachNameEntry(session, 1)) << session.capture().picture();
    session.recordOutput("output");
    session.sendBytes(
        "A\x01\x02\x0e\x0f"
        "B\xc3\xa9");
    ASSERT_TRUE(session.waitForText(questionRow, 35, "A☺☻♫☼Bé")) << session.capture().picture();
    std::string output = session.recordedOutput("output");
    for (char code : {'\x01', '\x02'}) {
        EXPECT_EQ(output.find(code), std::string::npos)
            << "case: code " << static_cast<int>(code) << " reached the terminal";
    }
}

}  // namespace
}  // namespace e2e
