// SPDX-License-Identifier: GPL-3.0-or-later
// How the game reaches the player in a terminal: the screen drawn in place, or plain lines.
#pragma once

// The 80x25 screen drawn in place, or, for screen readers and braille displays, the narrator's
// words for each update as plain lines, in any size and with no escape sequence at all.
enum class Presentation { Screen, Lines };
