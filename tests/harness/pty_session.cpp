// SPDX-License-Identifier: GPL-3.0-or-later
// A program started in a pseudo-terminal of our own: keys in, timed terminal output back.
#include "harness/pty_session.h"

#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <stdexcept>
#include <thread>

namespace {

// Only what the program needs to find its terminal: a clean, repeatable environment.
std::vector<std::string> childEnvironment(const std::string& term) {
    std::vector<std::string> env = {"TERM=" + term, "LANG=C.UTF-8", "LC_ALL=C.UTF-8"};
    for (const char* name : {"PATH", "HOME", "TERMINFO", "TERMINFO_DIRS"}) {
        if (const char* value = std::getenv(name)) {
            env.push_back(std::string(name) + "=" + value);
        }
    }
    return env;
}

}  // namespace

PtySession startInPty(const std::vector<std::string>& argv, const std::string& term,
                      const PtyShape& shape) {
    PtySession session;
    std::vector<std::string> env = childEnvironment(term);
    // A setting of the shape's takes the place of the same one above: the first one counts.
    for (const std::string& setting : shape.environment) {
        const std::string name = setting.substr(0, setting.find('=') + 1);
        auto same = std::find_if(env.begin(), env.end(),
                                 [&](const std::string& given) { return given.starts_with(name); });
        if (same != env.end()) {
            *same = setting;
        } else {
            env.push_back(setting);
        }
    }
    std::vector<char*> args;
    for (const auto& a : argv) {
        args.push_back(const_cast<char*>(a.c_str()));
    }
    args.push_back(nullptr);
    std::vector<char*> envp;
    for (const auto& e : env) {
        envp.push_back(const_cast<char*>(e.c_str()));
    }
    envp.push_back(nullptr);

    winsize size{};
    size.ws_row = static_cast<unsigned short>(shape.rows);
    size.ws_col = static_cast<unsigned short>(shape.columns);
    session.started = BenchClock::now();
    session.pid = forkpty(&session.master, nullptr, nullptr, &size);
    if (session.pid < 0) {
        throw std::runtime_error("forkpty failed");
    }
    if (session.pid == 0) {
        execve(args[0], args.data(), envp.data());
        std::perror("execve");
        _exit(127);
    }
    return session;
}

void sendKeys(PtySession& session, std::string_view keys) {
    while (!keys.empty()) {
        ssize_t n = write(session.master, keys.data(), keys.size());
        if (n < 0 && errno == EINTR) {
            continue;
        }
        if (n <= 0) {
            throw std::runtime_error("write to the pty failed");
        }
        keys.remove_prefix(static_cast<std::size_t>(n));
    }
}

std::string readOnce(PtySession& session, std::chrono::milliseconds wait) {
    if (session.ended) {
        return {};
    }
    pollfd fd{session.master, POLLIN, 0};
    int ready = poll(&fd, 1, static_cast<int>(wait.count()));
    if (ready <= 0) {
        return {};
    }
    char buffer[65536];
    ssize_t n = read(session.master, buffer, sizeof buffer);
    if (n <= 0) {
        // EIO once the last slave descriptor is closed: the program has gone.
        session.ended = true;
        return {};
    }
    std::string chunk(buffer, static_cast<std::size_t>(n));
    session.bytesRead += n;
    session.terminal.feed(chunk);
    session.screen = session.terminal.screen();
    return chunk;
}

Output readUntilQuiet(PtySession& session, std::chrono::milliseconds quiet,
                      std::chrono::milliseconds limit) {
    Output output;
    auto deadline = BenchClock::now() + limit;
    while (!session.ended) {
        auto wait = quiet;
        if (output.reads == 0) {
            wait =
                std::chrono::duration_cast<std::chrono::milliseconds>(deadline - BenchClock::now());
            if (wait.count() <= 0) {
                break;
            }
        }
        std::string chunk = readOnce(session, wait);
        if (chunk.empty()) {
            if (output.reads > 0 || BenchClock::now() >= deadline) {
                break;
            }
            continue;
        }
        output.add(chunk);
    }
    return output;
}

void Output::add(const std::string& chunk) {
    auto now = BenchClock::now();
    if (reads == 0) {
        firstByte = now;
    }
    lastByte = now;
    ++reads;
    bytes += chunk;
}

int waitForExit(PtySession& session, std::chrono::milliseconds limit) {
    auto deadline = BenchClock::now() + limit;
    int status = 0;
    while (true) {
        // Keep draining, so a program writing its last screen never blocks on a full pty.
        readOnce(session, std::chrono::milliseconds(5));
        pid_t done = waitpid(session.pid, &status, WNOHANG);
        if (done == session.pid) {
            break;
        }
        if (BenchClock::now() >= deadline) {
            stopSession(session);
            return -1;
        }
    }
    session.pid = -1;
    close(session.master);
    session.master = -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void stopSession(PtySession& session) {
    if (session.pid > 0) {
        kill(session.pid, SIGTERM);
        int status = 0;
        for (int i = 0; i < 200 && waitpid(session.pid, &status, WNOHANG) == 0; ++i) {
            std::this_thread::sleep_for(std::chrono::milliseconds(5));
        }
        if (waitpid(session.pid, &status, WNOHANG) == 0) {
            kill(session.pid, SIGKILL);
            waitpid(session.pid, &status, 0);
        }
        session.pid = -1;
    }
    if (session.master >= 0) {
        close(session.master);
        session.master = -1;
    }
}
