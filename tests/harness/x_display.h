// SPDX-License-Identifier: GPL-3.0-or-later
// A display of its own on Xvfb, the programs started on it, and keys typed into their windows.
#pragma once

#include <sys/types.h>

#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace harness {

// A program started on its own, its output dropped; ended (TERM, then KILL) if still running
// when this goes.
class Child {
  public:
    // `handOver` is a descriptor the child gets as descriptor 3, or -1 for none.
    Child(const std::vector<std::string>& command, const std::vector<std::string>& environment,
          int handOver = -1);
    ~Child();
    Child(const Child&) = delete;
    Child& operator=(const Child&) = delete;

    bool started() const { return pid_ > 0; }
    // The exit status (128 + n for signal n) once it ended within `patience`.
    std::optional<int> waitForExit(std::chrono::milliseconds patience);

  private:
    pid_t pid_ = -1;
    std::optional<int> status_;
};

// Xvfb on the first free display, which it names through -displayfd: never a fixed number,
// since others run Xvfb on the same machine.
class XDisplay {
  public:
    XDisplay();
    bool ready() const { return !name_.empty(); }
    const std::string& name() const { return name_; }  // ":3"
    // The environment's changes for a program on this display: DISPLAY set, and TMUX and STY
    // removed, so that what runs there does not take itself for a multiplexer's pane.
    std::vector<std::string> environment() const;
    // Types a key (xdotool's name, such as "Escape") into the display's newest visible window.
    bool typeKey(const std::string& key) const;

  private:
    std::unique_ptr<Child> server_;
    std::string name_;
};

}  // namespace harness
