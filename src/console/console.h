// SPDX-License-Identifier: GPL-3.0-or-later
// The console: the screen model, its print rules, keys, clock and random source.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "console/control_codes.h"
#include "console/key_wait.h"
#include "console/keys.h"
#include "console/narrator.h"
#include "console/platform.h"
#include "console/random.h"
#include "console/screen.h"

// Rows 1 to 24 scroll on a line end from the bottom; row 25 never does.
inline constexpr int scrollingRows = 24;
// The line editor takes no more characters than this.
inline constexpr std::size_t longestLine = 255;

// Thrown by exitToSystem and caught in main, so the terminal is restored on the way out.
// On the page only the entry point is built with exceptions: between a throw of this and
// main no destructor runs, so nothing in those frames may own what matters (a file, the
// terminal, a record the next game reads); what they allocated is simply left behind.
struct ProgramExit {
    int status = 0;
};

class Console {
  public:
    explicit Console(Platform& platform);

    void clearScreen();
    void moveCursor(int row, int column);
    void setColour(int foreground, int background);
    void printText(std::string_view text);
    void printLine(std::string_view text);
    void printNumber(float value, bool endLine);
    void printUsing(std::string_view picture, double value, bool endLine);
    void printSpaces(int count);

    // Presents the screen if it changed and no key waits already, then returns the oldest
    // waiting key or "".
    KeyPress pollKey();
    // Names the kind of key the coming waits take, and the longest text they take, until named
    // again. It changes nothing on the screen; the platform learns it before the next read.
    void expectKey(KeyWait kind, std::size_t longestText = 0) {
        keyWait_ = kind;
        longestText_ = longestText;
    }
    // Whether a whole key has arrived already: what is drawn now would not be seen before it.
    bool keyWaiting() { return platform_.keyWaiting(); }
    // Hands the platform the lesson's results as they stand now.
    void shareResults(std::string_view csv, std::string_view table) {
        platform_.shareResults(csv, table);
    }
    // How the narrator hears the screen; the game names what only it knows (its squares).
    void narrateWith(const NarrationRules& rules) { narrationRules_ = rules; }
    // The printable keys that wait already, as one run from the oldest: a caller that takes
    // them in one go must do to each what a key polled does. Empty when the platform gives
    // none; then pollKey as ever.
    std::string_view typedAhead();
    // Takes the first `count` keys of that run.
    void takeTyped(std::size_t count) { platform_.takeTyped(count); }
    // Polls until a key arrives.
    KeyPress waitForKey();
    // The line editor; ends on Enter and returns the text without it.
    std::string readLine();

    std::string dateText();
    double steadySeconds() { return platform_.steadySeconds(); }
    float secondsSinceMidnight();
    void reseedFromClock();
    float randomFraction();
    [[noreturn]] void exitToSystem();
    void bell();

    // Inspection, for the backend and the tests.
    const Screen& screen() const { return screen_; }
    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }  // 81 while a wrap is pending
    int foreground() const { return foreground_; }
    int background() const { return background_; }
    RandomSource& random() { return random_; }

  private:
    void writeCharacter(unsigned char code);
    void writeGlyph(unsigned char code);
    void writeGlyphs(std::string_view glyphs);
    void writeAll(std::string_view text);
    void lineEnd();
    void scrollUp();
    Cell currentCell(unsigned char code) const;
    CursorView cursorView() const;
    // Whether the screen or the cursor changed since the platform last showed them.
    bool updateOwed() const;
    // Tells the platform what the coming keys are for, if that changed since it last heard.
    void tellWait();
    void presentIfChanged();
    void narrateIfChanged();
    void noteGlyph(unsigned char shown, unsigned char code, std::size_t cell);

    Platform& platform_;
    Screen screen_{};
    int row_ = 1;
    int column_ = 1;
    int foreground_ = 7;
    int background_ = 0;
    CursorShape cursorShape_ = CursorShape::Hidden;
    bool changed_ = true;
    // What the narrator last spoke, and when each cell last changed since, in writes.
    // What the narrator last spoke, and what was written since; kept only for a platform that
    // speaks the words, so that the others pay nothing for it.
    struct Listener {
        Screen spoken{};
        bool unspoken = true;
        WriteOrder written{};
    };
    std::unique_ptr<Listener> listener_;
    NarrationRules narrationRules_{};
    CursorView presented_{};
    KeyWait keyWait_ = KeyWait::unnamed;
    std::size_t longestText_ = 0;
    KeyWait toldWait_ = KeyWait::unnamed;  // what the platform last heard
    std::size_t toldLongest_ = 0;
    int scrolls_ = 0;  // lets the line editor follow its text when the screen scrolls
    RandomSource random_{};
};

// The codes that act when printed instead of showing their glyph: the bell, Tab, the line
// ends, home, clear and the cursor moves.
inline bool actsWhenPrinted(unsigned char code) {
    return controlActionOf(code).has_value();
}

// Blanks a row the way every screen of the game does: 78 blanks from column 1, then an empty
// print without a line end, in the current colours. Columns 79 and 80 keep their content.
void clearRow(Console& console, int row);
