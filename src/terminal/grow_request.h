// SPDX-License-Identifier: GPL-3.0-or-later
// Asking a terminal window too small for the screen to grow: whether to ask, the request, and
// the request that gives the window back its size on the way out.
#pragma once

#include <chrono>
#include <string>
#include <string_view>

// What decides whether a request can do any good, read once at start.
struct GrowFacts {
    std::string_view cursorAddress;  // terminfo's cup
    std::string_view term;           // TERM
    bool insideTmux = false;
    bool insideScreen = false;
};

// A window that honours the request grows within a few frames; one that ignores it says
// nothing, so the game waits this long at most before it shows the size notice.
inline constexpr std::chrono::milliseconds growPatience{500};

// True where the request is understood or harmlessly ignored, and could make the window grow.
bool mayAskToGrow(const GrowFacts& facts);

// The window-size request (CSI 8 ; rows ; columns t) for at least the screen's size, keeping a
// side that is already longer.
std::string growRequest(int rows, int columns);

// A window the game made grow: the size it had, and the size it has since.
struct GrownWindow {
    int rowsBefore = 0;
    int columnsBefore = 0;
    int rowsAfter = 0;
    int columnsAfter = 0;
};

// The request that gives a grown window its own size back, for the way out; none where the
// window has another size now, as the user has made it since.
std::string shrinkBackRequest(const GrownWindow& grown, int rows, int columns);
