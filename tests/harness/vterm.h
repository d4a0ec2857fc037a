// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal emulator that reads back what the game writes: libvterm, written by other hands
// than our screen writer, so a misreading of a sequence cannot hide in both.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "harness/vt_screen.h"

class Vterm {
  public:
    explicit Vterm(int rows = 25, int columns = 80);
    ~Vterm();
    Vterm(Vterm&&) noexcept;
    Vterm& operator=(Vterm&&) noexcept;

    // Bytes as read from a pty master; sequences may be split anywhere.
    void feed(std::string_view bytes);
    // The screen as the bytes so far left it.
    const VtScreen& screen() const;

    int bells() const;
    // Sequences libvterm does not know; a measurement or a check with any is suspect.
    int unknownSequences() const;
    const std::vector<std::string>& unknownSamples() const;

    struct State;

  private:
    std::unique_ptr<State> state_;
};
