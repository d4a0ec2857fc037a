// SPDX-License-Identifier: GPL-3.0-or-later
// Keys sent to the real game in its pty, and the screen update each one caused: bytes, the
// changed-cell bound, the best writer's bytes and the game's write calls.
#pragma once

#include <chrono>
#include <cstdio>
#include <string>
#include <string_view>

#include "harness/pty_session.h"

// One key (or a few bytes sent at once) and the screen update it caused.
struct KeyStep {
    BenchClock::time_point sent{};
    Output output;
    ScreenChange change;
    long long bestBytes = 0;   // what a writer of the shortest sequences would send
    long long writeCalls = 0;  // write(2) calls the game made for this update
    bool cursorShown = false;  // the text cursor was shown or hidden by this update
    double latencyMs() const;
};

// Sums of steps: bytes against the changed-cell bound, and writes per update.
struct Tally {
    long long bytes = 0;
    long long boundBytes = 0;
    long long bestBytes = 0;
    long long changedCells = 0;
    int updates = 0;  // steps that wrote anything and left the cursor as it was
    long long writeCalls = 0;
    long long maxWritesPerUpdate = 0;
    int cursorUpdates = 0;  // steps that showed or hid the text cursor
    long long cursorWriteCalls = 0;
    void add(const KeyStep& step);
    void add(const Tally& other);
};

// Works out a step's change, its best-writer cost and its writes once all its output is in;
// `writesBefore` is the game's count of write calls before the step.
void settle(PtySession& session, const VtScreen& before, long long writesBefore, KeyStep& step);

// Where each step's bytes are written, readable, with its bound and best; none when null.
void traceStepsTo(std::FILE* file);

// How long the output must stay quiet before an update counts as finished.
inline constexpr std::chrono::milliseconds settleTime{30};

// Sends the keys and reads the update they cause.
KeyStep pressKey(PtySession& session, std::string_view keys,
                 std::chrono::milliseconds quiet = settleTime);
