// SPDX-License-Identifier: GPL-3.0-or-later
// Timing of the picture format, beside the C library's fixed-point format.
#include <benchmark/benchmark.h>

#include <cstdio>

#include "console/picture.h"

namespace {

const double amounts[] = {5.0, 123.456, 0.16, 9.5, 1000.25, 0.125, 85.5, 19.99};

void moneyPicture(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(formatPicture("$###.##", amounts[i++ % std::size(amounts)]));
    }
}
BENCHMARK(moneyPicture);

void snprintfReference(benchmark::State& state) {
    std::size_t i = 0;
    char text[32];
    for (auto _ : state) {
        std::snprintf(text, sizeof text, "$%6.2f", amounts[i++ % std::size(amounts)]);
        benchmark::DoNotOptimize(text);
    }
}
BENCHMARK(snprintfReference);

}  // namespace
