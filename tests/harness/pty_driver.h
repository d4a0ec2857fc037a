// SPDX-License-Identifier: GPL-3.0-or-later
// The player bot's driver for the real binary in a pseudo-terminal of our own, read through
// libvterm. Every key is one step of the measurements: the update it caused, bytes, bound and
// write calls, with whatever the game still writes while the bot looks.
#pragma once

#include <optional>
#include <string>

#include "harness/driver.h"
#include "harness/key_steps.h"
#include "harness/pty_session.h"
#include "harness/screen_view.h"
#include "harness/vt_screen.h"

namespace harness {

// The view of an emulated 80x25 screen, colours in CGA numbers.
ScreenView viewOf(const VtScreen& screen);

// The bytes a terminal sends for a key by its tmux name, or for a single character.
std::string keyBytes(const std::string& name);

struct PtyRecorder {
    PtySession* session = nullptr;
    Tally* tally = nullptr;       // where finished steps go; none when null
    std::optional<KeyStep> open;  // the last key's step, while its update may still come
    VtScreen before;
    long long writesBefore = 0;
    KeyStep last;  // the last finished step
};

// Finishes the open step, if any: its change against the screen before it, into the tally.
void closeStep(PtyRecorder& recorder);

// A driver over the recorder's session; the recorder must outlive it.
Driver ptyDriver(PtyRecorder& recorder);

}  // namespace harness
