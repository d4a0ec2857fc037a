// SPDX-License-Identifier: GPL-3.0-or-later
// Taking the terminal at start and giving it back on every way out, signals and crashes included.
#include <signal.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <chrono>
#include <cstdlib>
#include <exception>
#include <string>

#include "terminal/results_file.h"
#include "terminal/terminal_parts.h"

namespace {

// Two buffers, so a signal never sees one half rewritten after a resize.
constexpr std::size_t restoreCapacity = 512;
std::array<std::array<char, restoreCapacity>, 2> preparedRestore{};
std::array<std::atomic<std::size_t>, 2> restoreLength{};
std::atomic<int> activeRestore{0};

// A normal way out waits this long at most for a stalled terminal to take the restore, so
// that the shell's prompt comes back on the user's own screen. A signal waits for nothing.
constexpr std::chrono::milliseconds restorePatience{3000};

// The signals whose default action ends the process. Those a parent left ignored stay so, as
// nohup means; a fault cannot be ignored.
struct EndingSignal {
    int number;
    bool fault;
};
constexpr std::array<EndingSignal, 22> endingSignals{{
    {SIGHUP, false},  {SIGINT, false},  {SIGQUIT, false},   {SIGILL, true},   {SIGTRAP, true},
    {SIGABRT, true},  {SIGBUS, true},   {SIGFPE, true},     {SIGUSR1, false}, {SIGSEGV, true},
    {SIGUSR2, false}, {SIGPIPE, false}, {SIGALRM, false},   {SIGTERM, false}, {SIGSTKFLT, false},
    {SIGXCPU, false}, {SIGXFSZ, false}, {SIGVTALRM, false}, {SIGPROF, false}, {SIGIO, false},
    {SIGPWR, false},  {SIGSYS, true},
}};
// The signals that stop the process; the terminal is given back first.
constexpr std::array<int, 3> stopSignals{SIGTSTP, SIGTTIN, SIGTTOU};

// By signal number: what was there before, and whether ours replaced it.
std::array<struct sigaction, NSIG> previousActions{};
std::array<bool, NSIG> installed{};
std::terminate_handler previousTerminate = nullptr;

// Set by a handler when the process goes on after a stop; the wait for keys takes it.
std::atomic<bool> continued{false};

// Safe inside a signal handler: only write(2) and tcsetattr(3), neither of which waits.
void restoreNow() {
    int active = activeRestore.load();
    writeWithoutWaiting(preparedRestore[active].data(), restoreLength[active].load());
    restoreSavedModes();
}

struct sigaction actionOf(void (*handler)(int)) {
    struct sigaction action {};
    action.sa_handler = handler;
    action.sa_flags = SA_RESTART;
    // No other of our handlers runs inside one: each may give the terminal back.
    sigemptyset(&action.sa_mask);
    for (const EndingSignal& ending : endingSignals) {
        sigaddset(&action.sa_mask, ending.number);
    }
    for (int stop : stopSignals) {
        sigaddset(&action.sa_mask, stop);
    }
    sigaddset(&action.sa_mask, SIGCONT);
    return action;
}

// Sends the signal again with its standard action. Still blocked inside the handler, it
// arrives once it is unblocked.
void raiseAsStandard(int signalNumber) {
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signalNumber, &standard, nullptr);
    raise(signalNumber);
}

void onEndingSignal(int signalNumber) {
    int savedErrno = errno;
    restoreNow();
    // The terminal first, so the user has it back even if the file takes a while.
    writeKeptResults();
    // It ends the process as the handler returns, so the exit status tells how the program
    // ended. A fault comes again from the same instruction.
    raiseAsStandard(signalNumber);
    errno = savedErrno;
}

void onContinue(int) {
    int savedErrno = errno;
    continued.store(true);
    wakeTheWait();
    errno = savedErrno;
}

void onStopSignal(int signalNumber);

void install(int signalNumber, void (*handler)(int)) {
    struct sigaction action = actionOf(handler);
    sigaction(signalNumber, &action,
              installed[signalNumber] ? nullptr : &previousActions[signalNumber]);
    installed[signalNumber] = true;
}

void onStopSignal(int signalNumber) {
    int savedErrno = errno;
    // In the background the terminal is the shell's: nothing of ours is on it to give back.
    if (inForeground()) {
        restoreNow();
    }
    raiseAsStandard(signalNumber);
    sigset_t stop;
    sigemptyset(&stop);
    sigaddset(&stop, signalNumber);
    sigset_t before;
    sigprocmask(SIG_UNBLOCK, &stop, &before);  // the process stops here
    sigprocmask(SIG_SETMASK, &before, nullptr);
    install(signalNumber, onStopSignal);
    // Where nothing stopped it (an orphaned process group), it goes on all the same.
    continued.store(true);
    wakeTheWait();
    errno = savedErrno;
}

void onTerminate() {
    restoreNow();
    std::abort();
}

}  // namespace

void prepareRestoreBytes(const std::string& bytes) {
    std::size_t length = std::min(bytes.size(), restoreCapacity);
    int next = 1 - activeRestore.load();
    bytes.copy(preparedRestore[next].data(), length);
    restoreLength[next].store(length);
    activeRestore.store(next);
}

void installExitHandlers() {
    auto installUnlessIgnored = [](int signalNumber, void (*handler)(int)) {
        struct sigaction current {};
        sigaction(signalNumber, nullptr, &current);
        if (current.sa_handler != SIG_IGN) {
            install(signalNumber, handler);
        }
    };
    for (const EndingSignal& ending : endingSignals) {
        if (ending.fault) {
            install(ending.number, onEndingSignal);
        } else {
            installUnlessIgnored(ending.number, onEndingSignal);
        }
    }
    // The real-time signals end the process too.
    for (int number = SIGRTMIN; number <= SIGRTMAX; ++number) {
        installUnlessIgnored(number, onEndingSignal);
    }
    for (int stop : stopSignals) {
        installUnlessIgnored(stop, onStopSignal);
    }
    install(SIGCONT, onContinue);
    previousTerminate = std::set_terminate(onTerminate);
}

void removeExitHandlers() {
    for (int number = 1; number < NSIG; ++number) {
        if (installed[number]) {
            sigaction(number, &previousActions[number], nullptr);
            installed[number] = false;
        }
    }
    std::set_terminate(previousTerminate);
}

bool takeContinued() {
    return continued.exchange(false);
}

void restoreTerminal() {
    int active = activeRestore.load();
    writeTerminalWithin(preparedRestore[active].data(), restoreLength[active].load(),
                        restorePatience);
    restoreSavedModes();
}
