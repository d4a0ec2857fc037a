// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal: our own writer draws the screen and our own decoder reads the keys.
#pragma once

#include <memory>
#include <string>

#include "console/platform.h"

// Why the terminal could not be opened, as one line for standard error.
struct TerminalUnavailable {
    std::string message;
};

struct TerminalState;

// How the game reaches the player: the 80x25 screen drawn in place, or, for screen readers and
// braille displays, the narrator's words for each update as plain lines, in any size and with
// no escape sequence at all.
enum class Presentation { Screen, Lines };

// Opens the terminal of standard input and output for the whole run; restores it when
// destroyed, and from the handlers of every fatal signal. A key is waited for without a
// timeout: the wait ends only for a key, or for what is due on the screen meanwhile.
class TerminalPlatform : public Platform {
  public:
    explicit TerminalPlatform(
        Presentation presentation = Presentation::Screen);  // throws
                                                            // TerminalUnavailable
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    void present(const Screen& screen, const CursorView& cursor) override;
    bool narrates() const override;
    void narrate(const Narration& narration) override;
    KeyPress readKey() override;
    void bell() override;
    LocalTime now() override;
    bool keyWaiting() override;

  private:
    std::unique_ptr<TerminalState> state_;
};
