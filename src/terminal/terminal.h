// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal: our own writer draws the screen and our own decoder reads the keys.
#pragma once

#include <memory>

#include "console/platform.h"
#include "terminal/terminal_unavailable.h"

struct TerminalState;

// Opens the terminal of standard input and output for the whole run; restores it when
// destroyed, and from the handlers of every fatal signal. A key is waited for without a
// timeout: the wait ends only for a key, or for what is due on the screen meanwhile.
class TerminalPlatform : public Platform {
  public:
    TerminalPlatform();  // throws TerminalUnavailable
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    void present(const Screen& screen, const CursorView& cursor) override;
    KeyPress readKey() override;
    void bell() override;
    LocalTime now() override;
    bool keyWaiting() override;

  private:
    std::unique_ptr<TerminalState> state_;
};
