// SPDX-License-Identifier: GPL-3.0-or-later
// Reading the screen model and other output back in tests: text, colours, whole-screen
// pictures and text as it reads.
#pragma once

#include <string>

#include "console/screen.h"

// The code page 437 bytes of `length` cells from (row, column).
std::string textAt(const Screen& screen, int row, int column, int length);

// The whole row, 80 code page 437 bytes.
std::string rowText(const Screen& screen, int row);

// Code page 437 bytes as UTF-8, for readable fixtures and failure messages.
std::string toUtf8(const std::string& cp437);

// UTF-8 as code page 437 bytes, as a platform takes typed text: a character without a code
// page 437 form is dropped.
std::string fromUtf8(const std::string& utf8);

// Text as a reader takes it: every run of blanks and line ends as one blank, so that words a
// line break splits are found.
std::string flowedText(const std::string& text);

// All 25 rows as UTF-8, each ending in a newline, trailing blanks kept.
std::string screenPicture(const Screen& screen);

// True when every cell of the run has this foreground (0 to 15), blink flag and background.
bool runHasColour(const Screen& screen, int row, int column, int length, int foreground,
                  int background = 0, bool blink = false);
