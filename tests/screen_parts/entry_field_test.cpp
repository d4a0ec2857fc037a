// SPDX-License-Identifier: GPL-3.0-or-later
// The name and amount fields: what each key does to the value and to the screen.
#include "screen_parts/entry_field.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

using namespace std::string_literals;

const KeyPress f1 = extendedKey(scan::f1);
const KeyPress f12 = extendedKey(scan::f12);
const KeyPress left = extendedKey(scan::left);
const KeyPress right = extendedKey(scan::right);
const KeyPress up = extendedKey(scan::up);
const KeyPress home = extendedKey(scan::home);
const KeyPress del = extendedKey(scan::del);
const KeyPress insert = extendedKey(scan::insert);
const KeyPress ctrlLeft = extendedKey(scan::ctrlLeft);
const KeyPress ctrlBreak = extendedKey(scan::ctrlBreak);
// Alt-B polls as code 0 and scan code 48, the code of the digit 0.
const KeyPress altB = extendedKey(scan::altZ + 4);

// Runs one form of the field at (row, column).
std::string runField(ScreenRun& run, EntryForm form, int row, int column, int slot = 1) {
    return form == EntryForm::Name ? editName(run.console, row, column, slot)
                                   : editAmount(run.console, row, column);
}

TEST(NameField, FinishesTheNameFromTheKeys) {
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        int slot;
        std::string expected;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"plain name", script({"Ann\r"}), 1, "Ann"},
        {"cut to 10 characters", script({"Alexander the Great\r"}), 1, "Alexander "},
        {"exactly 10 characters", script({"abcdefghij\r"}), 1, "abcdefghij"},
        {"11 characters", script({"abcdefghijk\r"}), 1, "abcdefghij"},
        {"leading blank dropped", script({" Bob\r"}), 1, "Bob"},
        {"two leading blanks dropped", script({"  Bob\r"}), 1, "Bob"},
        {"inner and trailing blanks kept", script({"Al Bo \r"}), 1, "Al Bo "},
        {"empty gives slot 1 default", script({"\r"}), 1, "Player 1"},
        {"empty gives slot 3 default", script({"\r"}), 3, "Player 3"},
        {"empty gives slot 4 default", script({"\r"}), 4, "Player 4"},
        {"a lone blank gives the default", script({" \r"}), 2, "Player 2"},
        {"Backspace on an empty field", script({"\b\r"}), 1, "Player 1"},
        {"Backspace to empty", script({"Ann\b\b\b\r"}), 2, "Player 2"},
        {"Backspace removes the last character", script({"Ann\bie\r"}), 1, "Anie"},
        {"typing after emptying", script({"A\b\bZ\r"}), 1, "Z"},
        {"Tab changes nothing", script({"Bo\tb\r"}), 1, "Bob"},
        {"extended keys ignored", script({"A", left, right, up, home, del, insert, ctrlLeft, f1, f12, "B\r"}), 1, "AB"},
        {"Ctrl-Break appends two zeros", script({"A", ctrlBreak, "\r"}), 1, "A\0\0"s},
        {"Ctrl-Break on an empty field", script({ctrlBreak, "\r"}), 1, "\0\0"s},
        {"control characters appended", script({"A\x01\x03\x1a\r"}), 1, "A\x01\x03\x1a"},
        {"code page 437 letters", script({"Jos\x82\r"}), 1, "Jos\x82"},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScreenRun run(c.keys);
        run.platform.type("X");
        std::string name;
        ASSERT_EQ(run.run([&] { name = editName(run.console, 12, 35, c.slot); }), RunEnd::Returned)
            << "case: " << c.name;
        EXPECT_EQ(name, c.expected) << "case: " << c.name;
        // Enter ends the field: the key after it is left for the next prompt.
        EXPECT_EQ(run.platform.keys.size(), 1u) << "case: " << c.name;
    }
}

TEST(AmountField, ReturnsTheTypedText) {
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        std::string expected;
    };
    const std::vector<Case> cases = {
        {"whole number", script({"42\r"}), "42"},
        {"two points kept as typed", script({"1.5.0\r"}), "1.5.0"},
        {"a lone point", script({".\r"}), "."},
        {"leading zeros", script({"007\r"}), "007"},
        {"Enter on the placeholder ignored", script({"\r5\r"}), "5"},
        {"letters, signs and blanks ignored", script({"1a-2 +3$\r"}), "123"},
        {"Backspace removes the last character", script({"12\b\r"}), "1"},
        {"Backspace to empty, then Enter ignored", script({"1\b\r4\r"}), "4"},
        {"Backspace on an empty field", script({"\b\b9\r"}), "9"},
        {"Tab changes nothing", script({"3\t4\r"}), "34"},
        {"extended keys ignored", script({"4", altB, left, f1, del, ctrlBreak, "2\r"}), "42"},
    };
    for (const Case& c : cases) {
        ScreenRun run(c.keys);
        run.platform.type("7");
        std::string amount;
        ASSERT_EQ(run.run([&] { amount = editAmount(run.console, 20, 40); }), RunEnd::Returned)
            << "case: " << c.name;
        EXPECT_EQ(amount, c.expected) << "case: " << c.name;
        EXPECT_EQ(run.platform.keys.size(), 1u) << "case: " << c.name;
    }
}

