// SPDX-License-Identifier: GPL-3.0-or-later
// The real backend's keys, from a pty of the test's own: a flood is taken whole and in order.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <thread>

#include "harness/pty_terminal.h"
#include "terminal/terminal.h"

namespace {

struct Taken {
    std::size_t letters = 0;
    std::size_t others = 0;
    KeyPress last;
};

// A megabyte of typed letters with an Esc after it, as a paste would bring them.
TEST(TerminalInput, AFloodOfKeysThenEscAllArriveInOrder) {
    constexpr std::size_t floodSize = 1 << 20;
    Taken taken;
    {
        PtyTerminal pty;
        TerminalPlatform terminal;
        pty.countInBackground();
        std::thread typist([&] {
            std::string flood;
            for (std::size_t i = 0; i < floodSize; ++i) {
                flood += static_cast<char>('a' + i % 26);
            }
            pty.type(flood + "\x1b");
        });
        while (taken.last != "\x1b") {
            KeyPress key = terminal.readKey();
            if (key.size() == 1 && key[0] == static_cast<char>('a' + taken.letters % 26)) {
                ++taken.letters;
            } else if (!key.empty()) {
                ++taken.others;
            }
            taken.last = key.empty() ? taken.last : key;
        }
        typist.join();
    }
    EXPECT_EQ(taken.letters, floodSize);
    EXPECT_EQ(taken.others, 1u) << "the Esc, and nothing else";
    EXPECT_EQ(taken.last, "\x1b");
}

// A paste past the end of a field rings on every key. The bells of keys that wait behind one
// another are heard as one, when nothing waits any more; a bell with nothing waiting sounds at
// once.
TEST(TerminalInput, BellsRungWhileKeysWaitShareOne) {
    std::string afterPaste;
    std::string afterOne;
    {
        PtyTerminal pty;
        TerminalPlatform terminal;
        pty.read(1, std::chrono::milliseconds(2000));
        pty.type(std::string(200, 'x') + "\r");
        for (KeyPress key = terminal.readKey(); key != "\r"; key = terminal.readKey()) {
            terminal.bell();
        }
        terminal.bell();
        afterPaste = pty.read(1 << 20, std::chrono::milliseconds(500));
        terminal.bell();
        afterOne = pty.read(1, std::chrono::milliseconds(2000));
    }
    EXPECT_EQ(std::count(afterPaste.begin(), afterPaste.end(), '\a'), 1);
    EXPECT_EQ(afterOne, "\a");
}

}  // namespace
