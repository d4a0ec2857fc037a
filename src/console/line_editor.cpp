// SPDX-License-Identifier: GPL-3.0-or-later
// The console's line editor: one line of text typed at the cursor, ended by Enter.
#include <algorithm>
#include <array>
#include <vector>

#include "console/console.h"
#include "console/control_codes.h"

namespace {

constexpr auto tabStop = static_cast<std::size_t>(tabWidth);

enum class Edit {
    Type,
    Backspace,
    Delete,
    Left,
    Right,
    WordLeft,
    WordRight,
    Home,
    End,
    EraseToEnd,
    EraseAll,
    ToggleInsert,
    Tab,
    Enter,
    Break,
    Nothing,
    CtrlEnter,  // does nothing, but leaves insert mode like the moves
    Bell,
};

using E = Edit;
// What each control code does; codes 32 to 255 are all typed.
constexpr std::array<Edit, 32> controlEdits{
    E::Bell,          // 0
    E::Type,          // 1 Ctrl-A
    E::WordLeft,      // 2 Ctrl-B
    E::Break,         // 3 Ctrl-C
    E::Type,          // 4 Ctrl-D
    E::EraseToEnd,    // 5 Ctrl-E
    E::WordRight,     // 6 Ctrl-F
    E::Bell,          // 7 Ctrl-G
    E::Backspace,     // 8 Backspace
    E::Tab,           // 9 Tab
    E::CtrlEnter,     // 10 Ctrl-Enter
    E::Home,          // 11 Ctrl-K
    E::Bell,          // 12 Ctrl-L
    E::Enter,         // 13 Enter
    E::End,           // 14 Ctrl-N
    E::Type,          // 15 Ctrl-O
    E::Type,          // 16 Ctrl-P
    E::Type,          // 17 Ctrl-Q
    E::ToggleInsert,  // 18 Ctrl-R
    E::Type,          // 19 Ctrl-S
    E::Bell,          // 20 Ctrl-T
    E::EraseAll,      // 21 Ctrl-U
    E::Type,          // 22 Ctrl-V
    E::Type,          // 23 Ctrl-W
    E::Type,          // 24 Ctrl-X
    E::Type,          // 25 Ctrl-Y
    E::Type,          // 26 Ctrl-Z
    E::EraseAll,      // 27 Esc
    E::Right,         // 28 Ctrl-backslash
    E::Left,          // 29 Ctrl-]
    E::Bell,          // 30
    E::Bell,          // 31
};

struct ExtendedEdit {
    int scanCode;
    Edit edit;
};
constexpr std::array<ExtendedEdit, 9> extendedEdits{{
    {scan::left, E::Left},
    {scan::right, E::Right},
    {scan::ctrlLeft, E::WordLeft},
    {scan::ctrlRight, E::WordRight},
    {scan::home, E::Home},
    {scan::end, E::End},
    {scan::ctrlEnd, E::EraseToEnd},
    {scan::insert, E::ToggleInsert},
    {scan::del, E::Delete},
}};

bool isFunctionKey(int scanCode) {
    return (scanCode >= scan::f1 && scanCode <= scan::f10) || scanCode == scan::f11 ||
           scanCode == scan::f12;
}

Edit editOf(std::string_view key) {
    if (key.size() == 1) {
        auto code = static_cast<unsigned char>(key[0]);
        return code < controlEdits.size() ? controlEdits[code] : E::Type;
    }
    if (isExtended(key)) {
        int scanCode = static_cast<unsigned char>(key[1]);
        if (isFunctionKey(scanCode)) {
            return E::Nothing;
        }
        for (const ExtendedEdit& entry : extendedEdits) {
            if (entry.scanCode == scanCode) {
                return entry.edit;
            }
        }
    }
    return E::Bell;
}

bool endsInsertMode(Edit edit) {
    switch (edit) {
        case E::Left:
        case E::Right:
        case E::WordLeft:
        case E::WordRight:
        case E::Home:
        case E::End:
        case E::EraseToEnd:
        case E::EraseAll:
        case E::CtrlEnter:
            return true;
        default:
            return false;
    }
}

struct Line {
    std::string text;
    std::size_t place = 0;  // the cursor's place in the text, from 0
    bool insert = false;
};

// ASCII letters and digits: a locale's letters above 127 would mean other glyphs here.
bool isWordCharacter(char c) {
    return (c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z');
}

// Writes `count` copies of a character at the cursor, as typed in the current mode; false
// when the text would grow past its limit.
bool enter(Line& line, std::size_t count, char c) {
    std::size_t length = line.text.size();
    std::size_t grown = line.insert ? length + count : std::max(length, line.place + count);
    if (grown > longestLine) {
        return false;
    }
    if (line.insert) {
        line.text.insert(line.place, count, c);
    } else {
        line.text.replace(line.place, std::min(count, length - line.place), count, c);
    }
    line.place += count;
    return true;
}

// Applies one edit; false when the bell should sound instead.
bool apply(Line& line, Edit edit, char typed) {
    std::string& text = line.text;
    std::size_t& place = line.place;
    switch (edit) {
        case E::Type:
            return enter(line, 1, typed);
        case E::Tab:
            return enter(line, tabStop - place % tabStop, ' ');
        case E::Backspace:
            if (place > 0) {
                text.erase(--place, 1);
            } else if (!text.empty()) {
                text.erase(0, 1);
            }
            return true;
        case E::Delete:
            if (place < text.size()) {
                text.erase(place, 1);
            }
            return true;
        case E::Left:
            place -= place > 0 ? 1 : 0;
            return true;
        case E::Right:
            if (place == text.size()) {
                return enter(line, 1, ' ');
            }
            ++place;
            return true;
        case E::WordLeft:
            while (place > 0 && !isWordCharacter(text[place - 1])) {
                --place;
            }
            while (place > 0 && isWordCharacter(text[place - 1])) {
                --place;
            }
            return true;
        case E::WordRight:
            while (place < text.size() && isWordCharacter(text[place])) {
                ++place;
            }
            while (place < text.size() && !isWordCharacter(text[place])) {
                ++place;
            }
            return true;
        case E::Home:
            place = 0;
            return true;
        case E::End:
            place = text.size();
            return true;
        case E::EraseToEnd:
            text.resize(place);
            return true;
        case E::EraseAll:
            text.clear();
            place = 0;
            return true;
        case E::ToggleInsert:
            line.insert = !line.insert;
            return true;
        case E::Nothing:
        case E::CtrlEnter:
            return true;
        default:
            return false;
    }
}

}  // namespace

std::string Console::readLine() {
    struct Place {
        int row;
        int column;
    };
    Line line;
    Place start{row_, column_};
    Place end = start;          // just past the text
    std::vector<Place> places;  // where each character of the text stands on the screen
    std::size_t shown = 0;      // how many cells the text took when last drawn
    std::string drawnText;      // the text as last drawn

    // A cell written past the end of row 24 scrolls the screen: the places found so far move
    // up with their rows, except on row 25, which never scrolls.
    auto writeCell = [&](unsigned char code) {
        int before = scrolls_;
        writeGlyph(code);
        int moved = scrolls_ - before;
        auto follow = [&](Place& p) { p.row -= p.row < screenRows ? moved : 0; };
        follow(start);
        follow(end);
        std::for_each(places.begin(), places.end(), follow);
    };
    // The text from its `from`th character on, then blanks over the cells it no longer takes.
    // The characters before it already stand at their places.
    auto draw = [&](std::size_t from) {
        row_ = from == 0 ? start.row : places[from - 1].row;
        column_ = from == 0 ? start.column : places[from - 1].column + 1;
        places.resize(from);
        for (std::size_t i = from; i < line.text.size(); ++i) {
            writeCell(static_cast<unsigned char>(line.text[i]));
            places.push_back({row_, column_ - 1});
        }
        end = {row_, column_};
        for (std::size_t i = line.text.size(); i < shown; ++i) {
            writeCell(' ');
        }
        shown = line.text.size();
    };
    auto showCursor = [&]() {
        Place at = end;
        if (line.place < places.size()) {
            at = places[line.place];
        } else if (end.column > screenColumns) {
            at = end.row < scrollingRows ? Place{end.row + 1, 1} : Place{end.row, screenColumns};
        }
        row_ = at.row;
        column_ = at.column;
        cursorShape_ = line.insert ? CursorShape::HalfBlock : CursorShape::Underline;
    };

    // Every key but Enter and Ctrl-C: the bell for a key the line does not take, and the text
    // drawn again from its first changed character. False when the key changed nothing.
    auto take = [&](Edit edit, char typed) {
        const bool wasInsert = line.insert;
        if (endsInsertMode(edit)) {
            line.insert = false;
        }
        // Text written again from row 25 would scroll the screen once more, as it did the
        // first time; anywhere else the unchanged start already shows as it would be drawn,
        // and a key that rang the bell and left the mode as it was changed nothing at all.
        const bool fromTheStart = start.row == screenRows;
        if (!apply(line, edit, typed)) {
            bell();
            if (!fromTheStart && line.insert == wasInsert) {
                return false;
            }
        }
        auto same =
            std::mismatch(drawnText.begin(), drawnText.end(), line.text.begin(), line.text.end());
        draw(fromTheStart ? 0 : static_cast<std::size_t>(same.first - drawnText.begin()));
        drawnText = line.text;
        showCursor();
        return true;
    };

    draw(0);
    showCursor();
    for (;;) {
        // A paste's printable keys are taken in one go, each as if polled. Each is typed, and
        // whether the line takes a typed key depends on the line alone: once one changed
        // nothing, every key after it meets the same line and rings too.
        if (std::string_view keys = typedAhead(); !keys.empty()) {
            std::size_t i = 0;
            while (i < keys.size() && take(editOf(keys.substr(i, 1)), keys[i])) {
                ++i;
            }
            for (std::size_t after = i + 1; after < keys.size(); ++after) {
                bell();
            }
            takeTyped(keys.size());
            continue;
        }
        KeyPress key = waitForKey();
        Edit edit = editOf(key);
        if (edit == E::Enter) {
            cursorShape_ = CursorShape::Hidden;
            lineEnd();
            return line.text;
        }
        if (edit == E::Break) {
            cursorShape_ = CursorShape::Hidden;
            printText("*Break*");
            lineEnd();
            printText("Hit any key to return to system");
            expectKey(KeyWait::anyKeyNoExit);
            waitForKey();
            exitToSystem();
        }
        take(edit, key[0]);
    }
}
