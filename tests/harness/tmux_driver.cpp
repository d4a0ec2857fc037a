// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program in a private tmux server, sends it keys and reads its screen with colours.
#include "harness/tmux_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <chrono>
#include <cstdint>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <system_error>
#include <thread>

#include "harness/processes.h"
#include "harness/screen_reading.h"
#include "harness/vterm.h"

namespace harness {

namespace {

constexpr auto pollStep = 25ms;
const std::string sessionName = "e2e";

// Quotes a word for sh.
std::string shellWord(const std::string& word) {
    std::string result = "'";
    for (char c : word) {
        result += c == '\'' ? std::string("'\\''") : std::string(1, c);
    }
    return result + "'";
}

std::string hexOf(const std::string& bytes) {
    static const char digits[] = "0123456789abcdef";
    std::string hex;
    for (unsigned char b : bytes) {
        hex += digits[b >> 4];
        hex += digits[b & 15];
    }
    return hex;
}

}  // namespace

const CapturedCell& CapturedScreen::at(int row, int column) const {
    return rows.at(row - 1).at(column - 1);
}

std::string CapturedScreen::text(int row, int column, int length) const {
    std::string result;
    for (int i = 0; i < length; ++i) {
        result += at(row, column + i).text;
    }
    return result;
}

std::string CapturedScreen::rowText(int row) const {
    return text(row, 1, static_cast<int>(rows.at(row - 1).size()));
}

std::string CapturedScreen::picture() const {
    std::string result = "\n";
    for (std::size_t row = 1; row <= rows.size(); ++row) {
        result += rowText(static_cast<int>(row)) + "|\n";
    }
    return result;
}

CapturedScreen::operator ScreenView() const {
    ScreenView view;
    for (int row = 1; row <= screenRows && row <= static_cast<int>(rows.size()); ++row) {
        for (int column = 1;
             column <= screenColumns && column <= static_cast<int>(rows[row - 1].size());
             ++column) {
            const CapturedCell& cell = at(row, column);
            view.at(row, column) = viewCell(cell.text, cell.foreground, cell.background, cell.bold,
                                            cell.blink, cell.reverse);
        }
    }
    return view;
}

CapturedScreen parseCapture(const std::string& captured, int rows, int columns) {
    // libvterm reads the colours and character sets, as it reads the game's own output. Each
    // line of the capture is a row: lines are joined as a terminal would move to the next row,
    // with room to the right so that a line longer than the pane is cut, not wrapped.
    std::string lines;
    std::size_t start = 0;
    for (int row = 0; row < rows && start < captured.size(); ++row) {
        std::size_t end = captured.find('\n', start);
        lines += (row > 0 ? "\r\n" : "") + captured.substr(start, end - start);
        start = end == std::string::npos ? captured.size() : end + 1;
    }
    Vterm terminal(rows, columns * 2);
    // tmux marks line-drawing cells with shift out, as its terminfo's smacs does after enacs
    // ("ESC ( B ESC ) 0") has put the line-drawing set in G1.
    terminal.feed("\x1b(B\x1b)0" + lines);
    CapturedScreen screen;
    screen.rows.assign(rows, std::vector<CapturedCell>(columns));
    for (int row = 1; row <= rows; ++row) {
        for (int column = 1; column <= columns; ++column) {
            const VtCell& cell = terminal.screen().at(row, column);
            screen.rows[row - 1][column - 1] = {utf8Of(cell.glyph), cell.foreground,
                                                cell.background,    cell.bold,
                                                cell.blink,         cell.reverse};
        }
    }
    return screen;
}

TmuxSession::TmuxSession(const Launch& launch) : rows_(launch.rows), columns_(launch.columns) {
    static std::atomic<int> sessions{0};
    std::string tag = std::to_string(getpid()) + "-" + std::to_string(sessions++);
    socket_ = "pocket-e2e-" + tag;
    directory_ = (std::filesystem::temp_directory_path() / ("pocket-e2e-" + tag)).string();
    std::filesystem::remove_all(directory_);
    std::filesystem::create_directories(directory_);

    std::string command;
    for (const auto& setting : launch.environment) {
        command += shellWord(setting) + " ";
    }
    command += shellWord(launch.program);
    for (const auto& argument : launch.arguments) {
        command += " " + shellWord(argument);
    }
    std::string dir = shellWord(directory_);
    std::ofstream script(directory_ + "/run.sh");
    script << "cd " << dir << "\n"
           << "ulimit -c 0\n"
           << "printf 'shell before the program\\n'\n"
           << (launch.ignoreHangup ? "trap '' HUP\n" : "") << "sh -c 'echo $$ > " << dir
           << "/pid.tmp; mv " << dir << "/pid.tmp " << dir
           << "/pid; exec \"$@\"' program env -u LC_CTYPE -u LC_MESSAGES"
           << " TERM=" << shellWord(launch.term) << " LANG=" << shellWord(launch.locale)
           << " LC_ALL=" << shellWord(launch.locale) << " ASAN_OPTIONS=detect_leaks=0 " << command
           << " " << launch.redirection << "\n"
           << "status=$?\n"
           << "stty -a > " << dir << "/stty 2>&1\n"
           << "echo $status > " << dir << "/status.tmp; mv " << dir << "/status.tmp " << dir
           << "/status\n"
           << "printf 'shell after the program\\n'\n"
           << "exec sleep 600\n";
    script.close();
    tmux({"-f", "/dev/null", "new-session", "-d", "-s", sessionName, "-x", std::to_string(columns_),
          "-y", std::to_string(rows_), "sh " + directory_ + "/run.sh"});
}

TmuxSession::~TmuxSession() {
    tmux({"kill-server"});
    // A shell that ignores the hangup may still be writing the status as the server goes: the
    // removal is tried again until nothing is left, and a destructor never throws.
    std::error_code error;
    for (int attempt = 0; attempt < 50 && std::filesystem::exists(directory_, error); ++attempt) {
        if (std::filesystem::remove_all(directory_, error) == static_cast<std::uintmax_t>(-1)) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
        }
    }
}

