// SPDX-License-Identifier: GPL-3.0-or-later
// Timing of the writer's cursor moves: through terminfo's interpreter, by our own appends from
// the text read once, and the floor of writing xterm's sequence by hand.
#include <benchmark/benchmark.h>

#include <array>
#include <charconv>
#include <string>

#include "terminal/number_template.h"
#include "terminal/terminal_codes.h"

namespace {

const std::string xtermMove = "\x1b[%i%p1%d;%p2%dH";
constexpr std::array<int, 3> columns{1, 40, 80};

// 75 moves: every row, at three columns.
template <typename Move>
void everyMove(benchmark::State& state, const Move& move) {
    for (auto _ : state) {
        for (int row = 1; row <= 25; ++row) {
            for (int column : columns) {
                std::string bytes = move(row, column);
                benchmark::DoNotOptimize(bytes.data());
            }
        }
    }
}

void cursorMoveTerminfo(benchmark::State& state) {
    everyMove(state,
              [](int row, int column) { return withParameters(xtermMove, row - 1, column - 1); });
}

void cursorMoveFilled(benchmark::State& state) {
    const NumberTemplate form = *readNumberTemplate(xtermMove);
    everyMove(state,
              [&form](int row, int column) { return fillNumbers(form, row - 1, column - 1); });
}

void cursorMoveFloor(benchmark::State& state) {
    everyMove(state, [](int row, int column) {
        std::array<char, 16> bytes{'\x1b', '['};
        char* end = std::to_chars(bytes.data() + 2, bytes.data() + bytes.size(), row).ptr;
        *end++ = ';';
        end = std::to_chars(end, bytes.data() + bytes.size(), column).ptr;
        *end++ = 'H';
        return std::string(bytes.data(), end);
    });
}

BENCHMARK(cursorMoveTerminfo);
BENCHMARK(cursorMoveFilled);
BENCHMARK(cursorMoveFloor);

}  // namespace
