// SPDX-License-Identifier: GPL-3.0-or-later
// Waiting for the terminal's bytes, a resize, or the end of the terminal, without spinning.
#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <unistd.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cerrno>
#include <span>

#include "terminal/terminal_parts.h"

namespace {

// SIGWINCH wakes the wait through this pipe, so a resize is seen at once.
std::array<int, 2> wakePipe{-1, -1};
std::atomic<bool> resized{false};
constexpr std::size_t readSize = 64 * 1024;
struct sigaction previousResizeAction {};

void onResize(int) {
    int savedErrno = errno;
    resized.store(true);
    wakeTheWait();
    errno = savedErrno;
}

void drainWakePipe() {
    std::array<char, 64> bytes{};
    while (read(wakePipe[0], bytes.data(), bytes.size()) > 0) {
    }
}

}  // namespace

void watchResizes() {
    if (pipe2(wakePipe.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        wakePipe = {-1, -1};
    }
    struct sigaction action {};
    action.sa_handler = onResize;
    action.sa_flags = SA_RESTART;
    sigemptyset(&action.sa_mask);
    sigaction(SIGWINCH, &action, &previousResizeAction);
}

void stopWatchingResizes() {
    sigaction(SIGWINCH, &previousResizeAction, nullptr);
    for (int& end : wakePipe) {
        if (end >= 0) {
            close(end);
            end = -1;
        }
    }
}

void wakeTheWait() {
    char byte = 1;
    [[maybe_unused]] ssize_t ignored = write(wakePipe[1], &byte, 1);
}

bool takeResize() {
    return resized.exchange(false);
}

InputEvent waitForInput(ReaderState& reader, std::optional<WaitClock::time_point> deadline,
                        bool outputOwed) {
    int timeout = -1;  // nothing is due: sleep until a key or a signal comes
    if (deadline) {
        auto left = std::chrono::ceil<std::chrono::milliseconds>(*deadline - WaitClock::now());
        timeout = static_cast<int>(std::max<long long>(left.count(), 0));
    }
    const int fd = terminalDescriptor();
    const short events = static_cast<short>(outputOwed ? POLLIN | POLLOUT : POLLIN);
    std::array<pollfd, 2> watched{{{fd, events, 0}, {wakePipe[0], POLLIN, 0}}};
    int ready = poll(watched.data(), watched.size(), timeout);
    if (ready < 0) {
        return errno == EINTR ? InputEvent::Woken : InputEvent::Hangup;
    }
    if (ready == 0) {
        return InputEvent::Timeout;
    }
    if (watched[1].revents != 0) {
        // Emptied before the flags are read: a signal after this wakes the next wait again.
        drainWakePipe();
        return InputEvent::Woken;
    }
    if ((watched[0].revents & POLLIN) != 0) {
        // A paste comes in big reads, straight into the reader's own room.
        std::span<char> room = readRoom(reader, readSize);
        ssize_t count = read(fd, room.data(), room.size());
        int readError = errno;
        if (count > 0) {
            tookBytes(reader, static_cast<std::size_t>(count), WaitClock::now());
            return InputEvent::Bytes;
        }
        if (count < 0 && (readError == EINTR || readError == EAGAIN)) {
            return InputEvent::Woken;
        }
        return InputEvent::Hangup;  // end of input, or the terminal is gone
    }
    if ((watched[0].revents & (POLLHUP | POLLERR | POLLNVAL)) == 0 &&
        (watched[0].revents & POLLOUT) != 0) {
        return InputEvent::Writable;
    }
    return InputEvent::Hangup;  // POLLHUP, POLLERR or POLLNVAL without data
}

bool inputWaiting() {
    pollfd readable{terminalDescriptor(), POLLIN, 0};
    return poll(&readable, 1, 0) > 0 && (readable.revents & POLLIN) != 0;
}
