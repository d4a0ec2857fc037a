// SPDX-License-Identifier: GPL-3.0-or-later
// The game's one pseudo-random source; the clock is mixed into it before every draw.
#include "console/random.h"

#include <cstring>

namespace {

constexpr std::uint64_t golden = 0x9e3779b97f4a7c15ULL;

// The splitmix64 finaliser: every input bit reaches every output bit.
std::uint64_t scramble(std::uint64_t z) {
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

}  // namespace

void mixClockIntoRandom(RandomSource& source, float secondsSinceMidnight) {
    // Adding before scrambling keeps the old state in play, so two reseeds from one reading
    // never cancel out.
    // memcpy rather than std::bit_cast, which the WebAssembly toolchain's library lacks.
    std::uint32_t bits = 0;
    std::memcpy(&bits, &secondsSinceMidnight, sizeof bits);
    std::uint64_t reading = bits;
    source.state = scramble(source.state + scramble(reading + golden));
}

float nextRandomFraction(RandomSource& source) {
    if (!source.scripted.empty()) {
        float fraction = source.scripted.front();
        source.scripted.pop_front();
        return fraction;
    }
    source.state += golden;
    std::uint64_t bits = scramble(source.state) >> 40;  // the top 24 bits
    return static_cast<float>(bits) * 0x1p-24f;
}
