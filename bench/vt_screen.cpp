// A small xterm emulator for the measurements: enough to follow what curses writes to a pty.
#include "bench/vt_screen.h"

#include <algorithm>

namespace {

constexpr unsigned char escapeByte = 0x1b;
constexpr std::size_t unknownSampleLimit = 8;

// The DEC line-drawing set, for the characters 0x5f to 0x7e.
constexpr char32_t lineDrawing[] = {
    U'\u00a0', U'\u25c6', U'\u2592', U'\u2409', U'\u240c', U'\u240d', U'\u240a', U'\u00b0',
    U'\u00b1', U'\u2424', U'\u240b', U'\u2518', U'\u2510', U'\u250c', U'\u2514', U'\u253c',
    U'\u23ba', U'\u23bb', U'\u2500', U'\u23bc', U'\u23bd', U'\u251c', U'\u2524', U'\u2534',
    U'\u252c', U'\u2502', U'\u2264', U'\u2265', U'\u03c0', U'\u2260', U'\u00a3', U'\u00b7',
};

// The line-drawing set maps 0x5f to a no-break space, so both kinds of space count as empty.
bool isBlank(char32_t glyph) {
    return glyph == U' ' || glyph == U'\u00a0';
}

}  // namespace

// Compares what a viewer would see rather than the stored fields. Reverse and underline are
// checked first because they show even on an empty cell. Between two empty cells only the fill
// colour matters, so a space and a no-break space with different bold flags or text colours are
// equal.
bool looksDifferent(const VtCell& a, const VtCell& b) {
    if (a.reverse != b.reverse || a.underline != b.underline) {
        return true;
    }
    if (isBlank(a.glyph) && isBlank(b.glyph)) {
        // Reversed, the foreground is what fills the cell.
        return a.reverse ? a.foreground != b.foreground : a.background != b.background;
    }
    return a.glyph != b.glyph || a.foreground != b.foreground || a.background != b.background ||
           a.bold != b.bold || a.blink != b.blink;
}

// Encodes by range into one to four bytes, six bits to each continuation byte. U+2500 takes the
// three-byte branch: 0xe0 | 2, 0x80 | 0x14 and 0x80 | 0, giving e2 94 80.
std::string utf8Of(char32_t glyph) {
    std::string out;
    auto c = static_cast<std::uint32_t>(glyph);
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xc0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xe0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    } else {
        out += static_cast<char>(0xf0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3f));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3f));
        out += static_cast<char>(0x80 | (c & 0x3f));
    }
    return out;
}

// Measures how much of the screen visibly changed and how many UTF-8 bytes the new glyphs alone
// take, leaving out cursor moves and attributes. The loop bounds come from the later screen and
// at() does not check its arguments, so the earlier screen must be at least as large.
ScreenChange changeBetween(const VtScreen& before, const VtScreen& after) {
    ScreenChange change;
    for (int row = 1; row <= after.rows(); ++row) {
        for (int column = 1; column <= after.columns(); ++column) {
            const VtCell& now = after.at(row, column);
            if (looksDifferent(before.at(row, column), now)) {
                ++change.cells;
                change.glyphBytes += static_cast<int>(utf8Of(now.glyph).size());
            }
        }
    }
    return change;
}

// Both buffers get their full size here and keep it; reset() only refills them.
VtScreen::VtScreen(int rows, int columns)
    : rows_(rows),
      columns_(columns),
      primary_(static_cast<std::size_t>(rows * columns)),
      alternateCells_(static_cast<std::size_t>(rows * columns)) {
    reset();
}

