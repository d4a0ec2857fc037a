// SPDX-License-Identifier: GPL-3.0-or-later
// The narrator: what a listener needs to hear of each settled update, from the screen last
// spoken and the screen now.
#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "console/screen.h"

// What the console wrote since the screen was last spoken: when each cell was last written, as
// a count of writes, and which cells showed another glyph meanwhile. The lines of an update
// are heard in the order they were written, so that a cause comes before what it leads to and
// a question after what led to it; a screen drawn afresh is read as a page, top to bottom; a
// line covered and drawn again, as a prompt after a roll, is heard again.
struct WriteOrder {
    std::array<std::uint64_t, screenRows * screenColumns> cells{};
    std::array<bool, screenRows * screenColumns> covered{};
    std::uint64_t writes = 0;
    std::uint64_t spokenAt = 0;
};

// A glyph written at the cell (0-based), covering another glyph there or not.
void noteWrite(WriteOrder& order, std::size_t cell, bool otherGlyph);
// The rows from `first` to `last` (1-based) moved up one, the last written blank.
void noteScroll(WriteOrder& order, int first, int last);
// Every cell written blank.
void noteClear(WriteOrder& order);
// The screen as it is has been spoken.
void noteSpoken(WriteOrder& order);

// A line that only grew or shrank at its end, as a field does while a player types: how many
// characters it lost there, then what it gained.
struct LineEdit {
    std::size_t erased = 0;
    std::string added;  // UTF-8
    bool operator==(const LineEdit&) const = default;
};

// One piece of an update, where it stands on the screen (1-based).
struct SpokenPart {
    int row = 1;
    int column = 1;
    std::string text;  // UTF-8; empty only for an edit that took the whole text back
    std::optional<LineEdit> edit;
    bool operator==(const SpokenPart&) const = default;
};

struct Narration {
    std::vector<SpokenPart> parts;  // in the order they are heard
};

struct NarrationRules {
    // A box one line high and this wide inside holds only tokens, which are not said (0: none).
    int silentBoxWidth = 0;
};

// What changed from `spoken` to `now`, as it is heard: a changed box from its first changed
// line, pieces of rows outside boxes each on its own, amounts as "$5.86", the board's squares
// silent.
Narration narrate(const Screen& spoken, const Screen& now, const WriteOrder& order,
                  const NarrationRules& rules);

// The words alone, one text a part, for a listener.
std::vector<std::string> wordsOf(const Narration& narration);
