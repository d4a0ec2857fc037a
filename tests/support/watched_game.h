// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games on scripted keys, with the game record and the screen checked between turns.
#pragma once

#include <array>
#include <string>
#include <utility>
#include <vector>

#include "console/console.h"
#include "game/game_state.h"
#include "support/scripted_platform.h"

// The scan code of every extended key the game knows: Ctrl-Break, F1 to F10, the cursor block,
// the Ctrl-moves of the line editor, F11 and F12, and Alt with a letter or digit.
inline constexpr std::array<int, 63> knownScanCodes = [] {
    std::array<int, 63> codes{scan::ctrlBreak,
                              59,
                              60,
                              61,
                              62,
                              63,
                              64,
                              65,
                              66,
                              67,
                              68,
                              scan::home,
                              scan::up,
                              scan::pageUp,
                              scan::left,
                              scan::right,
                              scan::end,
                              scan::down,
                              scan::pageDown,
                              scan::insert,
                              scan::del,
                              scan::ctrlLeft,
                              scan::ctrlRight,
                              scan::ctrlEnd,
                              scan::f11,
                              scan::f12};
    std::size_t next = 26;
    for (auto [first, last] : {std::pair{scan::altQ, scan::altP},
                               {scan::altA, scan::altL},
                               {scan::altZ, scan::altM},
                               {scan::alt1, scan::alt0}}) {
        for (int code = first; code <= last; ++code) {
            codes[next++] = code;
        }
    }
    return codes;
}();

// True for the two-character code of a key the game knows: code 0, then a known scan code.
bool isKnownExtendedKey(const KeyPress& key);

// A scripted platform that also remembers the last two keys read and the screen the player
// saw when the last one was read, so the way the program ended can be judged afterwards.
class WatchingPlatform : public ScriptedPlatform {
  public:
    using ScriptedPlatform::ScriptedPlatform;

    void present(const Screen& screen, const CursorView& cursor) override;
    KeyPress readKey() override;

    const Screen& screenAtLastKey() const;

    KeyPress lastKey;
    KeyPress keyBeforeLast;
    // The longest run of digits and points typed since it was last reset, Enter ending a run
    // and Backspace taking one off: an answer field holds at most that many characters.
    int longestTypedAmount = 0;

  private:
    int typedAmount_ = 0;
    Screen beforeLastPresentation_{};
    int readsAtLastPresentation_ = -1;
};

// What is wrong with the record, empty when nothing: the dice and the stake always, the
// options once setup is done, and the four slots and whose turn it is once a game has started.
std::vector<std::string> recordFaults(const GameState& state, bool setupDone, bool inGame);

// Cells in colours the game never draws in, and cursors off the screen.
std::vector<std::string> screenFaults(const Console& console, const CursorView& shown);

// A turn that moved, paid or handed over otherwise than its roll, its square and the win test
// allow, or that changed another player.
std::vector<std::string> turnFaults(const GameState& before, const GameState& after, bool won);

struct WatchReport {
    std::vector<std::string> faults;  // empty when every check held
    int games = 0;                    // games whose board was drawn
    int turns = 0;
    int wins = 0;
    int setupsAfterWin = 0;     // win screens that led back to the setup screen
    bool exited = false;        // ended through a way out rather than by running out of keys
    int turnsEndingAtZero = 0;  // turns that left the mover without money
};

// Runs the phase cycle until the keys run out or the program ends, checking the record after
// setup, after name entry, after every turn and at the end, the screen model after every turn
// and at the end, and that the program ends only through Esc at a prompt that honours it or
// Ctrl-C in the winning-amount line.
WatchReport watchProgram(GameState& state, Console& console, WatchingPlatform& platform);
