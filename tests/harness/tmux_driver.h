// SPDX-License-Identifier: GPL-3.0-or-later
// Runs a program in a private tmux server, sends it keys and reads its screen with colours.
#pragma once

#include <chrono>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "harness/driver.h"
#include "harness/screen_view.h"

namespace harness {

using namespace std::chrono_literals;

// Generous bounds for waits; a test never asserts how long anything took.
inline constexpr auto exitWait = 15s;

inline constexpr int defaultColour = -1;

// One cell of the captured pane.
struct CapturedCell {
    std::string text = " ";          // UTF-8
    int foreground = defaultColour;  // 0 to 255, or defaultColour
    int background = defaultColour;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
};

// The pane as `capture-pane -p -e` shows it, parsed into cells. Rows and columns are 1-based.
struct CapturedScreen {
    std::vector<std::vector<CapturedCell>> rows;

    const CapturedCell& at(int row, int column) const;
    // The UTF-8 text of `length` cells from (row, column).
    std::string text(int row, int column, int length) const;
    std::string rowText(int row) const;
    // Every row, for failure messages.
    std::string picture() const;
    // The 80x25 view the player bot and the screen checks read, the cursor left at rest.
    // Implicit, so that a capture serves wherever a view is read.
    operator ScreenView() const;
};

// Where the pane's cursor stands (1-based) and whether the program shows it.
struct CursorPlace {
    int row = 0;
    int column = 0;
    bool visible = false;
};

// Parses what `capture-pane -p -e` printed for a pane of this size.
CapturedScreen parseCapture(const std::string& captured, int rows, int columns);

struct Launch {
    std::string program;
    std::vector<std::string> arguments;
    std::string term = "tmux-256color";
    std::string locale = "C.UTF-8";
    int rows = 25;
    int columns = 80;
    std::vector<std::string> environment;  // extra NAME=value settings
    std::string redirection;               // shell redirections such as "</dev/null"
    bool ignoreHangup = false;             // the shell ignores SIGHUP, as nohup does
};

class TmuxSession {
  public:
    explicit TmuxSession(const Launch& launch);
    ~TmuxSession();
    TmuxSession(const TmuxSession&) = delete;
    TmuxSession& operator=(const TmuxSession&) = delete;

    // Keys by tmux's names ("Escape", "F1", "Up", "C-c") or plain text, each as one argument.
    void sendKeys(const std::vector<std::string>& keys);
    // Text sent as it is, byte for byte.
    void sendText(const std::string& text);
    // Raw bytes, sent as the terminal would.
    void sendBytes(const std::string& bytes);
    // Text pasted from a tmux buffer, all at once as a terminal's paste comes.
    void paste(const std::string& text);

    CapturedScreen capture();
    // Keys, text and the screen with its cursor, for the player bot.
    Driver driver();
    // Waits until the text shows at (row, column); false when it does not within the bound.
    bool waitForText(int row, int column, const std::string& text,
                     std::chrono::milliseconds bound = screenWait);
    bool waitFor(const std::function<bool(const CapturedScreen&)>& condition,
                 std::chrono::milliseconds bound = screenWait);

    CursorPlace cursor();
    // Waits until the cursor shows at (row, column); false when it does not within the bound.
    bool waitForCursor(int row, int column, std::chrono::milliseconds bound = screenWait);

    void resize(int rows, int columns);
    // A tmux format about the pane, such as "#{cursor_flag}" or "#{alternate_on}".
    std::string paneFormat(const std::string& format);
    // From now on, every byte the program writes is also appended to the file.
    void recordOutput(const std::string& name);
    // Ends that recording and gives what it holds once its writer has finished: what shows on
    // the screen may not have reached the file yet.
    std::string recordedOutput(const std::string& name);
    // The program's process id, once it has started.
    int pid();
    void signal(int signalNumber);
    // Closes every terminal of the server, as closing the window would.
    void closeTerminal();
    // True once the process is gone, within the bound.
    bool waitForProcessEnd(std::chrono::milliseconds bound = exitWait);

    // The exit status as the shell reports it (128 + n for signal n), once the program ended.
    std::optional<int> waitForExit(std::chrono::milliseconds bound = exitWait);
    // `stty -a` in the pane after the program ended.
    std::string modesAfterExit();
    // A file the program's shell wrote into the session's directory.
    std::string readFile(const std::string& name) const;
    const std::string& directory() const { return directory_; }

  private:
    std::string tmux(const std::vector<std::string>& arguments);

    std::string socket_;
    std::string directory_;
    int rows_;
    int columns_;
    int pid_ = 0;
};

// Runs a command without a terminal; returns its exit status and what it wrote.
struct CommandResult {
    int status = -1;  // the exit status, or 128 + n for signal n
    std::string output;
    std::string errors;
};
CommandResult runCommand(const std::vector<std::string>& command,
                         const std::vector<std::string>& environment = {},
                         const std::string& input = "");

}  // namespace harness
