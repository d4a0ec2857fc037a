// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal itself: opening it, its modes, and writes that never block the program.
#include <fcntl.h>
#include <poll.h>
#include <sys/stat.h>
#include <termios.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>

#include "terminal/terminal_parts.h"

namespace {

// Read by the signal handlers: set once before they are installed.
termios savedModes{};
termios rawModes{};
std::atomic<int> terminalFd{-1};

// How long a write waits for a terminal that does not read before the rest is dropped.
constexpr std::chrono::milliseconds writePatience{500};
// Once a write has given up, the next ones wait for nothing until one goes through whole.
bool stalled = false;

termios rawFrom(termios modes) {
    // Ctrl-C, Ctrl-Z, Ctrl-S, Ctrl-Q and Ctrl-\ are keys, not signals or flow control; Enter
    // comes as a carriage return and a line feed goes out as it is.
    modes.c_iflag &= ~static_cast<tcflag_t>(IXON | IXOFF | ICRNL | INLCR | IGNCR | IMAXBEL |
                                            ISTRIP | BRKINT | PARMRK);
    modes.c_oflag &= ~static_cast<tcflag_t>(OPOST | ONLCR | OCRNL | ONLRET);
    modes.c_lflag &= ~static_cast<tcflag_t>(IEXTEN | ICANON | ECHO | ECHOE | ECHONL | ECHOCTL |
                                            ECHOPRT | ECHOKE | ISIG);
    modes.c_cflag &= ~static_cast<tcflag_t>(CSIZE | PARENB);
    modes.c_cflag |= CS8;
    modes.c_cc[VMIN] = 1;
    modes.c_cc[VTIME] = 0;
    return modes;
}

bool sameTerminal(int first, int second) {
    struct stat a {};
    struct stat b {};
    return fstat(first, &a) == 0 && fstat(second, &b) == 0 && a.st_rdev == b.st_rdev;
}

}  // namespace

void openTerminal() {
    if (isatty(STDIN_FILENO) == 0 || isatty(STDOUT_FILENO) == 0) {
        throw TerminalUnavailable{"pocketchanger: needs an interactive terminal"};
    }
    if (!sameTerminal(STDIN_FILENO, STDOUT_FILENO)) {
        throw TerminalUnavailable{
            "pocketchanger: standard input and output must be the same terminal"};
    }
    // A description of our own: non-blocking there leaves the shell's own blocking.
    const char* name = ttyname(STDOUT_FILENO);
    int fd = name == nullptr ? -1 : open(name, O_RDWR | O_NOCTTY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0 || !sameTerminal(fd, STDOUT_FILENO)) {
        if (fd >= 0) {
            close(fd);
        }
        throw TerminalUnavailable{"pocketchanger: cannot open the terminal"};
    }
    terminalFd.store(fd);
}

int terminalDescriptor() {
    return terminalFd.load();
}

void saveTerminalModes() {
    if (tcgetattr(terminalFd.load(), &savedModes) != 0) {
        throw TerminalUnavailable{"pocketchanger: cannot read the terminal's modes"};
    }
    rawModes = rawFrom(savedModes);
}

void enterRawMode() {
    int fd = terminalFd.load();
    if (fd >= 0) {
        tcsetattr(fd, TCSANOW, &rawModes);
    }
}

// Safe inside a signal handler: tcsetattr(3) only, which does not wait for output to drain.
void restoreSavedModes() {
    int fd = terminalFd.load();
    if (fd >= 0) {
        tcsetattr(fd, TCSANOW, &savedModes);
    }
}

bool inForeground() {
    int fd = terminalFd.load();
    return fd >= 0 && tcgetpgrp(fd) == getpgrp();
}

Written writeTerminalWithin(const char* bytes, std::size_t length,
                            std::chrono::milliseconds patience) {
    int fd = terminalFd.load();
    auto left = patience.count();
    while (length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written > 0) {
            bytes += written;
            length -= static_cast<std::size_t>(written);
            continue;
        }
        if (written < 0 && errno == EINTR) {
            continue;
        }
        // Full, or stopped by XOFF: a stopped pty takes nothing and says so with 0.
        bool full = written == 0 || errno == EAGAIN;
        if (full && left > 0) {
            // A terminal that reads slowly is waited for a little, one that has stopped is not.
            pollfd writable{fd, POLLOUT, 0};
            constexpr int step = 50;
            if (poll(&writable, 1, step) == 0) {
                left -= step;
            }
            continue;
        }
        stalled = true;  // the rest is dropped
        return full ? Written::CutShort : Written::Refused;
    }
    stalled = false;
    return Written::Whole;
}

Written writeTerminal(const char* bytes, std::size_t length) {
    return writeTerminalWithin(bytes, length,
                               stalled ? std::chrono::milliseconds(0) : writePatience);
}

void outputResumed() {
    stalled = false;
}

// Safe inside a signal handler: what the terminal does not take at once is dropped.
void writeWithoutWaiting(const char* bytes, std::size_t length) {
    int fd = terminalFd.load();
    while (fd >= 0 && length > 0) {
        ssize_t written = write(fd, bytes, length);
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return;
        }
        bytes += written;
        length -= static_cast<std::size_t>(written);
    }
}

void closeTerminal() {
    int fd = terminalFd.exchange(-1);
    if (fd >= 0) {
        close(fd);
    }
}
