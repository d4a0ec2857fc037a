// The real terminal: opening and closing it, presenting the screen, reading keys.
#include "terminal/terminal.h"

#include <curses.h>
#include <unistd.h>

#include <algorithm>
#include <clocale>
#include <cstdio>
#include <cstdlib>
#include <ctime>

#include "console/console.h"
#include "terminal/key_decoder.h"
#include "terminal/terminal_parts.h"

namespace {

SCREEN* terminalScreen = nullptr;

// An empty wait only keeps pollKey a poll: at a quarter second an idle prompt wakes four
// times a second, and a key still wakes it at once.
constexpr auto keyWait = std::chrono::milliseconds(250);
// The rest of a sequence that has begun may be slow over a network.
constexpr auto sequenceWait = std::chrono::milliseconds(100);
// The terminal is gone: nothing more can be shown or read.
constexpr int terminalLostStatus = 1;

std::chrono::milliseconds millisecondsUntil(std::chrono::steady_clock::time_point when) {
    auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
        when - std::chrono::steady_clock::now());
    return std::max(left, std::chrono::milliseconds(0));
}

// Takes what the front of the input holds: a key, bytes to drop, or not enough yet.
DecodedInput takeInput(TerminalState& state, bool final) {
    DecodedInput decoded = decodeKey(state.input, final);
    state.input.erase(0, decoded.length);
    // Keys typed while the notice shows must not act on the game.
    if (decoded.status == DecodeStatus::Key && state.tooSmall) {
        decoded.status = DecodeStatus::Dropped;
    }
    return decoded;
}

}  // namespace

TerminalPlatform::TerminalPlatform() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        throw TerminalUnavailable{"pocketchanger: needs an interactive terminal"};
    }
    std::setlocale(LC_ALL, "");
    const char* term = std::getenv("TERM");
    checkTerminalType(term);
    saveTerminalModes();
    installExitHandlers();
    watchResizes();
    terminalScreen = newterm(term, stdout, stdin);
    if (terminalScreen == nullptr) {
        stopWatchingResizes();
        removeExitHandlers();
        throw TerminalUnavailable{"pocketchanger: cannot open the terminal"};
    }
    // Raw: Ctrl-C, Ctrl-Z, Ctrl-S, Ctrl-Q and Ctrl-\ are keys, not signals or flow control.
    raw();
    noecho();
    nonl();
    meta(stdscr, TRUE);
    intrflush(stdscr, FALSE);
    typeahead(-1);  // else a waiting key would cut a refresh short
    learnAbilities(state_);
    state_.escapeDelay = escapeDelayMilliseconds(std::getenv("ESCDELAY"));
    followTerminalSize(state_);
    // Curses starts the screen (the alternate screen, the line-drawing set) with its only
    // refresh; from then on our own writer draws, from the first presentation on.
    refresh();
}

TerminalPlatform::~TerminalPlatform() {
    resetLook(state_);  // curses resets only what it drew itself
    endwin();
    delscreen(terminalScreen);
    terminalScreen = nullptr;
    restoreSavedModes();
    stopWatchingResizes();
    removeExitHandlers();
}

void TerminalPlatform::present(const Screen& screen, const CursorView& cursor) {
    state_.model = screen;
    state_.cursor = cursor;
    if (takeResize()) {
        followTerminalSize(state_);
    }
    drawScreen(state_);
}

KeyPress TerminalPlatform::readKey() {
    auto deadline = std::chrono::steady_clock::now() + keyWait;
    while (true) {
        while (!state_.input.empty()) {
            DecodedInput decoded = takeInput(state_, false);
            if (decoded.status == DecodeStatus::Key) {
                return decoded.key;
            }
            if (decoded.status == DecodeStatus::Incomplete) {
                break;
            }
        }
        std::chrono::milliseconds wait = millisecondsUntil(deadline);
        if (state_.input.empty() && wait.count() == 0) {
            return {};  // a flood of bytes that are no keys still lets the caller go on
        }
        auto blink = nextSoftBlink(state_);
        if (!state_.input.empty()) {
            auto escapeDelay = std::chrono::milliseconds(state_.escapeDelay);
            wait = state_.input == "\x1b" ? escapeDelay : std::max(sequenceWait, escapeDelay);
        } else if (blink) {
            wait = std::min(wait, millisecondsUntil(*blink));
        }
        switch (waitForInput(state_, wait)) {
            case InputEvent::Bytes:
                break;
            case InputEvent::Woken:
                if (takeResize()) {
                    followTerminalSize(state_);
                    drawScreen(state_);
                }
                break;
            case InputEvent::Hangup:
                throw ProgramExit{terminalLostStatus};
            case InputEvent::Timeout:
                if (!state_.input.empty()) {
                    DecodedInput decoded = takeInput(state_, true);
                    if (decoded.status == DecodeStatus::Key) {
                        return decoded.key;
                    }
                    break;
                }
                if (blink && millisecondsUntil(*blink).count() == 0) {
                    toggleSoftBlink(state_);
                }
                if (millisecondsUntil(deadline).count() == 0) {
                    return {};
                }
                break;
        }
    }
}

void TerminalPlatform::bell() {
    beep();
}

LocalTime TerminalPlatform::now() {
    timespec clock{};
    clock_gettime(CLOCK_REALTIME, &clock);
    std::tm local{};
    localtime_r(&clock.tv_sec, &local);
    constexpr long nanosecondsPerHundredth = 10'000'000;
    double hundredths = static_cast<double>(clock.tv_nsec / nanosecondsPerHundredth);
    return LocalTime{
        local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
        local.tm_hour * 3600.0 + local.tm_min * 60.0 + local.tm_sec + hundredths / 100.0};
}
