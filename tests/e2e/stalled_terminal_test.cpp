// A terminal that reads nothing of what the game writes, as one paused with Ctrl-S or behind a
// stalled link: the game is never held by it, and its modes still come back.
#include <fcntl.h>
#include <gtest/gtest.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <termios.h>
#include <unistd.h>

#include <chrono>
#include <optional>
#include <string>
#include <thread>

#include "e2e/e2e_checks.h"

namespace e2e {
namespace {

struct Stalled {
    pid_t pid = -1;
    int master = -1;
};

// The game in a pty of our own, read until its setup screen shows, then left unread with the
// terminal's output buffer filled to the brim.
std::optional<Stalled> stalledGame() {
    Stalled game;
    winsize size{};
    size.ws_row = 25;
    size.ws_col = 80;
    game.pid = forkpty(&game.master, nullptr, nullptr, &size);
    if (game.pid == 0) {
        const char* argv[] = {POCKETCHANGER_BINARY, nullptr};
        const char* envp[] = {"TERM=xterm-256color", "LC_ALL=C.UTF-8", "LANG=C.UTF-8",
                              "ASAN_OPTIONS=detect_leaks=0", nullptr};
        execve(argv[0], const_cast<char**>(argv), const_cast<char**>(envp));
        _exit(127);
    }
    if (game.pid < 0) {
        return std::nullopt;
    }
    std::string shown;
    auto deadline = std::chrono::steady_clock::now() + screenWait;
    while (shown.find("How many players") == std::string::npos) {
        pollfd readable{game.master, POLLIN, 0};
        char bytes[4096];
        if (std::chrono::steady_clock::now() > deadline || poll(&readable, 1, 100) < 0) {
            return std::nullopt;
        }
        ssize_t count = readable.revents != 0 ? read(game.master, bytes, sizeof bytes) : 0;
        if (count < 0) {
            return std::nullopt;
        }
        shown.append(bytes, static_cast<std::size_t>(count));
    }
    // From here on nobody reads: what the terminal holds fills up with bytes of our own.
    int terminal = open(ptsname(game.master), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (terminal < 0) {
        return std::nullopt;
    }
    // The kernel moves bytes along behind the writes for a moment: full is when a pause makes
    // no more room, not even for one byte.
    std::string filler(4096, '.');
    for (bool wrote = true; wrote;) {
        wrote = false;
        for (std::size_t size = filler.size(); size > 0; size /= 2) {
            while (write(terminal, filler.data(), size) > 0) {
                wrote = true;
            }
        }
        std::this_thread::sleep_for(50ms);
    }
    close(terminal);
    return game;
}

// The wait status once the game ended, within a generous bound.
std::optional<int> endOf(pid_t pid) {
    auto deadline = std::chrono::steady_clock::now() + exitWait;
    while (std::chrono::steady_clock::now() < deadline) {
        int status = 0;
        if (waitpid(pid, &status, WNOHANG) == pid) {
            return status;
        }
        std::this_thread::sleep_for(20ms);
    }
    kill(pid, SIGKILL);
    waitpid(pid, nullptr, 0);
    return std::nullopt;
}

// One key at a time, each with time to be drawn.
void typeSlowly(const Stalled& game, const std::string& keys) {
    for (char key : keys) {
        ASSERT_EQ(write(game.master, &key, 1), 1);
        std::this_thread::sleep_for(100ms);
    }
}

bool modesGivenBack(int master) {
    termios modes{};
    return tcgetattr(master, &modes) == 0 && (modes.c_lflag & ICANON) != 0 &&
           (modes.c_lflag & ECHO) != 0 && (modes.c_lflag & ISIG) != 0;
}

TEST(StalledTerminal, SignalsThatEndTheGameEndIt) {
    for (int signalNumber : {SIGTERM, SIGHUP, SIGINT}) {
        auto game = stalledGame();
        ASSERT_TRUE(game) << "case: signal " << signalNumber;
        // Keys still come in, and what they draw cannot go out.
        typeSlowly(*game, "1\x03");
        kill(game->pid, signalNumber);
        auto status = endOf(game->pid);
        ASSERT_TRUE(status) << "case: signal " << signalNumber << ": the game did not end";
        EXPECT_TRUE(WIFSIGNALED(*status) && WTERMSIG(*status) == signalNumber)
            << "case: signal " << signalNumber;
        EXPECT_TRUE(modesGivenBack(game->master)) << "case: signal " << signalNumber;
        close(game->master);
    }
}

TEST(StalledTerminal, KeysStillPlayAndEscStillLeaves) {
    auto game = stalledGame();
    ASSERT_TRUE(game);
    // The winning amount, Ctrl-C out of it, any key to leave: three screens that go nowhere.
    typeSlowly(*game, "1\x03x");
    auto status = endOf(game->pid);
    ASSERT_TRUE(status) << "the game did not end";
    EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0);
    EXPECT_TRUE(modesGivenBack(game->master));
    close(game->master);
}

}  // namespace
}  // namespace e2e
