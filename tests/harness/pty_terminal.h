// SPDX-License-Identifier: GPL-3.0-or-later
// This process's own standard input and output on a fresh pty, to drive the real backend
// in-process; the old ones come back when the record is destroyed.
#pragma once

#include <atomic>
#include <chrono>
#include <string>
#include <string_view>
#include <thread>

class PtyTerminal {
  public:
    // 80x25, TERM=xterm-256color and a UTF-8 locale, as the game's players have.
    PtyTerminal();
    ~PtyTerminal();
    PtyTerminal(const PtyTerminal&) = delete;
    PtyTerminal& operator=(const PtyTerminal&) = delete;

    // What the backend wrote: at least `count` bytes and whatever follows at once, or what
    // came before `limit` passed.
    std::string read(long long count, std::chrono::milliseconds limit);
    // Types bytes into the terminal, waiting while the backend has not read enough of them.
    void type(std::string_view bytes);
    // Reads in the background from now on, keeping only the count: for long loops.
    void countInBackground();
    // The background count once the master has been quiet for a moment.
    long long settledCount();

  private:
    int master_ = -1;
    int savedInput_ = -1;
    int savedOutput_ = -1;
    std::atomic<long long> counted_{0};
    std::atomic<bool> stop_{false};
    std::thread reader_;
};