std::string TmuxSession::tmux(const std::vector<std::string>& arguments) {
    std::vector<std::string> command{"tmux", "-L", socket_};
    command.insert(command.end(), arguments.begin(), arguments.end());
    // The server's socket lives in the session's directory and goes with it.
    return runCommand(command,
                      {"TMUX", "LC_ALL=C.UTF-8", "LANG=C.UTF-8", "TMUX_TMPDIR=" + directory_})
        .output;
}

void TmuxSession::sendKeys(const std::vector<std::string>& keys) {
    std::vector<std::string> arguments{"send-keys", "-t", sessionName};
    arguments.insert(arguments.end(), keys.begin(), keys.end());
    tmux(arguments);
}

void TmuxSession::sendText(const std::string& text) {
    tmux({"send-keys", "-t", sessionName, "-l", text});
}

void TmuxSession::sendBytes(const std::string& bytes) {
    std::vector<std::string> arguments{"send-keys", "-t", sessionName, "-H"};
    std::string hex = hexOf(bytes);
    for (std::size_t i = 0; i < hex.size(); i += 2) {
        arguments.push_back(hex.substr(i, 2));
    }
    tmux(arguments);
}

void TmuxSession::paste(const std::string& text) {
    const std::string file = directory_ + "/paste";
    std::ofstream(file, std::ios::binary) << text;
    tmux({"load-buffer", "-b", "paste", file});
    tmux({"paste-buffer", "-d", "-b", "paste", "-t", sessionName});
}

CapturedScreen TmuxSession::capture() {
    std::string captured = tmux({"capture-pane", "-p", "-e", "-N", "-t", sessionName});
    return parseCapture(captured, rows_, columns_);
}

Driver TmuxSession::driver() {
    Driver driver;
    driver.sendKeys = [this](const std::vector<std::string>& keys) { sendKeys(keys); };
    driver.sendText = [this](const std::string& text) { sendText(text); };
    driver.screen = [this] {
        // The cells and the cursor from one call of tmux, so that they go together.
        std::string captured =
            tmux({"capture-pane", "-p", "-e", "-N", "-t", sessionName, ";", "display-message", "-p",
                  "-t", sessionName, "#{cursor_y} #{cursor_x} #{cursor_flag}"});
        ScreenView view = parseCapture(captured, rows_, columns_);
        std::size_t last = captured.rfind('\n', captured.size() >= 2 ? captured.size() - 2 : 0);
        std::istringstream fields(last == std::string::npos ? captured : captured.substr(last + 1));
        int visible = 0;
        if (fields >> view.cursor.row >> view.cursor.column >> visible) {
            ++view.cursor.row;
            ++view.cursor.column;
            view.cursor.visible = visible != 0;
        }
        return view;
    };
    return driver;
}

bool TmuxSession::waitFor(const std::function<bool(const CapturedScreen&)>& condition,
                          std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        if (condition(capture())) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollStep);
    }
}

bool TmuxSession::waitForText(int row, int column, const std::string& text,
                              std::chrono::milliseconds bound) {
    return waitFor(
        [&](const CapturedScreen& screen) {
            int length = cellCount(text);
            if (row > static_cast<int>(screen.rows.size()) ||
                column - 1 + length > static_cast<int>(screen.rows[row - 1].size())) {
                return false;
            }
            return screen.text(row, column, length) == text;
        },
        bound);
}

CursorPlace TmuxSession::cursor() {
    std::istringstream fields(tmux(
        {"display-message", "-p", "-t", sessionName, "#{cursor_y} #{cursor_x} #{cursor_flag}"}));
    CursorPlace place;
    int visible = 0;
    if (fields >> place.row >> place.column >> visible) {
        ++place.row;
        ++place.column;
        place.visible = visible != 0;
    }
    return place;
}

bool TmuxSession::waitForCursor(int row, int column, std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        CursorPlace place = cursor();
        if (place.visible && place.row == row && place.column == column) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollStep);
    }
}

void TmuxSession::resize(int rows, int columns) {
    rows_ = rows;
    columns_ = columns;
    tmux({"resize-window", "-t", sessionName, "-x", std::to_string(columns), "-y",
          std::to_string(rows)});
}

