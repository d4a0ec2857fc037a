// SPDX-License-Identifier: GPL-3.0-or-later
// Reads the number at the start of a text, as typed by a player.
#include "console/numeric.h"

#include <limits>
#include <string>

#include "console/decimal.h"

namespace {

bool isSkipped(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}
bool isDigit(char c) {
    return c >= '0' && c <= '9';
}
char upper(char c) {
    return c >= 'a' && c <= 'z' ? static_cast<char>(c - 'a' + 'A') : c;
}

// Walks the text with blanks, tabs and line breaks skipped wherever they stand.
class Reader {
  public:
    explicit Reader(std::string_view text) : text_(text) {}
    char peek() {
        while (at_ < text_.size() && isSkipped(text_[at_])) {
            ++at_;
        }
        return at_ < text_.size() ? text_[at_] : '\0';
    }
    void next() { ++at_; }
    // The raw character, blanks included, for the & forms that a blank ends.
    char peekRaw() const { return at_ < text_.size() ? text_[at_] : '\0'; }

  private:
    std::string_view text_;
    std::size_t at_ = 0;
};

int digitValue(char c) {
    c = upper(c);
    if (isDigit(c)) {
        return c - '0';
    }
    return c >= 'A' && c <= 'F' ? c - 'A' + 10 : 99;
}

// &H hexadecimal, &O or a lone & octal; the & is already read.
double readWholeInBase(Reader& reader) {
    int base = 8;
    char kind = upper(reader.peekRaw());
    if (kind == 'H' || kind == 'O') {
        base = kind == 'H' ? 16 : 8;
        reader.next();
    }
    double value = 0;
    for (int digit = digitValue(reader.peekRaw()); digit < base;
         digit = digitValue(reader.peekRaw())) {
        value = value * base + digit;  // a very long number grows to infinity, never NaN
        reader.next();
    }
    // Up to FFFF the digits are a 16-bit word, whose top bit is the sign.
    if (value >= 32768 && value <= 65535) {
        value -= 65536;
    }
    return value;
}

// Caps an exponent far beyond the double range, so that its sum with the digit count stays
// an ordinary int.
constexpr long exponentCap = 100000;
// Past this power of ten any digits overflow to infinity, below its negative they give 0.
constexpr long beyondRange = 400;

double decimalValue(bool negative, const std::string& digits, long power) {
    std::size_t first = digits.find_first_not_of('0');
    if (first == std::string::npos) {
        return 0;
    }
    std::string significant = digits.substr(first);
    long top = power + static_cast<long>(significant.size());  // the value is below 10^top
    double magnitude = 0;
    if (top > beyondRange) {
        magnitude = std::numeric_limits<double>::infinity();
    } else if (top >= -beyondRange) {
        magnitude = nearestToDecimal(significant, static_cast<int>(power));
    }
    return negative ? -magnitude : magnitude;
}

}  // namespace

// A number beyond the double range reads as plus or minus infinity, and one too small for it
// as 0; the result is never NaN. A type character after the number ("%", "&", "!", "#", "@")
// cannot continue it, so it ends the number like any other character.
double numericValue(std::string_view text) {
    Reader reader(text);
    if (reader.peek() == '&') {
        reader.next();
        return readWholeInBase(reader);
    }
    bool negative = false;
    if (reader.peek() == '+' || reader.peek() == '-') {
        negative = reader.peek() == '-';
        reader.next();
    }
    std::string digits;
    long power = 0;
    bool point = false;
    for (char c = reader.peek(); isDigit(c) || (c == '.' && !point); c = reader.peek()) {
        if (c == '.') {
            point = true;
        } else {
            digits += c;
            if (point) {
                --power;
            }
        }
        reader.next();
    }
    if (digits.empty()) {
        return 0;
    }
    char mark = upper(reader.peek());
    if (mark == 'E' || mark == 'D') {
        reader.next();
        bool negativePower = false;
        if (reader.peek() == '+' || reader.peek() == '-') {
            negativePower = reader.peek() == '-';
            reader.next();
        }
        long exponent = 0;
        for (char c = reader.peek(); isDigit(c); c = reader.peek()) {
            if (exponent < exponentCap) {
                exponent = exponent * 10 + (c - '0');
            }
            reader.next();
        }
        power += negativePower ? -exponent : exponent;
    }
    return decimalValue(negative, digits, power);
}
