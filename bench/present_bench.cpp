// SPDX-License-Identifier: GPL-3.0-or-later
// Timing of presenting frames to the real terminal backend, on a pseudo-terminal of our own.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <string>
#include <vector>

#include "board/game_screen.h"
#include "console/console.h"
#include "game/game_state.h"
#include "harness/best_writer.h"
#include "harness/model_view.h"
#include "harness/pty_terminal.h"
#include "harness/recorded_game.h"
#include "program/program.h"
#include "screen_parts/title_header.h"
#include "setup/setup_screen.h"
#include "terminal/terminal.h"

namespace {

// Keeps the screen of the first presentation and stops the screen at its first key wait.
struct FrameCatcher : Platform {
    struct Stop {};
    void present(const Screen&, const CursorView&) override {}
    KeyPress readKey() override { throw Stop{}; }
    void bell() override {}
    LocalTime now() override { return {2026, 12, 22, 43200.0}; }
};

Screen setupFrame() {
    FrameCatcher platform;
    Console console(platform);
    GameState state;
    try {
        state.options = askOptions(console);
    } catch (const FrameCatcher::Stop&) {
    }
    return console.screen();
}

Screen gameFrame() {
    FrameCatcher platform;
    Console console(platform);
    GameState state;
    state.options.playerCount = 1;
    playerInSlot(state, 1).name = "Bench";
    drawTitleHeader(console);
    LessonRecord lesson;
    startGame(state, lesson, console);
    return console.screen();
}

// Presents the frames in turn, and reports the bytes the terminal received per frame.
void presentInTurn(benchmark::State& state, const Screen& first, const Screen& second) {
    PtyTerminal pty;
    pty.countInBackground();
    TerminalPlatform terminal;
    terminal.present(second, CursorView{});
    long long before = pty.settledCount();
    bool flip = false;
    for (auto _ : state) {
        terminal.present(flip ? second : first, CursorView{});
        flip = !flip;
    }
    long long after = pty.settledCount();
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(after - before), benchmark::Counter::kAvgIterations);
}

void presentWholeScreen(benchmark::State& state) {
    presentInTurn(state, setupFrame(), gameFrame());
}
BENCHMARK(presentWholeScreen)->Unit(benchmark::kMicrosecond);

void presentOneCell(benchmark::State& state) {
    Screen changed = gameFrame();
    changed.at(20, 14).character = 'a';
    presentInTurn(state, gameFrame(), changed);
}
BENCHMARK(presentOneCell)->Unit(benchmark::kMicrosecond);

void presentUnchanged(benchmark::State& state) {
    Screen frame = gameFrame();
    presentInTurn(state, frame, frame);
}
BENCHMARK(presentUnchanged)->Unit(benchmark::kMicrosecond);

// Every frame of a recorded game in order, as the game presents them while it is played.
void presentRecordedGame(benchmark::State& state) {
    static const std::vector<Screen> frames = recordGame(400);
    long long bound = 0;
    long long best = 0;
    BestWriter writer;
    for (std::size_t i = 0; i < frames.size(); ++i) {
        VtScreen before = terminalView(frames[i == 0 ? frames.size() - 1 : i - 1]);
        VtScreen after = terminalView(frames[i]);
        bound += changeBetween(before, after).glyphBytes;
        best += writer.update(before, after);
    }
    PtyTerminal pty;
    pty.countInBackground();
    TerminalPlatform terminal;
    terminal.present(frames.back(), CursorView{});
    long long before = pty.settledCount();
    for (auto _ : state) {
        for (const Screen& frame : frames) {
            terminal.present(frame, CursorView{});
        }
    }
    long long after = pty.settledCount();
    state.counters["bytes"] =
        benchmark::Counter(static_cast<double>(after - before), benchmark::Counter::kAvgIterations);
    state.counters["bound"] = static_cast<double>(bound);
    state.counters["best"] = static_cast<double>(best);
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(presentRecordedGame)->Unit(benchmark::kMillisecond);

// The raw cost of the bytes: one write(2) to the same kind of pty, of a whole screen's worth
// and of a one-cell change.
void writeReference(benchmark::State& state, std::size_t size) {
    PtyTerminal pty;
    pty.countInBackground();
    const std::string bytes(size, 'x');
    for (auto _ : state) {
        benchmark::DoNotOptimize(write(STDOUT_FILENO, bytes.data(), bytes.size()));
    }
}

void writeScreenReference(benchmark::State& state) {
    writeReference(state, 2400);
}
BENCHMARK(writeScreenReference)->Unit(benchmark::kMicrosecond);

void writeCellReference(benchmark::State& state) {
    writeReference(state, 2);
}
BENCHMARK(writeCellReference)->Unit(benchmark::kMicrosecond);

}  // namespace
