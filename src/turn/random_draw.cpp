// The draw rule shared by the dice, the stake, the store problems and the lottery.
#include "turn/random_draw.h"

int nextWhole(Console& console, int scale) {
    return static_cast<int>(console.randomFraction() * static_cast<float>(scale));
}

int drawWhole(Console& console, int scale) {
    console.reseedFromClock();
    return nextWhole(console, scale);
}

int drawInRange(Console& console, int scale, int low, int high) {
    int value = drawWhole(console, scale);
    while (value < low || value > high) {
        value = drawWhole(console, scale);
    }
    return value;
}
