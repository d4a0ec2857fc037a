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

// xterm's sequence written by hand: the least any formatting of a move can cost.
void appendDecimal(std::string& bytes, int value) {
    std::array<char, 12> digits{};
    auto [end, error] = std::to_chars(digits.data(), digits.data() + digits.size(), value);
    bytes.append(digits.data(), end);
}

void cursorMoveFloor(benchmark::State& state) {
    everyMove(state, [](int row, int column) {
        std::string bytes = "\x1b[";
        appendDecimal(bytes, row);
        bytes += ';';
        appendDecimal(bytes, column);
        bytes += 'H';
        return bytes;
    });
}

BENCHMARK(cursorMoveTerminfo);
BENCHMARK(cursorMoveFilled);
BENCHMARK(cursorMoveFloor);

}  // namespace
