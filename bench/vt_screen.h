// A small xterm emulator for the measurements: enough to follow what curses writes to a pty.
#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

// Colour values: -1 is the terminal's default, 0 to 255 the indexed palette.
struct VtCell {
    char32_t glyph = U' ';
    int foreground = -1;
    int background = -1;
    bool bold = false;
    bool blink = false;
    bool reverse = false;
    bool underline = false;
    bool operator==(const VtCell&) const = default;
};

// True when a viewer could tell the two cells apart: a blank shows no foreground.
bool looksDifferent(const VtCell& a, const VtCell& b);

class VtScreen {
  public:
    VtScreen(int rows = 25, int columns = 80);

    // Bytes as read from the pty master; sequences may be split anywhere.
    void feed(std::string_view bytes);
    // Sets one cell directly, for screens built to compare with.
    void put(int row, int column, const VtCell& cell) { this->cell(row, column) = cell; }

    int rows() const { return rows_; }
    int columns() const { return columns_; }
    // Rows and columns are 1-based, as in the game.
    const VtCell& at(int row, int column) const;
    // The glyphs of `length` cells from (row, column), as UTF-8.
    std::string textAt(int row, int column, int length) const;
    std::string rowText(int row) const;
    // The whole screen as UTF-8, one line a row, for failure messages.
    std::string picture() const;

    int cursorRow() const { return row_; }
    int cursorColumn() const { return column_; }
    bool cursorVisible() const { return cursorVisible_; }
    bool alternateScreen() const { return alternate_; }
    int bells() const { return bells_; }
    // Sequences this emulator does not know; a measurement with any is suspect.
    int unknownSequences() const { return unknown_; }
    const std::vector<std::string>& unknownSamples() const { return unknownSamples_; }

  private:
    enum class State { Ground, Escape, EscapeIntermediate, Csi, String, StringEscape };

    VtCell& cell(int row, int column);
    VtCell blank() const;
    void groundByte(unsigned char byte);
    void control(unsigned char byte);
    void print(char32_t glyph);
    void escapeFinal(unsigned char final);
    void csiFinal(unsigned char final);
    void sgr();
    void setMode(bool on);
    void lineFeed();
    void reverseIndex();
    void scrollUp(int top, int bottom, int count);
    void scrollDown(int top, int bottom, int count);
    void eraseCells(int row, int from, int to);
    void clearAll();
    void reset();
    int param(std::size_t index, int fallback) const;
    void noteUnknown(std::string text);

    int rows_;
    int columns_;
    std::vector<VtCell> primary_;
    std::vector<VtCell> alternateCells_;
    bool alternate_ = false;

    int row_ = 1;
    int column_ = 1;
    bool wrapPending_ = false;
    bool autowrap_ = true;
    bool cursorVisible_ = true;
    int top_ = 1;
    int bottom_ = 0;  // set to rows_ by reset
    VtCell pen_{};
    std::array<bool, 2> lineDrawing_{};  // G0 and G1 hold the DEC line-drawing set
    int shift_ = 0;                      // 0 while SI is in force, 1 after SO
    char32_t lastGlyph_ = U' ';

    struct Saved {
        int row = 1;
        int column = 1;
        VtCell pen{};
        std::array<bool, 2> lineDrawing{};
        int shift = 0;
    } saved_;

    State state_ = State::Ground;
    std::string sequence_;  // the bytes of the escape sequence being read
    std::vector<int> params_;
    char privateMarker_ = 0;
    char intermediate_ = 0;
    char32_t utf8_ = 0;
    int utf8Left_ = 0;

    int bells_ = 0;
    int unknown_ = 0;
    std::vector<std::string> unknownSamples_;
};

// What changed between two screens, cell by cell: the lower bound of any terminal output
// that turns one into the other is the bytes of the glyphs that must be drawn.
struct ScreenChange {
    int cells = 0;
    int glyphBytes = 0;
};
ScreenChange changeBetween(const VtScreen& before, const VtScreen& after);

// The UTF-8 form of one character.
std::string utf8Of(char32_t glyph);
