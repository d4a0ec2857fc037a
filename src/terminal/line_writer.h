// SPDX-License-Identifier: GPL-3.0-or-later
// The line mode's writer: each settled update's words as plain lines, for screen readers and
// braille displays; no escape sequence, no box glyph, no line wider than the terminal.
#pragma once

#include <string>

#include "console/narrator.h"

// What the writer remembers between updates: the last line written is left open, so that what
// the player types there follows it, as at a prompt.
struct LineWriterState {
    bool ascii = false;  // the locale shows no UTF-8: each other glyph as its ASCII stand-in
    bool open = false;
    int openRow = 0;  // the screen row whose text the open line shows
    int column = 0;   // glyphs on the open line
};

// The bytes that show one update: each part on lines of its own, wrapped at word boundaries
// to `width`; a part that only grew or shrank at the end of the open line is echoed there, as
// typed, Backspace taking characters back.
std::string linesOf(LineWriterState& state, const Narration& narration, int width);

// What leaves the terminal on a line of its own when the game ends.
std::string closingBytes(const LineWriterState& state);

// Text of several lines, each wrapped at word boundaries to `width`, as the line mode prints
// what follows the game (the lesson's results) once the terminal is given back.
std::string wrappedText(const std::string& text, int width);
