// SPDX-License-Identifier: GPL-3.0-or-later
// This process's own standard input and output on a fresh pty, to drive the real backend
// in-process; the old ones come back when the record is destroyed.
#include "harness/pty_terminal.h"

#include <poll.h>
#include <pty.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>

#include "console/screen.h"

PtyTerminal::PtyTerminal() {
    winsize size{};
    size.ws_row = screenRows;
    size.ws_col = screenColumns;
    int slave = -1;
    if (openpty(&master_, &slave, nullptr, nullptr, &size) != 0) {
        throw std::runtime_error("openpty failed");
    }
    setenv("TERM", "xterm-256color", 1);
    setenv("LC_ALL", "C.UTF-8", 1);
    unsetenv("ESCDELAY");
    // The pty is a plain xterm, even when the tests themselves run inside tmux or screen.
    unsetenv("TMUX");
    unsetenv("STY");
    std::fflush(stdout);
    savedInput_ = dup(STDIN_FILENO);
    savedOutput_ = dup(STDOUT_FILENO);
    dup2(slave, STDIN_FILENO);
    dup2(slave, STDOUT_FILENO);
    close(slave);
}

PtyTerminal::~PtyTerminal() {
    std::fflush(stdout);
    if (reader_.joinable()) {
        settledCount();
        stop_ = true;
        reader_.join();
    }
    dup2(savedInput_, STDIN_FILENO);
    dup2(savedOutput_, STDOUT_FILENO);
    close(savedInput_);
    close(savedOutput_);
    close(master_);
}

std::string PtyTerminal::read(long long count, std::chrono::milliseconds limit) {
    std::string bytes;
    auto deadline = std::chrono::steady_clock::now() + limit;
    char buffer[65536];
    // The line discipline may add bytes (a carriage return to each line feed), so what is
    // still on its way after the count is taken too.
    constexpr int lateWait = 2;
    while (true) {
        auto left = std::chrono::duration_cast<std::chrono::milliseconds>(
            deadline - std::chrono::steady_clock::now());
        bool counted = static_cast<long long>(bytes.size()) >= count;
        int wait = counted ? lateWait : static_cast<int>(left.count());
        pollfd fd{master_, POLLIN, 0};
        if (wait <= 0 || poll(&fd, 1, wait) <= 0) {
            break;
        }
        ssize_t n = ::read(master_, buffer, sizeof buffer);
        if (n <= 0) {
            break;
        }
        bytes.append(buffer, static_cast<std::size_t>(n));
    }
    return bytes;
}

void PtyTerminal::countInBackground() {
    reader_ = std::thread([this] {
        char buffer[65536];
        while (!stop_.load()) {
            pollfd fd{master_, POLLIN, 0};
            if (poll(&fd, 1, 5) > 0) {
                ssize_t n = ::read(master_, buffer, sizeof buffer);
                if (n <= 0) {
                    break;
                }
                counted_ += n;
            }
        }
    });
}

long long PtyTerminal::settledCount() {
    long long seen = -1;
    while (seen != counted_.load()) {
        seen = counted_.load();
        std::this_thread::sleep_for(std::chrono::milliseconds(20));
    }
    return seen;
}

void PtyTerminal::type(std::string_view bytes) {
    while (!bytes.empty()) {
        ssize_t n = ::write(master_, bytes.data(), bytes.size());
        if (n > 0) {
            bytes.remove_prefix(static_cast<std::size_t>(n));
        } else if (n < 0 && errno != EINTR && errno != EAGAIN) {
            return;
        }
    }
}