TEST(AmountField, NeverReturnsThePlaceholder) {
    ScreenRun run(script({"\r\r", f1, "\r", "5\b\r"}));
    EXPECT_EQ(run.run([&] { editAmount(run.console, 20, 40); }), RunEnd::KeysRanOut);
    EXPECT_EQ(textAt(run.screen(), 20, 40, 2), "  ");
}

TEST(EntryField, DrawsThePlaceholderAndLeavesTheColourForTheWait) {
    struct Case {
        const char* name;
        EntryForm form;
        int row;
        int column;
        int drawn;  // the value and the blanks after it
        int colour;
        int waitingForeground;
    };
    const std::vector<Case> cases = {
        {"name", EntryForm::Name, 12, 35, 5, 7, 0},
        {"amount", EntryForm::Amount, 20, 10, 2, 12, 12},
    };
    for (const Case& c : cases) {
        ScreenRun run;
        fillRow(run.console, c.row, 'X', 5);
        ASSERT_EQ(run.run([&] { runField(run, c.form, c.row, c.column); }), RunEnd::KeysRanOut)
            << "case: " << c.name;
        const Screen& screen = run.screen();
        EXPECT_EQ(textAt(screen, c.row, c.column, c.drawn), std::string(c.drawn, ' '))
            << "case: " << c.name;
        EXPECT_TRUE(runHasColour(screen, c.row, c.column, c.drawn, c.colour)) << "case: " << c.name;
        EXPECT_EQ(textAt(screen, c.row, c.column - 1, 1), "X") << "case: " << c.name;
        EXPECT_EQ(textAt(screen, c.row, c.column + c.drawn, 1), "X") << "case: " << c.name;
        // The redraw ends its line.
        EXPECT_EQ(run.console.cursorRow(), c.row + 1) << "case: " << c.name;
        EXPECT_EQ(run.console.cursorColumn(), 1) << "case: " << c.name;
        EXPECT_EQ(run.console.foreground(), c.waitingForeground) << "case: " << c.name;
        EXPECT_EQ(run.platform.lastScreen, screen) << "case: " << c.name;
    }
}

TEST(EntryField, RedrawWipesWhatBackspaceRemoved) {
    struct Case {
        const char* name;
        EntryForm form;
        std::vector<KeyPress> keys;
        std::string shown;  // from the field's column, as far as the redraws wrote
        int colour;
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"name", EntryForm::Name, script({"Alexander\b\b\b\b\b"}), "Alex" + std::string(9, ' '), 7},
        {"name emptied", EntryForm::Name, script({"Ann\b\b\b"}), std::string(7, ' '), 7},
        {"name with a dropped blank", EntryForm::Name, script({" Bo"}), "Bo" + std::string(4, ' '), 7},
        {"amount", EntryForm::Amount, script({"123\b"}), "12" + std::string(2, ' '), 12},
        {"amount emptied", EntryForm::Amount, script({"12\b\b"}), std::string(3, ' '), 12},
    };
    // clang-format on
    for (const Case& c : cases) {
        ScreenRun run(c.keys);
        ASSERT_EQ(run.run([&] { runField(run, c.form, 12, 35); }), RunEnd::KeysRanOut)
            << "case: " << c.name;
        int length = static_cast<int>(c.shown.size());
        EXPECT_EQ(textAt(run.screen(), 12, 35, length), c.shown) << "case: " << c.name;
        EXPECT_TRUE(runHasColour(run.screen(), 12, 35, length, c.colour)) << "case: " << c.name;
        EXPECT_EQ(run.platform.lastScreen, run.screen()) << "case: " << c.name;
    }
}

// Typing is not limited at any length a person types: a value too long for the rest of its
// row is redrawn whole from the start of the next row, and only a name is cut, once it is
// finished.
TEST(EntryField, TypingIsNotLimited) {
    struct Case {
        const char* name;
        EntryForm form;
        int row;
        int column;
        std::string expected;
    };
    const std::string held(60, '7');
    const std::vector<Case> cases = {
        {"name held down", EntryForm::Name, 12, 35, "7777777777"},
        {"answer held down", EntryForm::Amount, 18, 48, held},
    };
    for (const Case& c : cases) {
        ScreenRun run(script({held, "\r"}));
        std::string value;
        ASSERT_EQ(run.run([&] { value = runField(run, c.form, c.row, c.column); }),
                  RunEnd::Returned)
            << "case: " << c.name;
        EXPECT_EQ(value, c.expected) << "case: " << c.name;
        EXPECT_EQ(textAt(run.screen(), c.row + 1, 1, 61), held + " ") << "case: " << c.name;
    }
}

