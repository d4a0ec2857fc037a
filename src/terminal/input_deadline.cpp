// SPDX-License-Identifier: GPL-3.0-or-later
// The next moment the wait for input must end by itself, if any.
#include "terminal/input_deadline.h"

#include <algorithm>

std::optional<WaitClock::time_point> nextDeadline(const WaitFacts& facts) {
    std::optional<WaitClock::time_point> deadline = facts.nextBlink;
    if (facts.inputPending) {
        auto wait =
            facts.loneEscape ? facts.escapeDelay : std::max(sequenceWait, facts.escapeDelay);
        WaitClock::time_point sequenceEnd = facts.inputSince + wait;
        deadline = deadline ? std::min(*deadline, sequenceEnd) : sequenceEnd;
    }
    return deadline;
}
