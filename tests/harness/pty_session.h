// SPDX-License-Identifier: GPL-3.0-or-later
// A program started in a pseudo-terminal of our own: keys in, timed terminal output back.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <string>
#include <string_view>
#include <vector>

#include "harness/best_writer.h"
#include "harness/vterm.h"

using BenchClock = std::chrono::steady_clock;

struct PtySession {
    pid_t pid = -1;
    int master = -1;
    BenchClock::time_point started{};  // just before the fork
    Vterm terminal{};                  // libvterm, fed every byte read
    VtScreen screen{};                 // what the terminal shows after the last read
    BestWriter bestWriter{};           // what the same updates would cost a writer of the shortest
    long long bytesRead = 0;
    bool ended = false;  // the master saw end of output: the program is gone
};

// The pty's size and what the program finds in its environment besides the terminal type,
// the locale and the paths.
struct PtyShape {
    int rows = 25;
    int columns = 80;
    std::vector<std::string> environment;  // NAME=value
};

// Starts argv[0] in a pty (80x25 unless shaped) with the terminal type given and a UTF-8
// locale.
PtySession startInPty(const std::vector<std::string>& argv,
                      const std::string& term = "xterm-256color", const PtyShape& shape = {});

void sendKeys(PtySession& session, std::string_view keys);

// What one read loop brought back.
struct Output {
    std::string bytes;
    int reads = 0;
    BenchClock::time_point firstByte{};
    BenchClock::time_point lastByte{};
    // One read's bytes, timed as they arrive.
    void add(const std::string& chunk);
};

// Reads until the output has been quiet for `quiet` after the last byte, or nothing came
// within `limit`. Every byte also goes to the session's screen.
Output readUntilQuiet(PtySession& session, std::chrono::milliseconds quiet,
                      std::chrono::milliseconds limit);

// Reads until `done` holds for the session's screen, or `limit` passes; returns whether
// it held. The output keeps the time of the read that made it hold.
template <typename Done>
bool readUntil(PtySession& session, Done done, std::chrono::milliseconds limit,
               Output* output = nullptr);

// Waits for the program to end; its exit status, or -1 when it was killed or timed out.
int waitForExit(PtySession& session, std::chrono::milliseconds limit);

// Ends a session that is still running: SIGTERM to its own pid, then the wait.
void stopSession(PtySession& session);

// One read of whatever the master holds, waiting up to `wait`; empty when nothing came.
std::string readOnce(PtySession& session, std::chrono::milliseconds wait);

template <typename Done>
bool readUntil(PtySession& session, Done done, std::chrono::milliseconds limit, Output* output) {
    auto deadline = BenchClock::now() + limit;
    while (!done(session.screen)) {
        auto left =
            std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BenchClock::now());
        if (left.count() <= 0 || session.ended) {
            return false;
        }
        std::string chunk = readOnce(session, left);
        if (output != nullptr && !chunk.empty()) {
            output->add(chunk);
        }
    }
    return true;
}
