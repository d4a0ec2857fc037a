// The real terminal: ncursesw opens it, our own writer draws the screen, our decoder reads keys.
#pragma once

#include <array>
#include <chrono>
#include <string>

#include "console/platform.h"
#include "terminal/cell_style.h"
#include "terminal/screen_writer.h"

// Why the terminal could not be opened, as one line for standard error.
struct TerminalUnavailable {
    std::string message;
};

// Everything the terminal parts share. Plain data; the parts are free functions over it.
struct TerminalState {
    TerminalAbilities abilities;
    bool unicode = false;                  // a UTF-8 locale
    std::array<bool, 256> unicodeGlyph{};  // drawn as its Unicode glyph, else as a fallback
    bool cursorShapes = false;             // the terminal can set the cursor's shape
    int rows = screenRows;
    int columns = screenColumns;
    bool tooSmall = false;

    Screen model{};  // the screen as the game last presented it
    CursorView cursor{};
    Screen shown{};  // what the terminal shows of the model
    bool redrawWhole = true;
    CursorShape shownShape = CursorShape::Hidden;

    TerminalCodes codes;
    std::array<Glyph, 256> glyphs;             // the bytes of each code's glyph
    std::array<bool, 256> lineDrawingGlyph{};  // written with the line-drawing set selected
    bool lastCellSafe = false;                 // writing the bottom right cell does not scroll
    std::string clear;
    std::string hideCursor;
    std::string showCursor;
    std::string cursorVeryVisible;
    TerminalView view;
    ScreenLooks shownLooks;  // what the terminal shows, cell by cell
    ScreenLooks wantedLooks;
    bool restyle = false;  // every cell's look must be worked out again
    enum class Visibility {
        Unknown,
        Hidden,
        Normal,
        VeryVisible
    } cursorVisibility = Visibility::Unknown;

    bool softBlinkVisible = true;
    std::chrono::steady_clock::time_point nextBlinkToggle{};

    std::string input;  // bytes read but not yet decoded
    int escapeDelay = 25;
};

// Opens the terminal on standard input and output for the whole run; restores it when
// destroyed, and from the handlers of every fatal signal.
class TerminalPlatform : public Platform {
  public:
    TerminalPlatform();  // throws TerminalUnavailable
    ~TerminalPlatform() override;
    TerminalPlatform(const TerminalPlatform&) = delete;
    TerminalPlatform& operator=(const TerminalPlatform&) = delete;

    void present(const Screen& screen, const CursorView& cursor) override;
    KeyPress readKey() override;
    void bell() override;
    LocalTime now() override;

  private:
    TerminalState state_;
};
