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
inline float digit(int value) {
    return fractionFor(value, 10);
}
inline float cents(int value) {
    return fractionFor(value, 1000);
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
