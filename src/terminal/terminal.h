// SPDX-License-Identifier: GPL-3.0-or-later
// The real terminal: our own writer draws the screen and our own decoder reads the keys.
#pragma once

#include <memory>
#include <string_view>

#include "console/platform.h"
#include "terminal/presentation.h"
#include "terminal/terminal_unavailable.h"

struct TerminalState;

// Whether the locale's character set is UTF-8; the terminal sets the locale's character set
// when it opens.
bool localeIsUtf8();

// The columns of the terminal on standard output, or 0 where it tells none.
int outputColumns();

// Opens the terminal of standard input and output for the whole run; restores it when
// destroyed, and from the handlers of every fatal signal. A key is waited for without a
// timeout: the wait ends only for a key, or for what is due on the screen meanwhile.
class TerminalPlatform : public Platform {
  public:
    // Throws TerminalUnavailable.
    explicit TerminalPlatform(Presentation presentation = Presentation::Screen);
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    void present(const Screen& screen, const CursorView& cursor) override;
    bool narrates() const override;
    void narrate(const Narration& narration) override;
    KeyPress readKey() override;
    void bell() override;
    LocalTime now() override;
    double steadySeconds() override;
    void expectKey(KeyWait kind, std::size_t longestText) override;
    bool keyWaiting() override;
    std::string_view typedAhead() override;
    void takeTyped(std::size_t count) override;
    // Kept for the signals that end the game, when the results go to a file.
    void shareResults(std::string_view csv, std::string_view table) override;

  private:
    std::unique_ptr<TerminalState> state_;
};