std::string TmuxSession::paneFormat(const std::string& format) {
    std::string value = tmux({"display-message", "-p", "-t", sessionName, format});
    while (!value.empty() && value.back() == '\n') {
        value.pop_back();
    }
    return value;
}

void TmuxSession::recordOutput(const std::string& name) {
    const std::string file = shellWord(directory_ + "/" + name);
    tmux({"pipe-pane", "-o", "-t", sessionName, "cat >> " + file + "; : > " + file + ".done"});
}

std::string TmuxSession::recordedOutput(const std::string& name) {
    tmux({"pipe-pane", "-t", sessionName});  // closes the pipe: cat drains it and ends
    auto deadline = std::chrono::steady_clock::now() + exitWait;
    while (!std::filesystem::exists(directory_ + "/" + name + ".done") &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(pollStep);
    }
    return readFile(name);
}

int TmuxSession::pid() {
    auto deadline = std::chrono::steady_clock::now() + exitWait;
    while (pid_ == 0 && std::chrono::steady_clock::now() < deadline) {
        std::string text = readFile("pid");
        if (!text.empty()) {
            pid_ = std::stoi(text);
        } else {
            std::this_thread::sleep_for(pollStep);
        }
    }
    return pid_;
}

void TmuxSession::signal(int signalNumber) {
    if (int process = pid(); process > 0) {
        kill(process, signalNumber);
    }
}

void TmuxSession::closeTerminal() {
    tmux({"kill-server"});
}

bool TmuxSession::waitForProcessEnd(std::chrono::milliseconds bound) {
    int process = pid();
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        // A zombie has ended too: its parent may be gone and nobody reaps it at once.
        std::ifstream stat("/proc/" + std::to_string(process) + "/stat");
        std::string pidText, name, state;
        bool running = static_cast<bool>(stat >> pidText >> name >> state) && state != "Z";
        if (!running) {
            return true;
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        std::this_thread::sleep_for(pollStep);
    }
}

std::optional<int> TmuxSession::waitForExit(std::chrono::milliseconds bound) {
    auto deadline = std::chrono::steady_clock::now() + bound;
    while (true) {
        std::string text = readFile("status");
        if (!text.empty()) {
            return std::stoi(text);
        }
        if (std::chrono::steady_clock::now() > deadline) {
            return std::nullopt;
        }
        std::this_thread::sleep_for(pollStep);
    }
}

std::string TmuxSession::modesAfterExit() {
    return readFile("stty");
}

std::string TmuxSession::readFile(const std::string& name) const {
    std::ifstream file(directory_ + "/" + name);
    std::stringstream content;
    content << file.rdbuf();
    return content.str();
}

CommandResult runCommand(const std::vector<std::string>& command,
                         const std::vector<std::string>& environment, const std::string& input) {
    CommandResult result;
    std::array<int, 2> output{}, errors{}, feed{};
    if (pipe(output.data()) != 0 || pipe(errors.data()) != 0 || pipe(feed.data()) != 0) {
        return result;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    if (input.empty()) {
        posix_spawn_file_actions_addopen(&actions, 0, "/dev/null", O_RDONLY, 0);
    } else {
        posix_spawn_file_actions_adddup2(&actions, feed[0], 0);
    }
    posix_spawn_file_actions_adddup2(&actions, output[1], 1);
    posix_spawn_file_actions_adddup2(&actions, errors[1], 2);
    for (int end : {output[0], output[1], errors[0], errors[1], feed[0], feed[1]}) {
        posix_spawn_file_actions_addclose(&actions, end);
    }
    std::vector<std::string> arguments = command;
    std::vector<std::string> settings = environmentWith(environment);
    auto argv = pointersTo(arguments);
    auto envp = pointersTo(settings);
    pid_t child = 0;
    int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), envp.data());
    posix_spawn_file_actions_destroy(&actions);
    close(output[1]);
    close(errors[1]);
    close(feed[0]);
    if (!input.empty()) {
        [[maybe_unused]] ssize_t written = write(feed[1], input.data(), input.size());
    }
    close(feed[1]);
    std::array<pollfd, 2> ends{{{output[0], POLLIN, 0}, {errors[0], POLLIN, 0}}};
    int open = 2;
    while (open > 0 && poll(ends.data(), ends.size(), -1) > 0) {
        for (std::size_t i = 0; i < ends.size(); ++i) {
            if (ends[i].fd < 0 || ends[i].revents == 0) {
                continue;
            }
            std::array<char, 4096> bytes{};
            ssize_t count = read(ends[i].fd, bytes.data(), bytes.size());
            if (count <= 0) {
                close(ends[i].fd);
                ends[i].fd = -1;
                --open;
            } else {
                (i == 0 ? result.output : result.errors).append(bytes.data(), count);
            }
        }
    }
    if (spawned != 0) {
        return result;
    }
    int status = 0;
    waitpid(child, &status, 0);
    result.status = WIFEXITED(status) ? WEXITSTATUS(status) : 128 + WTERMSIG(status);
    return result;
}

}  // namespace harness
