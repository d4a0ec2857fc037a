// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/page_session.h"

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <stdexcept>

namespace web {

namespace {

// The UTF-8 glyphs of a row, one a cell.
std::vector<std::string> glyphsOf(const std::string& row) {
    std::vector<std::string> glyphs;
    for (std::size_t at = 0; at < row.size();) {
        auto lead = static_cast<unsigned char>(row[at]);
        std::size_t length = lead < 0x80 ? 1 : lead < 0xe0 ? 2 : lead < 0xf0 ? 3 : 4;
        glyphs.push_back(row.substr(at, length));
        at += length;
    }
    return glyphs;
}

}  // namespace

PageSession::PageSession(std::optional<double> clockStart, bool withText) {
    int toBridge[2];
    int fromBridge[2];
    if (pipe(toBridge) != 0 || pipe(fromBridge) != 0) {
        throw std::runtime_error("no pipe for the bridge");
    }
    std::string clock = clockStart ? std::to_string(static_cast<long long>(*clockStart)) : "";
    pid_ = fork();
    if (pid_ == 0) {
        dup2(toBridge[0], 0);
        dup2(fromBridge[1], 1);
        close(toBridge[1]);
        close(fromBridge[0]);
        std::vector<const char*> arguments{"node", POCKET_WEB_BRIDGE, POCKET_PAGE};
        if (!clock.empty() || !withText) {
            arguments.push_back(clock.c_str());
        }
        if (!withText) {
            arguments.push_back("no-text");
        }
        arguments.push_back(nullptr);
        execvp("node", const_cast<char* const*>(arguments.data()));
        _exit(127);
    }
    close(toBridge[0]);
    close(fromBridge[1]);
    in_ = fdopen(toBridge[1], "w");
    out_ = fdopen(fromBridge[0], "r");
}

PageSession::~PageSession() {
    if (in_) {
        std::fclose(in_);  // the bridge closes the browser when its input ends
    }
    if (out_) {
        std::fclose(out_);
    }
    if (pid_ > 0) {
        waitpid(pid_, nullptr, 0);
    }
}

std::vector<std::string> PageSession::command(const std::string& line) {
    std::fputs((line + "\n").c_str(), in_);
    std::fflush(in_);
    std::vector<std::string> answer;
    char* text = nullptr;
    std::size_t size = 0;
    ssize_t length = 0;
    while ((length = getline(&text, &size, out_)) > 0) {
        std::string got(text, static_cast<std::size_t>(length));
        if (!got.empty() && got.back() == '\n') {
            got.pop_back();
        }
        if (got == "end") {
            break;
        }
        answer.push_back(got);
    }
    std::free(text);
    if (answer.empty() || answer.front().rfind("error", 0) == 0) {
        throw std::runtime_error("the page bridge failed at \"" + line +
                                 "\": " + (answer.empty() ? "no answer" : answer.front()));
    }
    return answer;
}

namespace {

// A bridge command and its words, one space apart.
std::string commandLine(std::string line, const std::vector<std::string>& words) {
    for (const std::string& word : words) {
        line += " " + word;
    }
    return line;
}

}  // namespace

void PageSession::sendKeys(const std::vector<std::string>& keys) {
    command(commandLine("keys", keys));
}

void PageSession::sendText(const std::string& text) {
    command("text " + text);
}

void PageSession::click() {
    command("click");
}

void PageSession::script(const std::string& code) {
    command("script " + code);
}

PageLayout PageSession::resize(int width, int height) {
    std::string line =
        command("layout " + std::to_string(width) + " " + std::to_string(height)).front();
    PageLayout layout;
    std::sscanf(line.c_str(), "%lf %lf %lf %lf %d %d %lf %lf %lf", &layout.left, &layout.top,
                &layout.width, &layout.height, &layout.canvasWidth, &layout.canvasHeight,
                &layout.windowWidth, &layout.windowHeight, &layout.pixelRatio);
    return layout;
}

std::pair<int, int> PageSession::lineJoins() {
    std::pair<int, int> joins{0, 0};
    std::sscanf(command("joins").front().c_str(), "%d %d", &joins.first, &joins.second);
    return joins;
}

void PageSession::openFromServer() {
    command("serve");
}

void PageSession::openFile(const std::string& path) {
    command("file " + path);
}

void PageSession::openSite(const std::string& folder) {
    command("site " + folder);
}

void PageSession::stopSite() {
    command("offline");
}

void PageSession::reload() {
    command("reload");
}

std::vector<std::string> PageSession::installabilityErrors() {
    return listed("installability");
}

std::string PageSession::awaited(const std::string& expression) {
    return command("awaited " + expression).front();
}

std::vector<std::string> PageSession::requests() {
    return listed("requests");
}

std::vector<std::string> PageSession::listed(const std::string& line) {
    std::vector<std::string> answer = command(line);
    return {answer.begin() + 1, answer.end()};
}

PageScreen PageSession::read() {
    std::vector<std::string> lines = command("screen");
    constexpr std::size_t expected = 2 * harness::screenRows + 2;
    if (lines.size() != expected) {
        throw std::runtime_error("the page's screen came in " + std::to_string(lines.size()) +
                                 " lines");
    }
    PageScreen screen;
    for (int row = 1; row <= harness::screenRows; ++row) {
        std::vector<std::string> glyphs = glyphsOf(lines.at(row - 1));
        const std::string& colours = lines.at(harness::screenRows + row - 1);
        for (int column = 1; column <= harness::screenColumns; ++column) {
            harness::ViewCell& cell = screen.view.at(row, column);
            cell.text = glyphs.at(column - 1);
            int packed = std::stoi(colours.substr(2 * (column - 1), 2), nullptr, 16);
            cell.foreground = packed & 15;
            cell.background = (packed >> 4) & 7;
            cell.blink = (packed & 128) != 0;
        }
    }
    char shape[16] = {};
    int visible = 0;
    std::sscanf(lines.at(2 * harness::screenRows).c_str(), "%d %d %d %15s", &screen.view.cursor.row,
                &screen.view.cursor.column, &visible, shape);
    screen.view.cursor.visible = visible != 0;
    screen.cursorShape = shape;
    // "ended fault blink bells text": three flags of 0 or 1, a count, then the text.
    int flags[3] = {};
    int textAt = 0;
    std::sscanf(lines.back().c_str(), "%d %d %d %d %n", &flags[0], &flags[1], &flags[2],
                &screen.status.bells, &textAt);
    screen.status.ended = flags[0] != 0;
    screen.status.fault = flags[1] != 0;
    screen.status.blinkTimer = flags[2] != 0;
    screen.status.text = lines.back().substr(static_cast<std::size_t>(textAt));
    return screen;
}

CanvasUse PageSession::canvasUse() {
    CanvasUse use;
    std::sscanf(command("canvas").front().c_str(), "%d %d", &use.calls, &use.text);
    return use;
}

BlinkFrame PageSession::nextBlinkFrame() {
    BlinkFrame frame;
    std::sscanf(command("blink").front().c_str(), "%d %d", &frame.calls, &frame.blinkingCells);
    return frame;
}

std::string PageSession::pixels() {
    return command("pixels").front();
}

std::string PageSession::value(const std::string& expression) {
    return command("value " + expression).front();
}

harness::Driver PageSession::driver() {
    return harness::Driver{[this](const std::vector<std::string>& keys) { sendKeys(keys); },
                           [this](const std::string& text) { sendText(text); },
                           [this] { return read().view; }};
}

void PageSession::touch(int width, int height, double pixelRatio) {
    command("touch " + std::to_string(width) + " " + std::to_string(height) + " " +
            std::to_string(pixelRatio));
}

void PageSession::turn(int width, int height) {
    command("turn " + std::to_string(width) + " " + std::to_string(height));
}

void PageSession::tap(const std::vector<std::string>& keys) {
    command(commandLine("tap", keys));
}

void PageSession::tapGrid() {
    command("tapgrid");
}

void PageSession::clickKeys(const std::vector<std::string>& keys) {
    command(commandLine("mouse", keys));
}

void PageSession::insertText(const std::string& text) {
    command("insert " + text);
}

void PageSession::composeText(const std::string& text) {
    command("compose " + text);
}

void PageSession::composeWithoutTouch(const std::string& text) {
    command("composehere " + text);
}

void PageSession::touchText(const std::string& text) {
    command("touchtext " + text);
}

namespace {

Box boxOf(const std::string& text) {
    Box box;
    std::sscanf(text.c_str(), "%lf %lf %lf %lf", &box.left, &box.top, &box.width, &box.height);
    return box;
}

}  // namespace

TouchPanel PageSession::panel() {
    TouchPanel panel;
    for (const std::string& line : command("panel")) {
        std::size_t space = line.find(' ');
        std::string what = line.substr(0, space);
        std::string rest = line.substr(space + 1);
        if (what == "window") {
            std::sscanf(rest.c_str(), "%lf %lf", &panel.windowWidth, &panel.windowHeight);
        } else if (what == "grid") {
            panel.grid = boxOf(rest);
        } else if (what == "button") {
            // "key left top width height|name|label"
            std::size_t keyEnd = rest.find(' ');
            std::size_t nameAt = rest.find('|');
            std::size_t labelAt = rest.find('|', nameAt + 1);
            panel.buttons.push_back(
                {rest.substr(0, keyEnd), boxOf(rest.substr(keyEnd + 1, nameAt - keyEnd - 1)),
                 rest.substr(nameAt + 1, labelAt - nameAt - 1), rest.substr(labelAt + 1)});
        }
    }
    return panel;
}

int PageSession::keyEvents() {
    return std::stoi(command("keyevents").front());
}

std::vector<std::string> PageSession::touchWaits() {
    return command("waits");
}

namespace {

// The panel's data-key for a key by its tmux name: the keyboard's own name, letters in the
// case an unshifted key gives.
std::string panelKey(const std::string& name) {
    if (name == "BSpace") {
        return "Backspace";
    }
    if (name.size() == 1 && name[0] >= 'A' && name[0] <= 'Z') {
        return std::string(1, static_cast<char>(name[0] - 'A' + 'a'));
    }
    return name;
}

}  // namespace

harness::Driver PageSession::touchDriver() {
    return harness::Driver{[this](const std::vector<std::string>& keys) {
                               for (const std::string& key : keys) {
                                   // The exit key asks first; its question's key ends.
                                   tap(key == "Escape" ? std::vector<std::string>{key, key}
                                                       : std::vector<std::string>{panelKey(key)});
                               }
                           },
                           [this](const std::string& text) { touchText(text); },
                           [this] { return read().view; }};
}

}  // namespace web
