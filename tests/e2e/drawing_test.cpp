// SPDX-License-Identifier: GPL-3.0-or-later
// Drawing through the real backend: every glyph, the colours, only changed cells, the cursor
// and the bell.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "e2e/e2e_checks.h"
#include "support/screen_text.h"

namespace e2e {
namespace {

constexpr int colourRow = 10;  // of the probe: the sixteen colours
constexpr int blinkRow = 11;   // the same, blinking
constexpr int countRow = 13;

TEST(Drawing, EveryCodePage437GlyphInUnicode) {
    TmuxSession session(probe());
    ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 0 ")) << session.capture().picture();
    CapturedScreen screen = session.capture();
    for (int code = 0; code < 256; ++code) {
        std::string expected = toUtf8(std::string(1, static_cast<char>(code)));
        EXPECT_EQ(screen.text(1 + code / 32, 1 + code % 32, 1), expected) << "case: code " << code;
    }
}

TEST(Drawing, SixteenColoursAndBlinkOnBlack) {
    TmuxSession session(probe());
    ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 0 ")) << session.capture().picture();
    CapturedScreen screen = session.capture();
    const int terminalColours[16] = {0, 4, 2, 6, 1, 5, 3, 7, 8, 12, 10, 14, 9, 13, 11, 15};
    for (int cga = 0; cga < 16; ++cga) {
        for (int row : {colourRow, blinkRow}) {
            const CapturedCell& cell = screen.at(row, 1 + cga);
            EXPECT_EQ(cell.foreground, terminalColours[cga]) << "case: CGA " << cga;
            EXPECT_EQ(cell.background, 0) << "case: CGA " << cga;
            EXPECT_FALSE(cell.bold) << "case: CGA " << cga;
            EXPECT_EQ(cell.blink, row == blinkRow) << "case: CGA " << cga << " row " << row;
        }
    }
}

// A key changes the count and the log, so only those cells go out, not the test card.
TEST(Drawing, OnlyChangedCellsAreWritten) {
    TmuxSession session(probe());
    ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 0 ")) << session.capture().picture();
    session.recordOutput("output");
    session.sendKeys({"a"});
    ASSERT_TRUE(session.waitForText(countRow, 1, "keys: 1 ")) << session.capture().picture();
    std::string output = session.recordedOutput("output");
    EXPECT_NE(output.find("97"), std::string::npos) << "the new log line";
    EXPECT_EQ(output.find("0123456789"), std::string::npos) << "the colour rows went out again";
    EXPECT_EQ(output.find("ABCDEFGHIJ"), std::string::npos) << "the glyph rows went out again";
    EXPECT_LT(output.size(), 200u) << "a whole screen is some thousands of bytes";
}

// The text cursor shows only while the line editor waits, at its editing place.
TEST(Drawing, CursorOnlyInTheLineEditor) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    EXPECT_EQ(session.paneFormat("#{cursor_flag}"), "0") << "at the player count";
    session.sendKeys({"1"});
    const std::string question = "What would you like the winning score to be? ";
    ASSERT_TRUE(session.waitForText(questionRow, 1, question)) << session.capture().picture();
    ASSERT_TRUE(session.waitFor(
        [&](const CapturedScreen&) { return session.paneFormat("#{cursor_flag}") == "1"; }));
    session.sendText("42");
    ASSERT_TRUE(session.waitForText(questionRow, 46, "42")) << session.capture().picture();
    EXPECT_TRUE(session.waitFor([&](const CapturedScreen&) {
        return session.paneFormat("#{cursor_y},#{cursor_x}") == "11,47";
    })) << session.paneFormat("#{cursor_y},#{cursor_x}");
}

TEST(Drawing, TheBellReachesTheTerminal) {
    TmuxSession session(game());
    ASSERT_TRUE(waitForSetup(session)) << session.capture().picture();
    session.sendKeys({"1"});
    ASSERT_TRUE(session.waitForText(questionRow, 1, "What would you like the winning score"));
    // No keys of the line editor: each rings, and types nothing.
    std::string typed;
    for (const char* key : {"C-g", "M-x"}) {
        session.recordOutput(std::string("output-") + key);
        session.sendKeys({key});
        typed += "7";
        session.sendText("7");
        ASSERT_TRUE(session.waitForText(questionRow, 46, typed))
            << "case: " << key << session.capture().picture();
        std::string output = session.recordedOutput(std::string("output-") + key);
        EXPECT_EQ(std::count(output.begin(), output.end(), '\x07'), 1) << "case: " << key;
    }
}

}  // namespace
}  // namespace e2e
