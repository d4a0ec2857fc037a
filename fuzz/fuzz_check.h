// SPDX-License-Identifier: GPL-3.0-or-later
// What every fuzz target does when a property fails: say which, then stop as a crash would.
#pragma once

#include <cstdio>
#include <cstdlib>
#include <string>

inline void require(bool holds, const std::string& what) {
    if (!holds) {
        std::fprintf(stderr, "property failed: %s\n", what.c_str());
        std::abort();
    }
}
