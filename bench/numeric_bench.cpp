// SPDX-License-Identifier: GPL-3.0-or-later
// Timing of numericValue on typed answers, beside the C library's strtod.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <string>

#include "console/numeric.h"

namespace {

const std::string answers[] = {"3.45", "  250 dollars", "1.5.0", "1 2",
                               "&H64", "1e2",           "0.10",  "85.50"};

void parseAnswer(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(numericValue(answers[i++ % std::size(answers)]));
    }
}
BENCHMARK(parseAnswer);

void strtodReference(benchmark::State& state) {
    std::size_t i = 0;
    for (auto _ : state) {
        benchmark::DoNotOptimize(std::strtod(answers[i++ % std::size(answers)].c_str(), nullptr));
    }
}
BENCHMARK(strtodReference);

}  // namespace
