// SPDX-License-Identifier: GPL-3.0-or-later
// Long values in the entry fields: after every key the screen is the one that printing the
// whole value from the field's place leaves, and a value no person types is held.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "harness/paste_platform.h"
#include "screen_parts/entry_field.h"
#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

const KeyPress ctrlBreak = extendedKey(scan::ctrlBreak);
const KeyPress f1 = extendedKey(scan::f1);

// Something different on every row and in every colour, so scrolled and overprinted rows show.
void fillScreen(Console& console) {
    for (int row = 1; row <= screenRows; ++row) {
        console.setColour(row % 15 + 1, 0);
        console.moveCursor(row, 1);
        std::string text(screenColumns, static_cast<char>('A' + row));
        text[static_cast<std::size_t>(row)] = '#';
        console.printText(text);
    }
}

// `count` keys of a text that repeats neither with the row nor with the screen.
std::vector<KeyPress> typed(std::size_t count, EntryForm form) {
    std::vector<KeyPress> keys;
    for (std::size_t i = 0; i < count; ++i) {
        std::size_t turn = i * 7 + i / 13;
        char c = form == EntryForm::Name ? static_cast<char>('a' + turn % 26)
                                         : (i % 11 == 5 ? '.' : static_cast<char>('0' + turn % 10));
        keys.push_back(KeyPress(1, c));
    }
    return keys;
}

// The field as it is written down: each accepted change, or Tab, prints the whole value and
// its trailer from the field's place.
struct PrintedField {
    ScriptedPlatform platform;
    Console console{platform};
    EntryForm form;
    int row;
    int column;
    std::string value = " ";

    PrintedField(EntryForm form, int row, int column) : form(form), row(row), column(column) {
        fillScreen(console);
        print();
    }
    void print() {
        bool name = form == EntryForm::Name;
        console.setColour(name ? 7 : 12, 0);
        console.moveCursor(row, column);
        console.printText(value);
        console.printLine(name ? "    " : " ");
        if (name) {
            console.setColour(0, 0);
        }
    }
    void take(const KeyPress& key) {
        char code = key.back();
        if (code == keycode::backspace) {
            value.pop_back();
            value = value.empty() ? " " : value;
        } else if (code != keycode::tab) {
            bool extended = key.size() == 2 && key[0] != key[1];
            bool amount = key.size() == 1 && ((code >= '0' && code <= '9') || code == '.');
            if (form == EntryForm::Name ? extended : !amount) {
                return;
            }
            value += key;
            value.erase(0, value.size() > 1 && value[0] == ' ' ? 1 : 0);
        }
        print();
    }
};

// Hands out the keys one by one, and before each compares the field's screen, cursor and
// colours with the printed field's.
struct ComparingPlatform : ScriptedPlatform {
    Console* console = nullptr;
    PrintedField* printed = nullptr;
    std::size_t handed = 0;
    std::size_t firstDifference = SIZE_MAX;  // keys taken when the screens first differed

    KeyPress readKey() override {
        if (handed > 0) {
            printed->take(lastHanded);
        }
        const Console& other = printed->console;
        bool same = console->screen() == other.screen() &&
                    console->cursorRow() == other.cursorRow() &&
                    console->cursorColumn() == other.cursorColumn() &&
                    console->foreground() == other.foreground() && bells == printed->platform.bells;
        if (!same && firstDifference == SIZE_MAX) {
            firstDifference = handed;
        }
        if (!keys.empty()) {
            lastHanded = keys.front();
        }
        ++handed;
        return ScriptedPlatform::readKey();
    }
    KeyPress lastHanded;
};

TEST(LongEntry, ScreenAfterEveryKeyIsTheWholeValuePrinted) {
    struct Case {
        const char* name;
        EntryForm form;
        int row;
        int column;
        std::vector<KeyPress> keys;
    };
    const EntryForm name = EntryForm::Name;
    const EntryForm amount = EntryForm::Amount;
    const std::vector<Case> cases = {
        {"name that fits its row, then one more", name, 12, 35, typed(47, name)},
        {"name whose blanks take the next row", name, 12, 35,
         joined({typed(43, name), repeated(2, "\b"), typed(160, name)})},
        {"name scrolling the screen up to the top", name, 12, 35, typed(2000, name)},
        {"name long, then back to the field's row", name, 12, 35,
         joined({typed(1900, name), repeated(1860, "\b"), typed(3, name)})},
        {"name long, Tab and ignored keys", name, 12, 35,
         joined({typed(1900, name), {"\t", f1, "\t", ctrlBreak, "\t", "\b", "\t"}})},
        {"name ending on every column near the row's end", name, 12, 35,
         joined({typed(1995, name), repeated(85, "\b"), typed(90, name)})},
        {"name with a bell, then without it", name, 12, 35,
         joined({typed(1850, name), {"\x07"}, typed(5, name), repeated(6, "\b"), typed(5, name)})},
        {"name with home and cursor codes", name, 12, 35,
         joined({typed(700, name), {"\x0b", "\x1e", "\x1d", "\x0a"}, typed(1300, name)})},
        {"name that clears the screen", name, 12, 35,
         joined({typed(100, name), {"\x0c"}, typed(1900, name)})},
        {"name on a row of its own at the left", name, 5, 1, typed(2000, name)},
        {"answer that fits, then wraps", amount, 18, 48, typed(40, amount)},
        {"answer scrolling, then back", amount, 18, 48,
         joined({typed(2100, amount), {"\t", "x", f1}, repeated(400, "\b"), typed(10, amount)})},
    };
    for (const Case& c : cases) {
        ComparingPlatform platform;
        Console console(platform);
        PrintedField printed(c.form, c.row, c.column);
        platform.console = &console;
        platform.printed = &printed;
        platform.keys.assign(c.keys.begin(), c.keys.end());
        fillScreen(console);
        EXPECT_THROW(c.form == name ? editName(console, c.row, c.column, 1)
                                    : editAmount(console, c.row, c.column),
                     ScriptEnd)
            << "case: " << c.name;
        EXPECT_EQ(platform.firstDifference, SIZE_MAX)
            << "case: " << c.name << "\nfield:\n"
            << toUtf8(screenPicture(console.screen())) << "printed:\n"
            << toUtf8(screenPicture(printed.console.screen()));
        EXPECT_EQ(platform.handed, c.keys.size() + 1) << "case: " << c.name;
        EXPECT_EQ(platform.lastScreen, console.screen()) << "case: " << c.name;
    }
}

