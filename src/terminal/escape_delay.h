// SPDX-License-Identifier: GPL-3.0-or-later
// How long a lone Esc waits for the rest of a sequence, from the session's environment.
#pragma once

#include <chrono>

// The environment values that decide it, each null when not set.
struct EscapeEnvironment {
    const char* escDelay = nullptr;       // ESCDELAY, in milliseconds, as ncurses reads it
    const char* sshConnection = nullptr;  // SSH_CONNECTION
    const char* sshTty = nullptr;         // SSH_TTY
};

// A lone Esc is decided after 25 ms on a local terminal; over ssh the rest of an arrow can come
// a round trip later, so there it waits 150 ms. ESCDELAY, a non-negative whole number, wins.
std::chrono::milliseconds escapeDelay(const EscapeEnvironment& environment);
