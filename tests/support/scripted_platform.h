// SPDX-License-Identifier: GPL-3.0-or-later
// A platform for tests: keys from a script, a clock that ticks on every reading, and a
// record of presentations and bells.
#pragma once

#include <deque>
#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "console/platform.h"

// Thrown by readKey when the script has no keys left, so a test can run any screen until
// its keys are used up and then look at the screen.
struct ScriptEnd {};

class ScriptedPlatform : public Platform {
  public:
    ScriptedPlatform() = default;
    explicit ScriptedPlatform(std::vector<KeyPress> keys);

    void present(const Screen& screen, const CursorView& cursor) override;
    KeyPress readKey() override;
    bool narrates() const override { return listening; }
    void narrate(const Narration& narration) override {
        narrations.push_back({keysRead, narration});
    }
    void bell() override { ++bells; }
    LocalTime now() override;
    void expectKey(KeyWait kind, std::size_t longestText) override {
        expected = kind;
        expectedLongest = longestText;
    }
    // Keys already queued count as waiting only when asked for, as in a paste.
    bool keyWaiting() override {
        return keysWaitAhead && keysRead > keysAheadAfter && !keys.empty() && !keys.front().empty();
    }
    void shareResults(std::string_view csv, std::string_view table) override {
        ++resultsShared;
        sharedCsv = csv;
        sharedTable = table;
    }

    // Queue keys: each character of the text as one key.
    void type(std::string_view text);
    void press(const KeyPress& key) { keys.push_back(key); }

    std::deque<KeyPress> keys;
    int presentations = 0;
    int bells = 0;
    int keysRead = 0;
    KeyWait expected = KeyWait::unnamed;  // as the console last named it
    std::size_t expectedLongest = 0;
    std::vector<KeyWait> waitsRead;  // the kind named when each key was read
    // What the narrator said, and how many keys had been read when it did.
    struct Narrated {
        int keysRead = 0;
        Narration narration;
    };
    std::vector<Narrated> narrations;
    bool listening = false;  // the narrator speaks only when asked: it costs a look at every wait
    Screen lastScreen{};
    CursorView lastCursor{};
    LocalTime clock{2026, 12, 22, 12 * 3600.0};
    double clockStep = 0.01;  // seconds added on every reading
    // The clock of durations: it stands still but for keyStep seconds as each key is read,
    // the time a player takes, and leaves the local time, which seeds the draws, alone.
    double steadySeconds() override { return steady; }
    double steady = 0;
    double keyStep = 0;
    int resultsShared = 0;
    std::string sharedCsv;  // the lesson's results as last shared
    std::string sharedTable;
    bool keysWaitAhead = false;
    int keysAheadAfter = -1;  // keys wait ahead only once more than this many were read
};

// Runs the program's cycle of screens on the platform until its keys run out or the program
// ends; true when it ended.
bool runWholeProgram(Platform& platform);

// Each character of the text as one key.
std::vector<KeyPress> keysOf(std::string_view text);
// The key `count` times.
std::vector<KeyPress> repeated(std::size_t count, const KeyPress& key);
// The parts one after the other.
std::vector<KeyPress> joined(std::initializer_list<std::vector<KeyPress>> parts);