// In a paste every key waits already: the field is drawn once the keys run out, and leaves the
// screen that drawing it key by key leaves.
TEST(LongEntry, KeysThatWaitLeaveTheScreenOfKeyByKey) {
    struct Case {
        const char* name;
        EntryForm form;
        std::vector<KeyPress> keys;
    };
    const EntryForm name = EntryForm::Name;
    const EntryForm amount = EntryForm::Amount;
    const std::vector<Case> cases = {
        {"name scrolling the screen up to the top", name, typed(3000, name)},
        {"name long, then back to the field's row", name,
         joined({typed(1900, name), repeated(1860, "\b"), typed(3, name)})},
        {"name long, then back by many rows", name,
         joined({typed(4000, name), repeated(2000, "\b"), typed(7, name)})},
        {"name long, Tab and ignored keys", name,
         joined({typed(1900, name), {"\t", f1, "\t", ctrlBreak, "\t", "\b", "\t"}})},
        {"name long, then Enter", name, joined({typed(2500, name), {"\r"}})},
        {"name with a bell among the keys", name,
         joined({typed(1850, name), {"\x07"}, typed(500, name)})},
        {"answer scrolling, then back", amount,
         joined({typed(2100, amount), {"\t", "x", f1}, repeated(400, "\b"), typed(10, amount)})},
        {"answer long, then Enter", amount, joined({typed(3000, amount), {"\r"}})},
    };
    for (const Case& c : cases) {
        std::vector<Screen> screens;
        std::vector<int> presentations;
        for (bool ahead : {false, true}) {
            ScriptedPlatform platform(c.keys);
            platform.keysWaitAhead = ahead;
            Console console(platform);
            fillScreen(console);
            bool ranOut = false;
            try {
                c.form == name ? editName(console, 12, 35, 1) : editAmount(console, 18, 48);
            } catch (const ScriptEnd&) {
                ranOut = true;
            }
            screens.push_back(console.screen());
            presentations.push_back(platform.presentations);
            // Waiting for a key that never came, the field showed what the keys left.
            if (ranOut) {
                EXPECT_EQ(platform.lastScreen, console.screen()) << "case: " << c.name;
            }
        }
        EXPECT_EQ(screens[0], screens[1]) << "case: " << c.name << "\nkey by key:\n"
                                          << toUtf8(screenPicture(screens[0])) << "waiting:\n"
                                          << toUtf8(screenPicture(screens[1]));
        EXPECT_LT(presentations[1], presentations[0]) << "case: " << c.name;
    }
}

TEST(LongEntry, ValueNoPersonTypesIsHeldWithTheBell) {
    PastePlatform platform;
    platform.count = longestEntry + 3;
    platform.after = {"\b", "5", "\r"};
    Console console(platform);
    std::string value = editAmount(console, 18, 48);
    EXPECT_EQ(value.size(), longestEntry);
    EXPECT_EQ(value.back(), '5');
    EXPECT_EQ(platform.bells, 3);
    // The screen shows the value's end on row 23, as printing it would leave it.
    int lastColumn = static_cast<int>((longestEntry - 1) % screenColumns) + 1;
    EXPECT_EQ(textAt(console.screen(), 23, lastColumn - 1, 2), "75");
    EXPECT_EQ(rowText(console.screen(), 24), std::string(screenColumns, ' '));
}

TEST(LongEntry, ValueThatActsWhenPrintedIsHeldShorter) {
    PastePlatform platform;
    platform.before = {"\x1e"};  // cursor up: no glyph and no bell of its own
    platform.count = longestActingEntry + 4;
    platform.text = "n";
    platform.after = {"\b", "x", "y", "\b", "\b", "\r"};
    Console console(platform);
    EXPECT_EQ(editName(console, 12, 35, 1), "\x1ennnnnnnnn");
    // Five keys past the limit, then "y": the Backspace made room for "x" alone.
    EXPECT_EQ(platform.bells, 6);
}

}  // namespace
