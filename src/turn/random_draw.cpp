// The draw rule shared by the dice, the stake, the store problems and the lottery.
#include "turn/random_draw.h"

int drawWhole(Console& console, int scale) {
    console.reseedFromClock();
    return static_cast<int>(console.randomFraction() * static_cast<float>(scale));
}

int drawInRange(Console& console, int scale, int low, int high) {
    int value = drawWhole(console, scale);
    while (value < low || value > high) {
        value = drawWhole(console, scale);
    }
    return value;
}
