// SPDX-License-Identifier: GPL-3.0-or-later
// A terminal that reads nothing of what the game writes, as one paused with Ctrl-S or behind a
// stalled link: the game is never held by it, what it missed comes once it reads again, and
// its modes and screen still come back.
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
#include <functional>
#include <optional>
#include <string>
#include <thread>

#include "e2e/e2e_checks.h"
#include "harness/vterm.h"

namespace e2e {
namespace {

// How the terminal stops taking output: nobody reads it until its buffer is full, or it is
// stopped as XOFF stops it.
enum class Stall { Unread, Xoff };

struct Stalled {
    pid_t pid = -1;
    int master = -1;
    int terminal = -1;  // the game's terminal, for stopping and starting its output
    std::string shown;  // what it wrote before the stall
};

// Reads what the game writes until `done` holds or the bound passes; true when it held.
bool readUntil(Stalled& game, Vterm* screen, const std::function<bool()>& done,
               std::chrono::milliseconds bound = screenWait) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        pollfd readable{game.master, POLLIN, 0};
        char bytes[4096];
        if (poll(&readable, 1, 20) > 0 && (readable.revents & POLLIN) != 0) {
            ssize_t count = read(game.master, bytes, sizeof bytes);
            if (count > 0) {
                game.shown.append(bytes, static_cast<std::size_t>(count));
                if (screen != nullptr) {
                    screen->feed(std::string_view(bytes, static_cast<std::size_t>(count)));
                }
            }
        }
    }
    return true;
}

// The game in a pty of our own, read until its setup screen shows, then stalled.
std::optional<Stalled> stalledGame(Stall stall = Stall::Unread) {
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
    if (game.pid < 0 || !readUntil(game, nullptr, [&] {
            return game.shown.find("How many players") != std::string::npos;
        })) {
        return std::nullopt;
    }
    game.terminal = open(ptsname(game.master), O_WRONLY | O_NOCTTY | O_NONBLOCK);
    if (game.terminal < 0) {
        return std::nullopt;
    }
    if (stall == Stall::Xoff) {
        tcflow(game.terminal, TCOOFF);
        return game;
    }
    // From here on nobody reads: what the terminal holds fills up with bytes of our own.
    // The kernel moves bytes along behind the writes for a moment: full is when a pause makes
    // no more room, not even for one byte.
    std::string filler(4096, '.');
    for (bool wrote = true; wrote;) {
        wrote = false;
        for (std::size_t size = filler.size(); size > 0; size /= 2) {
            while (write(game.terminal, filler.data(), size) > 0) {
                wrote = true;
            }
        }
        std::this_thread::sleep_for(50ms);
    }
    return game;
}

// The terminal takes output again: it is read from here on, or started again after XOFF.
void resume(Stalled& game, Stall stall) {
    if (stall == Stall::Xoff) {
        tcflow(game.terminal, TCOON);
    }
    game.shown.clear();
}

void closeGame(Stalled& game) {
    close(game.terminal);
    close(game.master);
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
        closeGame(*game);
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
    closeGame(*game);
}

struct StallCase {
    const char* name;
    Stall stall;
    std::chrono::milliseconds length;
};

// Once the terminal takes output again, it shows the screen as the game holds it, without
// waiting for a key: the winning amount typed during the stall, the cursor after it.
TEST(StalledTerminal, TheWholeScreenComesBackWithoutAKey) {
    const StallCase cases[] = {
        {"unread for 1 s", Stall::Unread, 1000ms},
        {"unread for 3 s", Stall::Unread, 3000ms},
        {"stopped by XOFF", Stall::Xoff, 1000ms},
    };
    const std::string line = amountQuestion + "76";
    for (const StallCase& c : cases) {
        auto game = stalledGame(c.stall);
        ASSERT_TRUE(game) << "case: " << c.name;
        typeSlowly(*game, "176");
        std::this_thread::sleep_for(c.length);
        resume(*game, c.stall);
        Vterm screen;
        bool shown = readUntil(*game, &screen, [&] {
            const VtScreen& now = screen.screen();
            return now.textAt(questionRow, 1, static_cast<int>(line.size())) == line &&
                   now.cursor.row == questionRow &&
                   now.cursor.column == static_cast<int>(line.size()) + 1;
        });
        EXPECT_TRUE(shown) << "case: " << c.name << "\n" << screen.screen().picture();
        EXPECT_TRUE(screen.screen().cursor.visible) << "case: " << c.name;
        kill(game->pid, SIGKILL);
        endOf(game->pid);
        closeGame(*game);
    }
}

struct WayOutCase {
    const char* name;
    Stall stall;
    std::string keys;
};

// Esc at the setup screen, or Ctrl-C in the winning amount and a key: the game waits a few
// seconds for the stalled terminal to take the bytes that give the user's screen back.
TEST(StalledTerminal, ANormalWayOutWaitsForTheUsersScreen) {
    const WayOutCase cases[] = {
        {"Esc, unread", Stall::Unread, "\x1b"},
        {"Esc, stopped by XOFF", Stall::Xoff, "\x1b"},
        {"Ctrl-C, unread", Stall::Unread, "1\x03x"},
    };
    const std::string leaveAlternateScreen = "\x1b[?1049l";
    for (const WayOutCase& c : cases) {
        auto game = stalledGame(c.stall);
        ASSERT_TRUE(game) << "case: " << c.name;
        typeSlowly(*game, c.keys);
        std::this_thread::sleep_for(1000ms);  // well within the wait, beyond a write's patience
        resume(*game, c.stall);
        std::optional<int> status;
        bool ended = readUntil(
            *game, nullptr,
            [&] {
                int waited = 0;
                if (waitpid(game->pid, &waited, WNOHANG) == game->pid) {
                    status = waited;
                }
                return status.has_value();
            },
            exitWait);
        ASSERT_TRUE(ended) << "case: " << c.name << ": the game did not end";
        readUntil(
            *game, nullptr, [] { return false; }, 200ms);  // what is still on its way
        EXPECT_TRUE(WIFEXITED(*status) && WEXITSTATUS(*status) == 0) << "case: " << c.name;
        EXPECT_NE(game->shown.find(leaveAlternateScreen), std::string::npos)
            << "case: " << c.name << ": the user's screen was not given back";
        EXPECT_TRUE(modesGivenBack(game->master)) << "case: " << c.name;
        closeGame(*game);
    }
}

}  // namespace
}  // namespace e2e
