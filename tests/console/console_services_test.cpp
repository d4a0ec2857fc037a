// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the console's key polling, presentation, clock, date, random draws and exit.
#include <gtest/gtest.h>

#include "console/console.h"
#include "support/draw_script.h"
#include "support/scripted_platform.h"

namespace {

TEST(PollKey, ReturnsTheEmptyTextWhenNoKeyWaits) {
    ScriptedPlatform platform({""});
    Console console(platform);
    EXPECT_EQ(console.pollKey(), "");
}

TEST(PollKey, ReturnsKeysOldestFirstAsTheyCame) {
    ScriptedPlatform platform({"a", extendedKey(scan::f1), "\r"});
    Console console(platform);
    EXPECT_EQ(console.pollKey(), "a");
    KeyPress f1 = console.pollKey();
    ASSERT_EQ(f1.size(), 2u);
    EXPECT_EQ(f1[0], '\0');
    EXPECT_EQ(f1[1], 59);
    EXPECT_EQ(console.pollKey(), "\r");
}

TEST(PollKey, PresentsOnlyWhenTheScreenChanged) {
    ScriptedPlatform platform({"", "", "", "", "", "", ""});
    Console console(platform);
    console.pollKey();
    EXPECT_EQ(platform.presentations, 1) << "case: first poll";
    console.pollKey();
    EXPECT_EQ(platform.presentations, 1) << "case: nothing changed";
    console.moveCursor(5, 5);
    console.setColour(4, 0);
    console.pollKey();
    EXPECT_EQ(platform.presentations, 1) << "case: hidden cursor moved";
    console.printText("hi");
    console.pollKey();
    EXPECT_EQ(platform.presentations, 2) << "case: text written";
    EXPECT_EQ(platform.lastScreen, console.screen()) << "case: text written";
    console.moveCursor(5, 5);
    console.setColour(4, 0);
    console.printText("hi");
    console.pollKey();
    EXPECT_EQ(platform.presentations, 2) << "case: same cells written again";
    console.printLine("");
    console.pollKey();
    EXPECT_EQ(platform.presentations, 2) << "case: line end without a scroll";
    console.clearScreen();
    console.pollKey();
    EXPECT_EQ(platform.presentations, 3) << "case: screen cleared";
}

TEST(PollKey, WhileKeysWaitTheScreenIsShownOnceTheyRunOut) {
    ScriptedPlatform platform(keysOf("abcd"));
    platform.keysWaitAhead = true;
    platform.press("");
    Console console(platform);
    for (char c : std::string("abcd")) {
        console.printText(std::string(1, c));
        console.pollKey();
    }
    EXPECT_EQ(platform.presentations, 0) << "case: every key waited already";
    console.pollKey();
    EXPECT_EQ(platform.presentations, 1) << "case: no key waits";
    EXPECT_EQ(platform.lastScreen, console.screen()) << "case: no key waits";
}

TEST(PollKey, TheLineEditorsScreenIsTheSameWhenKeysWait) {
    std::vector<KeyPress> keys = keysOf("12345");
    keys.insert(keys.end(), {extendedKey(scan::home), "x", extendedKey(scan::insert), "y", "z"});
    for (bool ahead : {false, true}) {
        ScriptedPlatform seen(keys);
        seen.keysWaitAhead = ahead;
        Console console(seen);
        console.moveCursor(12, 40);
        EXPECT_THROW(console.readLine(), ScriptEnd);
        EXPECT_EQ(seen.lastScreen, console.screen()) << "case: keys waiting " << ahead;
        EXPECT_EQ(seen.lastCursor, (CursorView{12, 43, CursorShape::HalfBlock}))
            << "case: keys waiting " << ahead;
    }
}

// Counts the hints as they come, to see when the console passes them on.
struct HintCounter : ScriptedPlatform {
    using ScriptedPlatform::ScriptedPlatform;
    void expectKey(KeyWait kind, std::size_t longestText) override {
        ScriptedPlatform::expectKey(kind, longestText);
        ++hints;
    }
    int hints = 0;
};

TEST(ExpectKey, ReachesThePlatformOnceAChangeBeforeTheNextReadAndDrawsNothing) {
    HintCounter platform({"a", "b", "c", "d", "e"});
    Console console(platform);
    console.printText("x");
    console.pollKey();
    const Screen before = console.screen();
    const int presentations = platform.presentations;
    console.expectKey(KeyWait::yesNo);
    EXPECT_EQ(platform.hints, 0) << "case: told before any read";
    console.pollKey();
    console.expectKey(KeyWait::yesNo);
    console.pollKey();
    console.expectKey(KeyWait::name, 10);
    console.expectKey(KeyWait::lotteryDigit);
    console.pollKey();
    EXPECT_EQ(platform.hints, 2) << "case: told only of changes, and only the latest";
    console.expectKey(KeyWait::lotteryDigit, 3);
    console.pollKey();
    EXPECT_EQ(platform.hints, 3) << "case: a new length is a change";
    EXPECT_EQ(platform.expectedLongest, 3u);
    EXPECT_EQ(platform.waitsRead,
              (std::vector<KeyWait>{KeyWait::unnamed, KeyWait::yesNo, KeyWait::yesNo,
                                    KeyWait::lotteryDigit, KeyWait::lotteryDigit}));
    EXPECT_EQ(console.screen(), before);
    EXPECT_EQ(platform.presentations, presentations) << "case: a hint is no change to show";
}

TEST(WaitForKey, PollsUntilAKeyArrives) {
    ScriptedPlatform platform({"", "", "x", "y"});
    Console console(platform);
    EXPECT_EQ(console.waitForKey(), "x");
    EXPECT_EQ(platform.keysRead, 3);
}

TEST(DateText, IsMonthDayYear) {
    struct DateCase {
        const char* name;
        LocalTime time;
        const char* expected;
    };
    const DateCase cases[] = {
        {"single digits padded", {2026, 3, 7, 0}, "03-07-2026"},
        {"two digits", {1999, 12, 31, 0}, "12-31-1999"},
    };
    for (const DateCase& c : cases) {
        ScriptedPlatform platform;
        platform.clock = c.time;
        Console console(platform);
        EXPECT_EQ(console.dateText(), c.expected) << "case: " << c.name;
    }
}

TEST(SecondsSinceMidnight, IsFlooredToHundredths) {
    struct ClockCase {
        const char* name;
        double reading;
        float expected;
    };
    const ClockCase cases[] = {
        {"midnight", 0, 0},
        {"thousandths dropped", 12.349, 12.34f},
        {"hundredths held just below themselves", 0.29, 0.29f},
        {"noon", 43200.0, 43200.0f},
        {"last hundredth of the day", 86399.999, 86399.99f},
    };
    for (const ClockCase& c : cases) {
        ScriptedPlatform platform;
        platform.clock.secondsSinceMidnight = c.reading;
        platform.clockStep = 0;
        Console console(platform);
        EXPECT_EQ(console.secondsSinceMidnight(), c.expected) << "case: " << c.name;
    }
}

TEST(RandomFraction, ScriptedFractionsComeFirst) {
    ScriptedPlatform platform;
    Console console(platform);
    scriptDraws(console, {0.1f, 0.9f});
    console.reseedFromClock();
    EXPECT_EQ(console.randomFraction(), 0.1f);
    EXPECT_EQ(console.randomFraction(), 0.9f);
    float drawn = console.randomFraction();
    EXPECT_GE(drawn, 0.0f);
    EXPECT_LT(drawn, 1.0f);
}

TEST(RandomFraction, ReseedFromTheSameReadingStillChangesTheDraw) {
    ScriptedPlatform platform;
    platform.clockStep = 0;
    Console console(platform);
    console.reseedFromClock();
    float first = console.randomFraction();
    console.reseedFromClock();
    float second = console.randomFraction();
    EXPECT_NE(first, second);
}

TEST(RandomFraction, ReseedReadsTheClock) {
    ScriptedPlatform early;
    ScriptedPlatform late;
    late.clock.secondsSinceMidnight += 0.01;
    Console a(early);
    Console b(late);
    a.reseedFromClock();
    b.reseedFromClock();
    EXPECT_NE(a.random().state, b.random().state);
}

TEST(ExitToSystem, ThrowsStatusZeroAfterShowingTheScreen) {
    ScriptedPlatform platform;
    Console console(platform);
    console.printText("bye");
    try {
        console.exitToSystem();
        FAIL() << "exitToSystem returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_EQ(platform.presentations, 1);
    EXPECT_EQ(platform.lastScreen, console.screen());
}

TEST(Bell, RingsThePlatformBell) {
    ScriptedPlatform platform;
    Console console(platform);
    console.bell();
    console.bell();
    EXPECT_EQ(platform.bells, 2);
}

TEST(MoveCursor, PositionsOffTheScreenAreHeldAtItsEdge) {
    ScriptedPlatform platform;
    Console console(platform);
    console.moveCursor(0, 99);
    EXPECT_EQ(console.cursorRow(), 1);
    EXPECT_EQ(console.cursorColumn(), 80);
    console.moveCursor(26, -3);
    EXPECT_EQ(console.cursorRow(), 25);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST(SetColour, ColoursOutsideTheirRangesAreHeldAtTheEdge) {
    ScriptedPlatform platform;
    Console console(platform);
    console.setColour(40, 9);
    EXPECT_EQ(console.foreground(), 31);
    EXPECT_EQ(console.background(), 7);
    console.setColour(-1, -1);
    EXPECT_EQ(console.foreground(), 0);
    EXPECT_EQ(console.background(), 0);
}

}  // namespace
