// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of what the real backend writes to a terminal: a pty of the test's own, read back
// through a terminal emulator and the kernel's count of the process's writes.
#include <gtest/gtest.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "harness/model_view.h"
#include "harness/proc_stats.h"
#include "harness/pty_terminal.h"
#include "harness/recorded_game.h"
#include "harness/vterm.h"
#include "terminal/terminal.h"

namespace {

using std::chrono::milliseconds;

// Gtest reports to standard output, which is the pty while the backend runs: the results
// are collected first and checked once the old output is back.
struct Presented {
    long long writes = 0;
    std::string bytes;
};

struct Replay {
    std::vector<std::string> mismatches;
    std::vector<Presented> presents;
};

Presented presentAndRead(TerminalPlatform& terminal, PtyTerminal& pty, const Screen& frame,
                         const CursorView& cursor, Vterm& screen) {
    ProcessSample before = sampleProcess(getpid());
    terminal.present(frame, cursor);
    ProcessSample after = sampleProcess(getpid());
    Presented presented;
    presented.writes = after.writeCalls - before.writeCalls;
    presented.bytes = pty.read(after.bytesWritten - before.bytesWritten, milliseconds(2000));
    screen.feed(presented.bytes);
    return presented;
}

// The tests read back as many bytes as the kernel counts the process writing; a kernel
// without I/O accounting shows no writes at all, not even gtest's own.
bool writesCounted() {
    return sampleProcess(getpid()).writeCalls > 0;
}

// The first cell that a viewer would see differ from the model, if any.
std::string firstDifference(const VtScreen& shown, const Screen& model) {
    VtScreen wanted = terminalView(model);
    for (int row = 1; row <= screenRows; ++row) {
        for (int column = 1; column <= screenColumns; ++column) {
            if (looksDifferent(shown.at(row, column), wanted.at(row, column))) {
                return "row " + std::to_string(row) + ", column " + std::to_string(column) +
                       ": shows \"" + shown.textAt(row, column, 1) + "\" in " +
                       std::to_string(shown.at(row, column).foreground) + " on " +
                       std::to_string(shown.at(row, column).background) + ", wants \"" +
                       wanted.textAt(row, column, 1) + "\" in " +
                       std::to_string(wanted.at(row, column).foreground) + " on " +
                       std::to_string(wanted.at(row, column).background);
            }
        }
    }
    return {};
}

Replay replay(const std::vector<Screen>& frames) {
    Replay result;
    PtyTerminal pty;
    Vterm screen;
    TerminalPlatform terminal;
    screen.feed(pty.read(1, milliseconds(2000)));
    for (std::size_t i = 0; i < frames.size(); ++i) {
        result.presents.push_back(presentAndRead(terminal, pty, frames[i], CursorView{}, screen));
        std::string difference = firstDifference(screen.screen(), frames[i]);
        if (!difference.empty()) {
            result.mismatches.push_back("frame " + std::to_string(i) + ", " + difference);
        }
    }
    if (screen.unknownSequences() > 0) {
        result.mismatches.push_back("unknown sequence " + screen.unknownSamples().front());
    }
    return result;
}

TEST(TerminalOutput, EveryFrameOfAGameShowsAsTheModel) {
    if (!writesCounted()) {
        GTEST_SKIP() << "no I/O accounting in /proc/self/io";
    }
    std::vector<Screen> frames = recordGame(400);
    ASSERT_GT(frames.size(), 100u);
    Replay result = replay(frames);
    ASSERT_EQ(result.presents.size(), frames.size());
    EXPECT_TRUE(result.mismatches.empty()) << result.mismatches.front();
}

TEST(TerminalOutput, EachPresentationIsOneWrite) {
    if (!writesCounted()) {
        GTEST_SKIP() << "no I/O accounting in /proc/self/io";
    }
    Replay result = replay(recordGame(400));
    for (std::size_t i = 0; i < result.presents.size(); ++i) {
        EXPECT_LE(result.presents[i].writes, 1) << "frame " << i;
        EXPECT_EQ(result.presents[i].writes == 0, result.presents[i].bytes.empty())
            << "frame " << i;
    }
}

TEST(TerminalOutput, AnUnchangedPresentationWritesNothing) {
    if (!writesCounted()) {
        GTEST_SKIP() << "no I/O accounting in /proc/self/io";
    }
    std::vector<Screen> frames = recordGame(20);
    Presented first;
    Presented again;
    {
        PtyTerminal pty;
        Vterm screen;
        TerminalPlatform terminal;
        first = presentAndRead(terminal, pty, frames.back(), CursorView{}, screen);
        again = presentAndRead(terminal, pty, frames.back(), CursorView{}, screen);
    }
    EXPECT_FALSE(first.bytes.empty());
    EXPECT_EQ(again.writes, 0);
    EXPECT_EQ(again.bytes, "");
}

// The line editor's cursor: its shape must come with the presentation that shows it, not
// wait in a buffer until the program ends.
TEST(TerminalOutput, TheCursorComesWithThePresentationThatShowsIt) {
    if (!writesCounted()) {
        GTEST_SKIP() << "no I/O accounting in /proc/self/io";
    }
    std::vector<Screen> frames = recordGame(20);
    const std::string underlineShape = "\x1b[3 q";  // xterm's blinking underline
    Presented shown;
    Vterm screen;
    VtScreen whileShown;
    {
        PtyTerminal pty;
        TerminalPlatform terminal;
        presentAndRead(terminal, pty, frames.back(), CursorView{}, screen);
        shown = presentAndRead(terminal, pty, frames.back(),
                               CursorView{12, 47, CursorShape::Underline}, screen);
        whileShown = screen.screen();
        presentAndRead(terminal, pty, frames.back(), CursorView{}, screen);
    }
    EXPECT_NE(shown.bytes.find(underlineShape), std::string::npos);
    EXPECT_TRUE(whileShown.cursor.visible);
    EXPECT_EQ(whileShown.cursor.row, 12);
    EXPECT_EQ(whileShown.cursor.column, 47);
    EXPECT_FALSE(screen.screen().cursor.visible);
}

}  // namespace
