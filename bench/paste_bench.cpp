// SPDX-License-Identifier: GPL-3.0-or-later
// Timing of a paste into the name field, the answer field and the winning-amount line: every
// key read, taken in and drawn in the screen model, then the Esc or Enter after it.
#include <benchmark/benchmark.h>

#include <string>

#include "console/console.h"
#include "harness/paste_platform.h"
#include "screen_parts/entry_field.h"

namespace {

enum class Field { Name, Answer, WinningAmount };

// Letters that repeat neither with the row nor with the screen; digits and points for the
// answer.
const std::string nameText = "Pocketchanger paste test, no two rows alike: 0123456789!";
const std::string answerText = "3141592653589793238462643383279.";

void paste(benchmark::State& state, Field field) {
    auto length = static_cast<std::size_t>(state.range(0));
    for (auto _ : state) {
        PastePlatform platform;
        platform.count = length;
        platform.text = field == Field::Answer ? answerText : nameText;
        platform.after = {field == Field::WinningAmount ? "\r" : "\x1b"};
        Console console(platform);
        try {
            switch (field) {
                case Field::Name:
                    editName(console, 12, 35, 1);
                    break;
                case Field::Answer:
                    editAmount(console, 18, 48);
                    break;
                case Field::WinningAmount:
                    console.moveCursor(12, 46);
                    console.readLine();
                    break;
            }
        } catch (const ProgramExit&) {
        }
        benchmark::DoNotOptimize(console.screen().cells.data());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}

void pasteIntoName(benchmark::State& state) {
    paste(state, Field::Name);
}
void pasteIntoAnswer(benchmark::State& state) {
    paste(state, Field::Answer);
}
void pasteIntoWinningAmount(benchmark::State& state) {
    paste(state, Field::WinningAmount);
}

// 8 K and 64 K took 0.5 s and 20 s in the terminal when every key printed the whole value.
BENCHMARK(pasteIntoName)
    ->Arg(8 << 10)
    ->Arg(64 << 10)
    ->Arg(1'000'000)
    ->Unit(benchmark::kMillisecond);
BENCHMARK(pasteIntoAnswer)->Arg(8 << 10)->Arg(1'000'000)->Unit(benchmark::kMillisecond);
BENCHMARK(pasteIntoWinningAmount)->Arg(1'000'000)->Unit(benchmark::kMillisecond);

}  // namespace
