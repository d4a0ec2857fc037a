// SPDX-License-Identifier: GPL-3.0-or-later
// Asking a small window to grow: only where it can help, never to shrink a side, and its size
// given back on the way out only while it is still the size it grew to.
#include "terminal/grow_request.h"

#include <gtest/gtest.h>

namespace {

TEST(GrowRequest, AskedOnlyWhereItCanHelp) {
    struct Case {
        const char* name;
        GrowFacts facts;
        bool asks;
    };
    const char* ansiCup = "\x1b[%i%p1%d;%p2%dH";
    // clang-format off
    const Case cases[] = {
        {"xterm", {ansiCup, "xterm-256color", false, false}, true},
        {"a VTE terminal", {ansiCup, "xterm-256color", false, false}, true},
        {"tmux's pane", {ansiCup, "xterm-256color", true, false}, false},
        {"screen's window", {ansiCup, "xterm", false, true}, false},
        {"tmux's type, TMUX unset", {ansiCup, "tmux-256color", false, false}, false},
        {"screen's type, STY unset", {ansiCup, "screen.xterm-256color", false, false}, false},
        {"the Linux console", {ansiCup, "linux", false, false}, false},
        {"a VT52, no control sequences", {"\x1bY%p1%' '%+%c%p2%' '%+%c", "vt52", false, false}, false},
        {"a type without cup", {"", "dumb", false, false}, false},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(mayAskToGrow(c.facts), c.asks) << "case: " << c.name;
    }
}

TEST(GrowRequest, AtLeastTheScreenKeepingALongerSide) {
    struct Case {
        const char* name;
        int rows;
        int columns;
        std::string request;
    };
    const Case cases[] = {
        {"one row short", 24, 80, "\x1b[8;25;80t"},    {"both short", 10, 40, "\x1b[8;25;80t"},
        {"wide but short", 24, 200, "\x1b[8;25;200t"}, {"tall but narrow", 60, 79, "\x1b[8;60;80t"},
        {"a size not told", 0, 0, "\x1b[8;25;80t"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(growRequest(c.rows, c.columns), c.request) << "case: " << c.name;
    }
}

TEST(GrowRequest, ShrinkBackOnlyWhileTheWindowKeepsTheGrownSize) {
    struct Case {
        const char* name;
        GrownWindow grown;
        int rows;
        int columns;
        std::string request;
    };
    const Case cases[] = {
        {"as grown", {24, 80, 25, 80}, 25, 80, "\x1b[8;24;80t"},
        {"both sides grown", {10, 40, 25, 80}, 25, 80, "\x1b[8;10;40t"},
        {"made taller since", {24, 80, 25, 80}, 30, 80, ""},
        {"made narrower since", {24, 80, 25, 80}, 25, 79, ""},
        {"a size not told before", {0, 0, 25, 80}, 25, 80, ""},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shrinkBackRequest(c.grown, c.rows, c.columns), c.request) << "case: " << c.name;
    }
}

}  // namespace