// Rows and columns count from 1 and cells are stored row by row: on 80 columns, row 2, column 3 is
// index 82. There is no range check, so callers must stay within the screen. The buffer read is
// the one being shown, alternate or primary.
const VtCell& VtScreen::at(int row, int column) const {
    const auto& cells = alternate_ ? alternateCells_ : primary_;
    return cells[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

VtCell& VtScreen::cell(int row, int column) {
    auto& cells = alternate_ ? alternateCells_ : primary_;
    return cells[static_cast<std::size_t>((row - 1) * columns_ + (column - 1))];
}

// The length counts cells, not bytes, and the text stops at the right edge instead of running on
// into the next row.
std::string VtScreen::textAt(int row, int column, int length) const {
    std::string text;
    for (int c = column; c < column + length && c <= columns_; ++c) {
        text += utf8Of(at(row, c).glyph);
    }
    return text;
}

std::string VtScreen::rowText(int row) const {
    return textAt(row, 1, columns_);
}

std::string VtScreen::picture() const {
    std::string text;
    for (int row = 1; row <= rows_; ++row) {
        text += rowText(row) + "\n";
    }
    return text;
}

// Erased cells keep the current background, as xterm's background colour erase does.
VtCell VtScreen::blank() const {
    // Only the two colours come from the pen; underline, reverse and the other attributes must not
    // spread into erased cells.
    VtCell cell;
    cell.foreground = pen_.foreground;
    cell.background = pen_.background;
    return cell;
}

// Serves both the constructor and ESC c. It clears both buffers with default cells, not with
// blank(), and leaves the saved cursor, the bell count and the record of unknown sequences as they
// were.
void VtScreen::reset() {
    pen_ = VtCell{};
    top_ = 1;
    bottom_ = rows_;
    row_ = 1;
    column_ = 1;
    wrapPending_ = false;
    autowrap_ = true;
    cursorVisible_ = true;
    lineDrawing_ = {};
    shift_ = 0;
    std::fill(primary_.begin(), primary_.end(), VtCell{});
    std::fill(alternateCells_.begin(), alternateCells_.end(), VtCell{});
    alternate_ = false;
}

// The count goes on rising after the sample list is full, so the total stays exact while the
// memory used stays bounded.
void VtScreen::noteUnknown(std::string text) {
    ++unknown_;
    if (unknownSamples_.size() < unknownSampleLimit) {
        unknownSamples_.push_back(std::move(text));
    }
}

// Runs each byte through a state machine. Ground bytes become glyphs or controls, an escape byte
// starts collecting a sequence, and its final byte goes to escapeFinal() or csiFinal(). The state,
// the parameters and a half-read UTF-8 character are members, so a sequence cut in two by separate
// reads of the pty continues in the next call.
void VtScreen::feed(std::string_view bytes) {
    for (char c : bytes) {
        auto byte = static_cast<unsigned char>(c);
        switch (state_) {
            case State::Ground:
                groundByte(byte);
                break;
            case State::Escape:
                // Every byte of the sequence is kept so that noteUnknown() can record it whole;
                // control() starts the text afresh at the escape byte.
                sequence_ += static_cast<char>(byte);
                if (byte == '[') {
                    state_ = State::Csi;
                    params_.clear();
                    privateMarker_ = 0;
                    intermediate_ = 0;
                } else if (byte == ']' || byte == 'P' || byte == '_' || byte == '^') {
                    state_ = State::String;
                } else if (byte >= 0x20 && byte <= 0x2f) {
                    intermediate_ = static_cast<char>(byte);
                    state_ = State::EscapeIntermediate;
                } else {
                    state_ = State::Ground;
                    escapeFinal(byte);
                }
                break;
            case State::EscapeIntermediate:
                sequence_ += static_cast<char>(byte);
                state_ = State::Ground;
                // The opening parenthesis sets slot 0 and the closing one slot 1, and shift_ picks
                // the slot in use. A final byte other than '0' turns line drawing off for that
                // slot.
                if (intermediate_ == '(' || intermediate_ == ')') {
                    lineDrawing_[intermediate_ == '(' ? 0 : 1] = byte == '0';
                } else if (intermediate_ != '#') {
                    noteUnknown(sequence_);
                }
                break;
            case State::Csi:
                sequence_ += static_cast<char>(byte);
                if (byte >= '0' && byte <= '9') {
                    // Parameters are created on demand, so an empty list still means that none was
                    // given. J, K and sgr() depend on that difference.
                    if (params_.empty()) {
                        params_.push_back(0);
                    }
                    // The cap keeps a long run of digits from overflowing: 99999 * 10 + 9 still
                    // fits an int.
                    params_.back() = std::min(params_.back() * 10 + (byte - '0'), 99999);
                } else if (byte == ';' || byte == ':') {
                    // A leading separator stands for an omitted first parameter, so ";5" becomes 0
                    // and 5, and param() later turns the 0 into the default. Colons separate just
                    // as semicolons do, which lets 38:5:196 reach sgr() in the same form as
                    // 38;5;196.
                    if (params_.empty()) {
                        params_.push_back(0);
                    }
                    params_.push_back(0);
                } else if (byte >= '<' && byte <= '?') {
                    privateMarker_ = static_cast<char>(byte);
                } else if (byte >= 0x20 && byte <= 0x2f) {
                    intermediate_ = static_cast<char>(byte);
                } else if (byte >= 0x40 && byte <= 0x7e) {
                    state_ = State::Ground;
                    csiFinal(byte);
                } else {
                    state_ = State::Ground;
                    noteUnknown(sequence_);
                }
                break;
            case State::String:
                // Titles, colour settings and device controls change no cell.
                if (byte == 0x07) {
                    state_ = State::Ground;
                } else if (byte == escapeByte) {
                    state_ = State::StringEscape;
                }
                break;
            case State::StringEscape:
                // Only a backslash after the escape byte ends the string; with another byte the
                // string goes on and that byte is dropped.
                state_ = byte == '\\' ? State::Ground : State::String;
                break;
        }
    }
}

// Decodes UTF-8 one byte at a time. The lead byte sets how many continuation bytes are due and
// each of them adds six bits: e2 94 80 goes from 0x02 through 0x94 to 0x2500, which is printed
// when utf8Left_ reaches zero.
void VtScreen::groundByte(unsigned char byte) {
    if (utf8Left_ > 0) {
        if ((byte & 0xc0) == 0x80) {
            utf8_ = (utf8_ << 6) | (byte & 0x3f);
            if (--utf8Left_ == 0) {
                print(utf8_);
            }
            return;
        }
        // A broken sequence shows as the replacement character, as xterm does.
        utf8Left_ = 0;
        // There is no return after this, because the byte that broke the sequence still has its
        // own meaning: e2 followed by 'A' shows the replacement character and then A.
        print(U'\ufffd');
    }
    if (byte < 0x20 || byte == 0x7f) {
        control(byte);
    } else if (byte < 0x80) {
        char32_t glyph = byte;
        // Only the slot chosen by shift_ counts. With line drawing on, 'q' (0x71) takes entry 18
        // of the table, the horizontal line U+2500.
        if (lineDrawing_[static_cast<std::size_t>(shift_)] && byte >= 0x5f && byte <= 0x7e) {
            glyph = lineDrawing[byte - 0x5f];
        }
        print(glyph);
    } else if ((byte & 0xe0) == 0xc0) {
        utf8_ = byte & 0x1f;
        utf8Left_ = 1;
    } else if ((byte & 0xf0) == 0xe0) {
        utf8_ = byte & 0x0f;
        utf8Left_ = 2;
    } else if ((byte & 0xf8) == 0xf0) {
        utf8_ = byte & 0x07;
        utf8Left_ = 3;
    } else {
        // Reached by a continuation byte with no lead byte before it and by bytes from 0xf8 up.
        print(U'\ufffd');
    }
}

void VtScreen::control(unsigned char byte) {
    switch (byte) {
        case 0x07:
            ++bells_;
            break;
        case 0x08:
            // Backspace only moves the cursor; it stops at the first column and erases nothing.
            column_ = std::max(1, column_ - 1);
            wrapPending_ = false;
            break;
        case 0x09:
            // Tab stops are fixed at every eighth column: 1 to 8 go to 9, and 9 goes to 17. Near
            // the edge the cursor stays on the last column, so 80 of 80 remains 80 rather than 81.
            column_ = std::min(columns_, (column_ - 1) / 8 * 8 + 9);
            wrapPending_ = false;
            break;
        case 0x0a:
        case 0x0b:
        case 0x0c:
            // The column is kept; only a carriage return goes back to column 1.
            lineFeed();
            break;
        case 0x0d:
            column_ = 1;
            wrapPending_ = false;
            break;
        case 0x0e:
            shift_ = 1;
            break;
        case 0x0f:
            shift_ = 0;
            break;
        case escapeByte:
            state_ = State::Escape;
            sequence_ = "\x1b";
            break;
        default:
            break;  // the other control codes move nothing on xterm
    }
}

// Writes one glyph with the pen's attributes. Wrapping is delayed: on 80 columns the 80th glyph
// leaves the cursor in column 80 with wrapPending_ set, and only the 81st moves to the next row. A
// full last line therefore does not scroll the screen by itself.
void VtScreen::print(char32_t glyph) {
    if (wrapPending_ && autowrap_) {
        column_ = 1;
        lineFeed();
    }
    // With autowrap off the cursor stays in the last column, and each further glyph overwrites the
    // one there.
    wrapPending_ = false;
    VtCell& target = cell(row_, column_);
    // The whole pen is copied first and the glyph set afterwards, since the copy also overwrites
    // the glyph.
    target = pen_;
    target.glyph = glyph;
    lastGlyph_ = glyph;
    if (column_ == columns_) {
        wrapPending_ = true;
    } else {
        ++column_;
    }
}

// Scrolls only when the cursor is exactly on the bottom row of the scroll region. Below the region
// it moves down to the last row of the screen and stops there without scrolling.
void VtScreen::lineFeed() {
    wrapPending_ = false;
    if (row_ == bottom_) {
        scrollUp(top_, bottom_, 1);
    } else if (row_ < rows_) {
        ++row_;
    }
}

// The mirror of lineFeed(): it scrolls down on the region's top row, and above the region it stops
// at row 1.
void VtScreen::reverseIndex() {
    wrapPending_ = false;
    if (row_ == top_) {
        scrollDown(top_, bottom_, 1);
    } else if (row_ > 1) {
        --row_;
    }
}

// Rows are copied from the top down so that each source row is read before it is overwritten. The
// count is limited to the region's height, at which point every row becomes blank. The cursor does
// not move.
void VtScreen::scrollUp(int top, int bottom, int count) {
    count = std::min(count, bottom - top + 1);
    for (int row = top; row <= bottom; ++row) {
        for (int column = 1; column <= columns_; ++column) {
            cell(row, column) = row + count <= bottom ? cell(row + count, column) : blank();
        }
    }
}

void VtScreen::scrollDown(int top, int bottom, int count) {
    count = std::min(count, bottom - top + 1);
    // Goes from the bottom up, the opposite of scrollUp(), because the source rows lie above their
    // targets.
    for (int row = bottom; row >= top; --row) {
        for (int column = 1; column <= columns_; ++column) {
            cell(row, column) = row - count >= top ? cell(row - count, column) : blank();
        }
    }
}

// Columns are limited to the screen, so callers may pass an end beyond the right edge, and nothing
// happens if the range is empty. The row is not checked.
void VtScreen::eraseCells(int row, int from, int to) {
    for (int column = std::max(1, from); column <= std::min(columns_, to); ++column) {
        cell(row, column) = blank();
    }
}

void VtScreen::clearAll() {
    for (int row = 1; row <= rows_; ++row) {
        eraseCells(row, 1, columns_);
    }
}

// An omitted parameter and an explicit 0 both give the fallback, so a cursor move by 0 moves by 1.
// Where 0 has a meaning of its own, as in J and K, the code reads params_ directly.
int VtScreen::param(std::size_t index, int fallback) const {
    if (index >= params_.size() || params_[index] == 0) {
        return fallback;
    }
    return params_[index];
}

void VtScreen::escapeFinal(unsigned char final) {
    switch (final) {
        case '7':
            // There is a single saved slot, shared with CSI s and with mode 1049; the latest save
            // replaces the earlier one.
            saved_ = Saved{row_, column_, pen_, lineDrawing_, shift_};
            break;
        case '8':
            row_ = saved_.row;
            column_ = saved_.column;
            pen_ = saved_.pen;
            lineDrawing_ = saved_.lineDrawing;
            shift_ = saved_.shift;
            wrapPending_ = false;
            break;
        case 'D':
            lineFeed();
            break;
        case 'E':
            column_ = 1;
            lineFeed();
            break;
        case 'M':
            reverseIndex();
            break;
        case 'c':
            reset();
            break;
        case '=':
        case '>':
        case '\\':
            break;  // keypad modes and a stray string end change no cell
        default:
            noteUnknown(sequence_);
    }
}

// Sequences with a private marker or an intermediate byte are dealt with first, since the same
// final letter means something else there: 'h' after '?' sets a private mode, while a plain 'h' is
// ignored.
void VtScreen::csiFinal(unsigned char final) {
    if (privateMarker_ == '?' && (final == 'h' || final == 'l')) {
        setMode(final == 'h');
        return;
    }
    if (privateMarker_ != 0 ||
        (intermediate_ != 0 && intermediate_ != ' ' && intermediate_ != '!')) {
        if (privateMarker_ != '>') {  // xterm's own reports and key modes
            noteUnknown(sequence_);
        }
        return;
    }
    if (intermediate_ == ' ' && final == 'q') {
        return;  // cursor shape
    }
    if (intermediate_ == '!' && final == 'p') {
        // The soft reset restores the pen, the scroll region and the modes, but unlike reset()
        // leaves the cells, the cursor position and the choice of buffer alone.
        pen_ = VtCell{};
        top_ = 1;
        bottom_ = rows_;
        autowrap_ = true;
        cursorVisible_ = true;
        lineDrawing_ = {};
        shift_ = 0;
        return;
    }
    // Moves are limited to the whole screen, not to the scroll region, and never scroll: 10 up
    // from row 3 ends on row 1. Each move also cancels a pending wrap.
    auto moveTo = [&](int row, int column) {
        row_ = std::clamp(row, 1, rows_);
        column_ = std::clamp(column, 1, columns_);
        wrapPending_ = false;
    };
    int n = param(0, 1);
    switch (final) {
        case 'H':
        case 'f':
            moveTo(param(0, 1), param(1, 1));
            break;
        case 'A':
            moveTo(row_ - n, column_);
            break;
        case 'B':
        case 'e':
            moveTo(row_ + n, column_);
            break;
        case 'C':
        case 'a':
            moveTo(row_, column_ + n);
            break;
        case 'D':
            moveTo(row_, column_ - n);
            break;
        case 'E':
            moveTo(row_ + n, 1);
            break;
        case 'F':
            moveTo(row_ - n, 1);
            break;
        case 'G':
        case '`':
            moveTo(row_, n);
            break;
        case 'd':
            moveTo(n, column_);
            break;
        case 'J': {
            // Mode 0 erases from the cursor to the end, mode 1 from the start up to and including
            // the cursor, and other values erase everything. The cursor stays where it is.
            int mode = params_.empty() ? 0 : params_[0];
            if (mode == 0) {
                eraseCells(row_, column_, columns_);
                for (int row = row_ + 1; row <= rows_; ++row) {
                    eraseCells(row, 1, columns_);
                }
            } else if (mode == 1) {
                for (int row = 1; row < row_; ++row) {
                    eraseCells(row, 1, columns_);
                }
                eraseCells(row_, 1, column_);
            } else {
                clearAll();
            }
            break;
        }
        case 'K': {
            int mode = params_.empty() ? 0 : params_[0];
            if (mode == 0) {
                eraseCells(row_, column_, columns_);
            } else if (mode == 1) {
                eraseCells(row_, 1, column_);
            } else {
                eraseCells(row_, 1, columns_);
            }
            break;
        }
        case 'X':
            // Blanks n cells from the cursor without shifting the rest: from column 10 with n = 5,
            // columns 10 to 14.
            eraseCells(row_, column_, column_ + n - 1);
            break;
        case '@':
            // Works from the right edge leftwards so that cells are read before they are
            // overwritten. With 80 columns, the cursor on 5 and n = 2, column 80 takes 78, column
            // 7 takes 5, and 6 and 5 become blank.
            for (int column = columns_; column >= column_; --column) {
                cell(row_, column) = column - n >= column_ ? cell(row_, column - n) : blank();
            }
            break;
        case 'P':
            // Goes left to right because the cells move left; the last n columns become blank.
            for (int column = column_; column <= columns_; ++column) {
                cell(row_, column) = column + n <= columns_ ? cell(row_, column + n) : blank();
            }
            break;
        case 'L':
            // Inserting and deleting lines is a scroll of the part of the region from the cursor
            // row down, so the rows above the cursor and below the region stay put. Outside the
            // region nothing happens.
            if (row_ >= top_ && row_ <= bottom_) {
                scrollDown(row_, bottom_, n);
            }
            break;
        case 'M':
            if (row_ >= top_ && row_ <= bottom_) {
                scrollUp(row_, bottom_, n);
            }
            break;
        case 'S':
            scrollUp(top_, bottom_, n);
            break;
        case 'T':
            scrollDown(top_, bottom_, n);
            break;
        case 'b':
            for (int i = 0; i < n; ++i) {
                // Repeats go through print(), so they use the current pen and wrap and scroll like
                // ordinary text.
                print(lastGlyph_);
            }
            break;
        case 'r':
            top_ = std::clamp(param(0, 1), 1, rows_);
            // The bottom can't lie above the top: on 24 rows, 5;3 gives a region of row 5 alone.
            // Without parameters the region is the whole screen.
            bottom_ = std::clamp(param(1, rows_), top_, rows_);
            moveTo(1, 1);
            break;
        case 'm':
            sgr();
            break;
        case 's':
            saved_ = Saved{row_, column_, pen_, lineDrawing_, shift_};
            break;
        case 'u':
            // Takes back only the position; ESC 8 also restores the pen and the character sets.
            moveTo(saved_.row, saved_.column);
            break;
        case 't':
        case 'n':
        case 'c':
        case 'h':
        case 'l':
            break;  // window operations, reports and plain modes change no cell
        default:
            noteUnknown(sequence_);
    }
}

// Applies the codes from left to right to the pen, so later ones override earlier ones and cells
// already written keep their look.
void VtScreen::sgr() {
    // A sequence without parameters means the same as 0, a full reset of the pen.
    if (params_.empty()) {
        params_.push_back(0);
    }
    for (std::size_t i = 0; i < params_.size(); ++i) {
        int p = params_[i];
        // Reads the arguments after 38 or 48 and moves i past them, so that they are not taken for
        // codes of their own. 38;5;196 stores 196, and 38;2;255;0;0 stores 256 + 0xff0000. The
        // offset of 256 keeps direct colours apart from palette numbers.
        auto extended = [&](int& colour) {
            if (i + 2 < params_.size() && params_[i + 1] == 5) {
                colour = params_[i + 2];
                i += 2;
            } else if (i + 4 < params_.size() && params_[i + 1] == 2) {
                colour = 256 + (params_[i + 2] << 16 | params_[i + 3] << 8 | params_[i + 4]);
                i += 4;
            } else {
                noteUnknown(sequence_);
                // What follows can't be told apart from colour arguments, so the rest of the
                // sequence is dropped.
                i = params_.size();
            }
        };
        if (p == 0) {
            pen_ = VtCell{};
        } else if (p == 1) {
            pen_.bold = true;
        } else if (p == 4) {
            pen_.underline = true;
        } else if (p == 5) {
            pen_.blink = true;
        } else if (p == 7) {
            pen_.reverse = true;
        } else if (p == 22) {
            pen_.bold = false;
        } else if (p == 24) {
            pen_.underline = false;
        } else if (p == 25) {
            pen_.blink = false;
        } else if (p == 27) {
            pen_.reverse = false;
        } else if (p >= 30 && p <= 37) {
            pen_.foreground = p - 30;
        } else if (p == 38) {
            extended(pen_.foreground);
        } else if (p == 39) {
            pen_.foreground = -1;
        } else if (p >= 40 && p <= 47) {
            pen_.background = p - 40;
        } else if (p == 48) {
            extended(pen_.background);
        } else if (p == 49) {
            pen_.background = -1;
        } else if (p >= 90 && p <= 97) {
            // The bright colours follow the eight normal ones in the palette: 91 gives 9.
            pen_.foreground = p - 90 + 8;
        } else if (p >= 100 && p <= 107) {
            // Codes 2, 3, 8, 23 and 28 have no field in the pen and are accepted without effect,
            // so they don't count as unknown.
            pen_.background = p - 100 + 8;
        } else if (p != 2 && p != 3 && p != 8 && p != 23 && p != 28) {
            noteUnknown(sequence_);
        }
    }
}

void VtScreen::setMode(bool on) {
    // One sequence can set several modes, so ?7;25h turns on both autowrap and the cursor.
    for (int mode : params_) {
        switch (mode) {
            case 7:
                autowrap_ = on;
                break;
            case 25:
                cursorVisible_ = on;
                break;
            case 47:
            case 1047:
            case 1049:
                // Switching to the buffer already shown does nothing. Otherwise a second 1049h
                // would replace the saved cursor and clear the alternate screen again.
                if (on != alternate_) {
                    if (on && mode == 1049) {
                        saved_ = Saved{row_, column_, pen_, lineDrawing_, shift_};
                    }
                    // The switch must come before clearAll(), which erases the buffer being shown;
                    // the other way round the primary screen would be lost.
                    alternate_ = on;
                    if (on) {
                        clearAll();
                    } else if (mode == 1049) {
                        // Only 1049 brings back the position and pen. After 47 or 1047 the cursor
                        // stays where the alternate screen left it.
                        row_ = saved_.row;
                        column_ = saved_.column;
                        pen_ = saved_.pen;
                    }
                }
                break;
            default:
                break;  // cursor keys, mouse, bracketed paste and the like change no cell
        }
    }
}
