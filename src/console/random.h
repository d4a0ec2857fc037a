// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one pseudo-random source; the clock is mixed into it before every draw.
#pragma once

#include <cstdint>
#include <deque>

struct RandomSource {
    std::uint64_t state = 0x853c49e6748fea9bULL;
    // Fractions queued by tests; they are returned, in order, before the generator's own.
    std::deque<float> scripted;
};

// Mixes a clock reading into the state without replacing all of it.
void mixClockIntoRandom(RandomSource& source, float secondsSinceMidnight);

// The next value: at least 0, below 1, a multiple of 2^-24.
float nextRandomFraction(RandomSource& source);
