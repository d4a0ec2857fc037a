// Taking the terminal at start and giving it back on every way out, signals and crashes included.
#include <signal.h>

#include <array>
#include <atomic>
#include <cerrno>
#include <cstdlib>
#include <exception>
#include <string>

#include "terminal/terminal_parts.h"

namespace {

// Two buffers, so a signal never sees one half rewritten after a resize.
constexpr std::size_t restoreCapacity = 512;
std::array<std::array<char, restoreCapacity>, 2> restoreBytes{};
std::array<std::atomic<std::size_t>, 2> restoreLength{};
std::atomic<int> activeRestore{0};

struct HandledSignal {
    int number;
    bool keepIgnored;  // left alone when the parent made us ignore it, as nohup does
};
// The signals that end the program, then the faults: the terminal must come back from a crash.
constexpr std::array<HandledSignal, 9> handledSignals{{
    {SIGINT, true},
    {SIGTERM, true},
    {SIGHUP, true},
    {SIGQUIT, true},
    {SIGSEGV, false},
    {SIGBUS, false},
    {SIGFPE, false},
    {SIGILL, false},
    {SIGABRT, false},
}};

std::array<struct sigaction, handledSignals.size()> previousActions{};
std::array<bool, handledSignals.size()> installed{};
std::terminate_handler previousTerminate = nullptr;

// Safe inside a signal handler: only write(2) and tcsetattr(3), neither of which waits.
void restoreNow() {
    int active = activeRestore.load();
    writeWithoutWaiting(restoreBytes[active].data(), restoreLength[active].load());
    restoreSavedModes();
}

void onEndingSignal(int signalNumber) {
    int savedErrno = errno;
    restoreNow();
    struct sigaction standard {};
    standard.sa_handler = SIG_DFL;
    sigemptyset(&standard.sa_mask);
    sigaction(signalNumber, &standard, nullptr);
    // Still blocked here; it arrives with its standard action as the handler returns, so the
    // exit status tells how the program ended.
    raise(signalNumber);
    errno = savedErrno;
}

void onTerminate() {
    restoreNow();
    std::abort();
}

}  // namespace

void prepareStartBytes(int fd) {
    std::string bytes;
    // The alternate screen, the line-drawing set ready, and Alt sent as the meta bit where the
    // terminal offers it.
    for (const char* name : {"smcup", "enacs", "smm"}) {
        appendTerminfo(bytes, capability(name));
    }
    writeTerminal(fd, bytes.data(), bytes.size());
}

void prepareRestoreBytes(int rows) {
    std::string bytes = "\x18";  // CAN: ends any sequence cut off half-way
    for (const char* name : {"sgr0", "op", "cnorm", "Se"}) {
        appendTerminfo(bytes, capability(name));
    }
    if (const char* leave = capability("rmcup")) {
        appendTerminfo(bytes, leave);  // gives the user's screen back
    } else {
        bytes += withParameters(capability("cup"), rows - 1, 0);  // the prompt comes back below
    }
    if (bytes.size() > restoreCapacity) {
        bytes.resize(restoreCapacity);
    }
    int next = 1 - activeRestore.load();
    bytes.copy(restoreBytes[next].data(), bytes.size());
    restoreLength[next].store(bytes.size());
    activeRestore.store(next);
}

void installExitHandlers() {
    for (std::size_t slot = 0; slot < handledSignals.size(); ++slot) {
        struct sigaction current {};
        sigaction(handledSignals[slot].number, nullptr, &current);
        if (handledSignals[slot].keepIgnored && current.sa_handler == SIG_IGN) {
            continue;
        }
        struct sigaction action {};
        action.sa_handler = onEndingSignal;
        sigemptyset(&action.sa_mask);
        sigaction(handledSignals[slot].number, &action, &previousActions[slot]);
        installed[slot] = true;
    }
    previousTerminate = std::set_terminate(onTerminate);
}

void removeExitHandlers() {
    for (std::size_t slot = 0; slot < handledSignals.size(); ++slot) {
        if (installed[slot]) {
            sigaction(handledSignals[slot].number, &previousActions[slot], nullptr);
            installed[slot] = false;
        }
    }
    std::set_terminate(previousTerminate);
}

void restoreTerminal(int fd) {
    int active = activeRestore.load();
    writeTerminal(fd, restoreBytes[active].data(), restoreLength[active].load());
    restoreSavedModes();
}