// A field on row 24 scrolls the screen once with every redraw, since each redraw ends its
// line; a mark drawn above the field shows how often it was redrawn.
int redrawsOf(EntryForm form, const std::vector<KeyPress>& keys, int* presentations) {
    constexpr int markRow = 23;
    ScreenRun run(keys);
    run.console.moveCursor(markRow, 1);
    run.console.printText("#MARK#");
    EXPECT_EQ(run.run([&] { runField(run, form, 24, 1); }), RunEnd::KeysRanOut);
    *presentations = run.platform.presentations;
    for (int row = 1; row <= markRow; ++row) {
        if (textAt(run.screen(), row, 1, 6) == "#MARK#") {
            return markRow - row;
        }
    }
    return -1;
}

TEST(EntryField, RedrawsAfterEveryAcceptedChangeAndTabOnly) {
    struct Case {
        const char* name;
        EntryForm form;
        std::vector<KeyPress> keys;
        int redraws;  // the first drawing included
    };
    // clang-format off
    const std::vector<Case> cases = {
        {"name, no key", EntryForm::Name, {}, 1},
        {"name, a letter", EntryForm::Name, script({"A"}), 2},
        {"name, a first blank", EntryForm::Name, script({" "}), 2},
        {"name, Tab", EntryForm::Name, script({"\t"}), 2},
        {"name, Backspace on empty", EntryForm::Name, script({"\b"}), 2},
        {"name, Ctrl-Break", EntryForm::Name, script({ctrlBreak}), 2},
        {"name, extended keys", EntryForm::Name, script({f1, f12, left, right, up, home, del, insert, ctrlLeft}), 1},
        {"name, mixed", EntryForm::Name, script({"A", f1, "\t", up, "\b"}), 4},
        {"amount, no key", EntryForm::Amount, {}, 1},
        {"amount, a digit", EntryForm::Amount, script({"5"}), 2},
        {"amount, a point", EntryForm::Amount, script({"."}), 2},
        {"amount, Tab", EntryForm::Amount, script({"\t"}), 2},
        {"amount, Backspace on empty", EntryForm::Amount, script({"\b"}), 2},
        {"amount, Enter on the placeholder", EntryForm::Amount, script({"\r"}), 1},
        {"amount, other keys", EntryForm::Amount, script({"a- $", altB, f1, left, home, del, ctrlBreak}), 1},
        {"amount, mixed", EntryForm::Amount, script({"5", "x", f1, "\t", "\b"}), 4},
    };
    // clang-format on
    for (const Case& c : cases) {
        int presentations = 0;
        EXPECT_EQ(redrawsOf(c.form, c.keys, &presentations), c.redraws) << "case: " << c.name;
        if (c.redraws == 1) {
            // Nothing was drawn after the first key poll, so nothing new was shown.
            EXPECT_EQ(presentations, 1) << "case: " << c.name;
        }
    }
}

TEST(NameField, ControlCharactersActWhenTheNameIsRedrawn) {
    // Each redraw prints the bell character of the name, so the bell counts the redraws.
    ScreenRun run(script({"A\x07", f1, "\t", left}));
    ASSERT_EQ(run.run([&] { editName(run.console, 12, 35, 1); }), RunEnd::KeysRanOut);
    EXPECT_EQ(run.platform.bells, 2);
    // The bell takes no column: the wiping blanks follow the letter.
    EXPECT_EQ(textAt(run.screen(), 12, 35, 5), "A    ");
}

TEST(EntryField, EscEndsTheProgramOnACleanScreen) {
    struct Case {
        const char* name;
        EntryForm form;
        std::vector<KeyPress> keys;
    };
    const std::vector<Case> cases = {
        {"empty name", EntryForm::Name, script({"\x1b"})},
        {"typed name", EntryForm::Name, script({"Ann", f1, "\x1b"})},
        {"empty amount", EntryForm::Amount, script({"\x1b"})},
        {"typed amount", EntryForm::Amount, script({"1.5", "\x1b"})},
    };
    for (const Case& c : cases) {
        ScreenRun run(c.keys);
        run.platform.type("\r");
        ASSERT_EQ(run.run([&] { runField(run, c.form, 12, 35); }), RunEnd::ProgramExited)
            << "case: " << c.name;
        EXPECT_EQ(run.exitStatus, 0) << "case: " << c.name;
        EXPECT_TRUE(screenIsBlank(run.screen(), 7, 0)) << "case: " << c.name;
        EXPECT_EQ(run.console.foreground(), 7) << "case: " << c.name;
        EXPECT_EQ(run.platform.keys.size(), 1u) << "case: " << c.name;
    }
}

}  // namespace
