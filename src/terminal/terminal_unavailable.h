// SPDX-License-Identifier: GPL-3.0-or-later
// Why the terminal could not be opened, thrown by the backend's parts and caught in main.
#pragma once

#include <string>

// As one line for standard error.
struct TerminalUnavailable {
    std::string message;
};
