// SPDX-License-Identifier: GPL-3.0-or-later
// The next moment the wait for input must end by itself, if any.
#pragma once

#include <chrono>
#include <optional>

using WaitClock = std::chrono::steady_clock;

struct WaitFacts {
    bool inputPending = false;           // bytes have come that are not yet a key
    bool loneEscape = false;             // and they are a lone Esc
    WaitClock::time_point inputSince{};  // when the last of those bytes came
    std::chrono::milliseconds escapeDelay{25};
    std::optional<WaitClock::time_point> nextBlink{};  // cells blinking in software switch then
};

// The rest of a sequence that has begun may be slow over a network.
inline constexpr std::chrono::milliseconds sequenceWait{100};

// The earliest of what is due: the end of the wait for the rest of a sequence (a lone Esc
// becomes the Esc key), and the next software blink. Nothing when nothing is due, and the
// wait may then last until a key comes.
std::optional<WaitClock::time_point> nextDeadline(const WaitFacts& facts);
