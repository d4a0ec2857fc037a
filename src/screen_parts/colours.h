// SPDX-License-Identifier: GPL-3.0-or-later
// The colours of every screen, named by what they are for; the background is always black.
#pragma once

#include "console/console.h"

struct TextColour {
    int foreground;  // 0 to 15; 16 to 31 blink
    int background = 0;
};

namespace colour {

// The console's own light grey: blanks that clear, typed names, plain instructions.
inline constexpr TextColour plain{7};
// Black on black: keys waited for at a question leave nothing visible.
inline constexpr TextColour hidden{0};

inline constexpr TextColour title{3};
inline constexpr TextColour byline{6};
inline constexpr TextColour date{2};

// The Esc hint and the messages that turn an answer down.
inline constexpr TextColour warning{4};
// Setup questions and name prompts.
inline constexpr TextColour question{12};

// The board frame, the message box, the dice labels and the legend's names.
inline constexpr TextColour board{12};
inline constexpr TextColour status{14};
inline constexpr TextColour token{15};
inline constexpr TextColour diceValue{15};
inline constexpr TextColour rollPrompt{15};

// Headings and fixed words inside the message box.
inline constexpr TextColour heading{15};
inline constexpr TextColour playerName{12};
inline constexpr TextColour placeName{13};
inline constexpr TextColour problem{11};
// What the player types or picks: the answer field, its dollar sign, lottery picks.
inline constexpr TextColour entry{12};
inline constexpr TextColour verdict{12};
// Blinking magenta, for a lottery prize and the winner.
inline constexpr TextColour celebration{21};

}  // namespace colour

inline void setColour(Console& console, TextColour colour) {
    console.setColour(colour.foreground, colour.background);
}
