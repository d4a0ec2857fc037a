// SPDX-License-Identifier: GPL-3.0-or-later
// A display of its own on Xvfb, the programs started on it, and keys typed into their windows.
#include "harness/x_display.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <sstream>
#include <thread>

#include "harness/processes.h"
#include "harness/tmux_driver.h"

namespace harness {

namespace {

using namespace std::chrono_literals;

constexpr auto pollStep = 25ms;
constexpr int handedOverDescriptor = 3;
constexpr auto serverPatience = 10s;

int exitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
}

}  // namespace

Child::Child(const std::vector<std::string>& command, const std::vector<std::string>& environment,
             int handOver) {
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 1, "/dev/null", O_WRONLY, 0);
    posix_spawn_file_actions_addopen(&actions, 2, "/dev/null", O_WRONLY, 0);
    if (handOver >= 0) {
        posix_spawn_file_actions_adddup2(&actions, handOver, handedOverDescriptor);
    }
    std::vector<std::string> arguments = command;
    std::vector<std::string> settings = environmentWith(environment);
    auto argv = pointersTo(arguments);
    auto envp = pointersTo(settings);
    pid_t child = 0;
    if (posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data()) == 0) {
        pid_ = child;
    }
    posix_spawn_file_actions_destroy(&actions);
}

Child::~Child() {
    if (!started() || status_) {
        return;
    }
    kill(pid_, SIGTERM);
    if (!waitForExit(2s)) {
        kill(pid_, SIGKILL);
        int status = 0;
        waitpid(pid_, &status, 0);
    }
}

std::optional<int> Child::waitForExit(std::chrono::milliseconds patience) {
    const auto deadline = std::chrono::steady_clock::now() + patience;
    while (started() && !status_) {
        int status = 0;
        if (waitpid(pid_, &status, WNOHANG) == pid_) {
            status_ = exitStatusOf(status);
        } else if (std::chrono::steady_clock::now() >= deadline) {
            break;
        } else {
            std::this_thread::sleep_for(pollStep);
        }
    }
    return status_;
}

XDisplay::XDisplay() {
    std::array<int, 2> named{};
    if (pipe(named.data()) != 0) {
        return;
    }
    server_ = std::make_unique<Child>(
        std::vector<std::string>{"Xvfb", "-displayfd", std::to_string(handedOverDescriptor),
                                 "-screen", "0", "1280x1024x24", "-nolisten", "tcp"},
        std::vector<std::string>{}, named[1]);
    close(named[1]);
    // The server writes its display's number once it takes clients.
    std::string number;
    pollfd end{named[0], POLLIN, 0};
    const int timeout = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(serverPatience).count());
    while (server_->started() && poll(&end, 1, timeout) > 0) {
        char byte = 0;
        if (read(named[0], &byte, 1) != 1 || byte == '\n') {
            break;
        }
        number += byte;
    }
    close(named[0]);
    if (!number.empty()) {
        name_ = ":" + number;
    }
}

std::vector<std::string> XDisplay::environment() const {
    return {"DISPLAY=" + name_, "TMUX", "STY", "WINDOWID"};
}

bool XDisplay::typeKey(const std::string& key) const {
    CommandResult windows =
        runCommand({"xdotool", "search", "--onlyvisible", "--class", "."}, environment());
    std::istringstream ids(windows.output);
    std::string window;
    for (std::string id; ids >> id;) {
        window = id;
    }
    if (window.empty()) {
        return false;
    }
    // Focused first: without a window manager a typed key goes to the focused window.
    return runCommand({"xdotool", "windowfocus", "--sync", window, "key", key}, environment())
               .status == 0;
}

}  // namespace harness
