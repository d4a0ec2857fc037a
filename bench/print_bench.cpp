// SPDX-License-Identifier: GPL-3.0-or-later
// Timing of printing a line into the screen model, beside a plain copy of one row of cells.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <string>

#include "bench/null_platform.h"
#include "console/console.h"

namespace {

// The roll prompt: a name, a sentence and blanks, the line the game prints most.
const std::string promptLine = "Bench press ENTER to roll the dice and move.     ";

void printLine(benchmark::State& state) {
    NullPlatform platform;
    Console console(platform);
    for (auto _ : state) {
        console.moveCursor(20, 14);
        console.printLine(promptLine);
        benchmark::DoNotOptimize(console.screen().cells.data());
    }
    state.SetItemsProcessed(state.iterations() * static_cast<long>(promptLine.size()));
}
BENCHMARK(printLine);

void clearRowOfBlanks(benchmark::State& state) {
    NullPlatform platform;
    Console console(platform);
    for (auto _ : state) {
        clearRow(console, 12);
        benchmark::DoNotOptimize(console.screen().cells.data());
    }
}
BENCHMARK(clearRowOfBlanks);

// The least any line print must do: store one row of cells.
void copyRowReference(benchmark::State& state) {
    Screen screen{};
    Cell cell{'x', 15, false, 0};
    for (auto _ : state) {
        std::fill_n(screen.cells.begin() + 19 * screenColumns, screenColumns, cell);
        benchmark::DoNotOptimize(screen.cells.data());
        benchmark::ClobberMemory();
    }
}
BENCHMARK(copyRowReference);

}  // namespace
