// SPDX-License-Identifier: GPL-3.0-or-later
// Scripting the draw rule in tests: fractions that draw chosen whole numbers, and a count of
// the reseeds made, read off the ticking clock.
#pragma once

#include <cmath>
#include <vector>

#include "console/console.h"
#include "support/scripted_platform.h"

// A fraction that draws `value` at this scale, half a step clear of either neighbour.
inline float fractionFor(int value, int scale) {
    return (static_cast<float>(value) + 0.5f) / static_cast<float>(scale);
}

// The scales amounts in cents are drawn at.
inline constexpr int priceScale = 1000;  // a store's prices and payments
inline constexpr int stakeScale = 100;   // the turn's stake

// The fraction that draws this many cents at the scale of its draw.
inline float cents(int value, int scale = priceScale) {
    return fractionFor(value, scale);
}
// A digit 0 to 9: a problem kind, a count of items, a lottery number.
inline float digit(int value) {
    return fractionFor(value, 10);
}
inline std::vector<float> digits(const std::vector<int>& values) {
    std::vector<float> draws;
    for (int value : values) {
        draws.push_back(digit(value));
    }
    return draws;
}
// A die showing this face, 1 to 6.
inline float face(int value) {
    return fractionFor(value - 1, 6);
}

// Queues the fractions after any already queued.
inline void scriptDraws(Console& console, const std::vector<float>& fractions) {
    for (float fraction : fractions) {
        console.random().scripted.push_back(fraction);
    }
}

// Each reseed reads the clock once, and the scripted clock ticks on every reading.
inline int clockReadingsSince(const ScriptedPlatform& platform, double start) {
    return static_cast<int>(
        std::lround((platform.clock.secondsSinceMidnight - start) / platform.clockStep));
}
