// SPDX-License-Identifier: GPL-3.0-or-later
// The draw rule shared by the dice, the stake, the store problems and the lottery.
#include "turn/random_draw.h"

int nextWhole(Console& console, int scale) {
    return static_cast<int>(console.randomFraction() * static_cast<float>(scale));
}

int drawWhole(Console& console, int scale) {
    console.reseedFromClock();
    return nextWhole(console, scale);
}

int drawInRange(Console& console, const DrawRange& range) {
    int value = drawWhole(console, range.scale);
    while (value < range.low || value > range.high) {
        value = drawWhole(console, range.scale);
    }
    return value;
}
