// Runs a program in a private tmux server, sends it keys and reads its screen with colours.
#include "e2e/tmux_driver.h"

#include <fcntl.h>
#include <poll.h>
#include <signal.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <array>
#include <atomic>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>

extern char** environ;

namespace e2e {

namespace {

constexpr auto pollStep = 25ms;
const std::string sessionName = "e2e";

// The settings of the environment with `changes` applied: NAME=value sets, a lone NAME removes.
std::vector<std::string> environmentWith(const std::vector<std::string>& changes) {
    std::vector<std::string> result;
    auto nameOf = [](const std::string& setting) { return setting.substr(0, setting.find('=')); };
    auto changed = [&](const std::string& name) {
        for (const auto& change : changes) {
            if (nameOf(change) == name) {
                return true;
            }
        }
        return false;
    };
    for (char** entry = environ; *entry != nullptr; ++entry) {
        if (!changed(nameOf(*entry))) {
            result.emplace_back(*entry);
        }
    }
    for (const auto& change : changes) {
        if (change.find('=') != std::string::npos) {
            result.push_back(change);
        }
    }
    return result;
}

std::vector<char*> pointersTo(std::vector<std::string>& texts) {
    std::vector<char*> pointers;
    for (auto& text : texts) {
        pointers.push_back(text.data());
    }
    pointers.push_back(nullptr);
    return pointers;
}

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

// Applies one SGR sequence ("1;38;5;9") to the cell style.
void applySgr(const std::string& parameters, CapturedCell& style) {
    std::vector<int> numbers;
    std::stringstream stream(parameters);
    std::string part;
    while (std::getline(stream, part, ';')) {
        numbers.push_back(part.empty() ? 0 : std::stoi(part));
    }
    if (numbers.empty()) {
        numbers.push_back(0);
    }
    for (std::size_t i = 0; i < numbers.size(); ++i) {
        int n = numbers[i];
        if (n == 0) {
            style = CapturedCell{};
        } else if (n == 1) {
            style.bold = true;
        } else if (n == 5) {
            style.blink = true;
        } else if (n == 7) {
            style.reverse = true;
        } else if (n == 22) {
            style.bold = false;
        } else if (n == 25) {
            style.blink = false;
        } else if (n == 27) {
            style.reverse = false;
        } else if (n >= 30 && n <= 37) {
            style.foreground = n - 30;
        } else if (n >= 90 && n <= 97) {
            style.foreground = n - 90 + 8;
        } else if (n >= 40 && n <= 47) {
            style.background = n - 40;
        } else if (n >= 100 && n <= 107) {
            style.background = n - 100 + 8;
        } else if (n == 39) {
            style.foreground = defaultColour;
        } else if (n == 49) {
            style.background = defaultColour;
        } else if ((n == 38 || n == 48) && i + 2 < numbers.size() && numbers[i + 1] == 5) {
            (n == 38 ? style.foreground : style.background) = numbers[i + 2];
            i += 2;
        }
    }
}

// What the VT100 line-drawing set shows for a letter, in UTF-8.
std::string lineDrawing(char letter) {
    static const std::string letters = "`afgjklmnqtuvwxyz{|}~";
    static const std::vector<std::string> glyphs{"◆", "▒", "°", "±", "┘", "┐", "┌",
                                                 "└", "┼", "─", "├", "┤", "┴", "┬",
                                                 "│", "≤", "≥", "π", "≠", "£", "·"};
    auto at = letters.find(letter);
    return at == std::string::npos ? std::string(1, letter) : glyphs[at];
}

std::size_t utf8Length(unsigned char lead) {
    return lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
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

CapturedScreen parseCapture(const std::string& captured, int rows, int columns) {
    CapturedScreen screen;
    screen.rows.assign(rows, std::vector<CapturedCell>(columns));
    CapturedCell style;
    bool lineSet = false;  // shift out, or ESC ( 0: letters are line drawing
    int row = 0;
    int column = 0;
    for (std::size_t i = 0; i < captured.size() && row < rows;) {
        unsigned char c = captured[i];
        if (c == '\n') {
            ++row;
            column = 0;
            ++i;
        } else if (c == 0x1b && i + 1 < captured.size() && captured[i + 1] == '[') {
            std::size_t end = i + 2;
            while (end < captured.size() && !(captured[end] >= 0x40 && captured[end] <= 0x7e)) {
                ++end;
            }
            if (end < captured.size() && captured[end] == 'm') {
                applySgr(captured.substr(i + 2, end - i - 2), style);
            }
            i = end + 1;
        } else if (c == 0x1b && i + 2 < captured.size() && captured[i + 1] == '(') {
            lineSet = captured[i + 2] == '0';
            i += 3;
        } else if (c == 0x1b) {
            i += 2;
        } else if (c == 0x0e || c == 0x0f) {
            lineSet = c == 0x0e;
            ++i;
        } else if (c < 0x20) {
            ++i;
        } else {
            std::size_t length = utf8Length(c);
            if (column < columns) {
                CapturedCell cell = style;
                cell.text = lineSet && length == 1 ? lineDrawing(static_cast<char>(c))
                                                   : captured.substr(i, length);
                screen.rows[row][column] = cell;
            }
            ++column;
            i += length;
        }
    }
    return screen;
}

Launch game(std::vector<std::string> arguments) {
    Launch launch;
    launch.program = POCKETCHANGER_BINARY;
    launch.arguments = std::move(arguments);
    return launch;
}

Launch probe() {
    Launch launch;
    launch.program = POCKET_PROBE_BINARY;
    return launch;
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
    std::filesystem::remove_all(directory_);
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
            int length = 0;
            for (std::size_t i = 0; i < text.size(); i += utf8Length(text[i])) {
                ++length;
            }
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
    tmux({"pipe-pane", "-o", "-t", sessionName, "cat >> " + shellWord(directory_ + "/" + name)});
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

}  // namespace e2e
