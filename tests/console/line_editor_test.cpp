// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the line editor: its key table, the screen while editing, Enter and Ctrl-C.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "console/console.h"
#include "support/screen_text.h"
#include "support/scripted_platform.h"

namespace {

const KeyPress home = extendedKey(scan::home);
const KeyPress end = extendedKey(scan::end);
const KeyPress left = extendedKey(scan::left);
const KeyPress right = extendedKey(scan::right);
const KeyPress insert = extendedKey(scan::insert);
const KeyPress del = extendedKey(scan::del);
const KeyPress wordLeft = extendedKey(scan::ctrlLeft);
const KeyPress wordRight = extendedKey(scan::ctrlRight);
const KeyPress eraseToEnd = extendedKey(scan::ctrlEnd);
const KeyPress backspace(1, keycode::backspace);
const KeyPress tab(1, keycode::tab);
const KeyPress esc(1, keycode::escape);
const KeyPress enter(1, keycode::enter);
KeyPress ctrl(char letter) {
    return KeyPress(1, static_cast<char>(letter - 'A' + 1));
}

// Keys as a script: plain strings are typed character by character, keys go as they are.
struct Step {
    Step(const char* typed) : keys(keysOf(typed)) {}
    Step(KeyPress key) : keys{std::move(key)} {}
    std::vector<KeyPress> keys;
};

std::vector<KeyPress> script(std::initializer_list<Step> steps) {
    std::vector<KeyPress> keys;
    for (const Step& step : steps) {
        keys.insert(keys.end(), step.keys.begin(), step.keys.end());
    }
    return keys;
}

struct EditCase {
    const char* name;
    std::vector<KeyPress> keys;  // Enter is added
    std::string expected;
    int bells = 0;
};

std::vector<EditCase> editCases() {
    return {
        {"typed text", script({"250"}), "250"},
        {"blanks kept", script({"  250 dollars "}), "  250 dollars "},
        {"home then overwrite", script({"50", home, "1"}), "10"},
        {"home, insert, type", script({"50", home, insert, "1"}), "150"},
        {"insert before home has no effect", script({"50", insert, home, "1"}), "10"},
        {"ctrl-K is home", script({"50", ctrl('K'), "1"}), "10"},
        {"ctrl-R is insert", script({"50", home, ctrl('R'), "1"}), "150"},
        {"insert twice is overwrite", script({"50", home, insert, insert, "1"}), "10"},
        {"insert mode inserts in the middle", script({"15", left, insert, "2"}), "125"},
        {"left ends insert mode", script({"15", insert, left, "2"}), "12"},
        {"right ends insert mode", script({"15", home, insert, right, "9"}), "19"},
        {"backspace", script({"123", backspace}), "12"},
        {"backspace in the middle", script({"123", left, backspace}), "13"},
        {"backspace at the start deletes under the cursor", script({"123", home, backspace}), "23"},
        {"backspace on empty text", script({backspace}), ""},
        {"backspace keeps insert mode", script({"13", insert, backspace, "2"}), "12"},
        {"delete under the cursor", script({"123", home, del}), "23"},
        {"delete at the end", script({"123", del}), "123"},
        {"left at the start stays", script({"12", home, left, "9"}), "92"},
        {"ctrl-] is left", script({"12", KeyPress(1, 29), "9"}), "19"},
        {"right at the end adds a blank", script({"12", right, "3"}), "12 3"},
        {"ctrl-\\ is right", script({"12", home, KeyPress(1, 28), "9"}), "19"},
        {"right alone gives a blank", script({right}), " "},
        {"end", script({"12", home, end, "3"}), "123"},
        {"ctrl-N is end", script({"12", home, ctrl('N'), "3"}), "123"},
        {"end ends insert mode", script({"12", home, insert, end, left, "9"}), "19"},
        {"word left", script({"ab cd", wordLeft, "X"}), "ab Xd"},
        {"word left twice", script({"ab cd", wordLeft, wordLeft, "X"}), "Xb cd"},
        {"word left skips punctuation", script({"ab..cd..", wordLeft, "X"}), "ab..Xd.."},
        {"code page letters are no word characters", script({"ab\xe0\x82", wordLeft, "X"}),
         "Xb\xe0\x82"},
        {"ctrl-B is word left", script({"ab cd", ctrl('B'), "X"}), "ab Xd"},
        {"word right", script({"ab cd", home, wordRight, "X"}), "ab Xd"},
        {"word right at the last word reaches the end",
         script({"ab cd", home, wordRight, wordRight, "X"}), "ab cdX"},
        {"ctrl-F is word right", script({"ab cd", home, ctrl('F'), "X"}), "ab Xd"},
        {"word moves end insert mode", script({"ab cd", insert, wordLeft, "X"}), "ab Xd"},
        {"ctrl-end erases to the end", script({"12345", left, left, eraseToEnd}), "123"},
        {"ctrl-E erases from mid-line to the end", script({"12345", left, left, left, ctrl('E')}),
         "12"},
        {"ctrl-end ends insert mode", script({"1234", left, left, insert, eraseToEnd, left, "9"}),
         "19"},
        {"esc erases and editing goes on", script({"123", esc, "45"}), "45"},
        {"ctrl-U erases", script({"123", ctrl('U'), "4"}), "4"},
        {"esc ends insert mode", script({"1", insert, esc, "4", home, "5"}), "5"},
        {"tab from the start", script({tab, "1"}), "        1"},
        {"tab to the next multiple of eight", script({"123", tab, "4"}), "123     4"},
        {"tab on a multiple of eight", script({"12345678", tab, "9"}), "12345678        9"},
        {"tab overwrites", script({"1234567890", home, right, tab}), "1       90"},
        {"tab inserts", script({"12", home, insert, tab}), "        12"},
        {"function keys do nothing",
         script({"1", extendedKey(scan::f1), extendedKey(scan::f10), extendedKey(scan::f11),
                 extendedKey(scan::f12), "2"}),
         "12"},
        {"function keys keep insert mode",
         script({"2", home, insert, extendedKey(scan::f1 + 4), "1"}), "12"},
        {"ctrl-enter does nothing and ends insert mode",
         script({"2", home, insert, KeyPress(1, 10), "1"}), "1"},
        {"typed control codes", script({ctrl('A'), ctrl('D'), ctrl('O'), ctrl('Z')}),
         std::string("\x01\x04\x0f\x1a")},
        {"high codes", script({KeyPress(1, '\x82'), KeyPress(1, '\xff')}), "\x82\xff"},
        {"up rings the bell", script({"1", extendedKey(scan::up), "2"}), "12", 1},
        {"Alt keys ring the bell",
         script(
             {"1", extendedKey(scan::altQ), extendedKey(scan::altM), extendedKey(scan::alt0), "2"}),
         "12", 3},
        {"other keys ring the bell",
         script({ctrl('G'), ctrl('L'), ctrl('T'), KeyPress(1, 30), KeyPress(1, 31),
                 extendedKey(scan::pageDown), extendedKey(scan::ctrlBreak), "7"}),
         "7", 7},
    };
}

// Runs readLine with the keys and Enter, from row 5, column 10.
std::string edit(const std::vector<KeyPress>& keys, int& bells) {
    ScriptedPlatform platform(keys);
    platform.press(enter);
    Console console(platform);
    console.moveCursor(5, 10);
    std::string text = console.readLine();
    bells = platform.bells;
    return text;
}

TEST(LineEditor, KeyTable) {
    for (const EditCase& c : editCases()) {
        int bells = 0;
        EXPECT_EQ(edit(c.keys, bells), c.expected) << "case: " << c.name;
        EXPECT_EQ(bells, c.bells) << "case: " << c.name;
    }
}

TEST(LineEditor, TextIsLimitedTo255Characters) {
    struct LimitCase {
        const char* name;
        KeyPress last;
        bool insertMode;
    };
    const LimitCase cases[] = {
        {"typed character", KeyPress(1, 'y'), false},
        {"inserted character", KeyPress(1, 'y'), true},
        {"right at the end", right, false},
        {"tab", tab, false},
    };
    for (const LimitCase& c : cases) {
        std::vector<KeyPress> keys = keysOf(std::string(255, 'x'));
        if (c.insertMode) {
            keys.push_back(home);
            keys.push_back(insert);
        }
        keys.push_back(c.last);
        int bells = 0;
        EXPECT_EQ(edit(keys, bells), std::string(255, 'x')) << "case: " << c.name;
        EXPECT_EQ(bells, 1) << "case: " << c.name;
    }
}

TEST(LineEditor, OverwriteAtTheLimitIsAllowed) {
    std::vector<KeyPress> keys = keysOf(std::string(255, 'x'));
    keys.push_back(home);
    keys.push_back(KeyPress(1, 'y'));
    int bells = 0;
    EXPECT_EQ(edit(keys, bells), "y" + std::string(254, 'x'));
    EXPECT_EQ(bells, 0);
}

TEST(LineEditor, TabThatWouldPassTheLimitTakesNothing) {
    std::vector<KeyPress> keys = keysOf(std::string(250, 'x'));
    keys.push_back(tab);  // 6 blanks would reach 256
    int bells = 0;
    EXPECT_EQ(edit(keys, bells), std::string(250, 'x'));
    EXPECT_EQ(bells, 1);
}

class LineEditorScreen : public ::testing::Test {
  protected:
    // Runs readLine until the keys run out; true when it returned by Enter.
    bool run(const std::vector<KeyPress>& keys) {
        platform.keys.assign(keys.begin(), keys.end());
        try {
            result = console.readLine();
            return true;
        } catch (const ScriptEnd&) {
            return false;
        }
    }
    std::string at(int row, int column, int length) const {
        return textAt(console.screen(), row, column, length);
    }

    ScriptedPlatform platform;
    Console console{platform};
    std::string result;
};

TEST_F(LineEditorScreen, EchoesInTheCurrentColoursAtItsPlaces) {
    console.setColour(12, 0);
    console.moveCursor(12, 46);
    ASSERT_FALSE(run(script({"50", ctrl('A')})));
    EXPECT_EQ(at(12, 46, 4), "50\x01 ");
    EXPECT_TRUE(runHasColour(platform.lastScreen, 12, 46, 3, 12));
}

TEST_F(LineEditorScreen, DeletionBlanksTheFreedCells) {
    console.moveCursor(3, 1);
    console.printText("zzzzzzzzzz");
    console.moveCursor(3, 1);
    console.setColour(4, 0);
    ASSERT_FALSE(run(script({"12345", home, del, del, esc, "9"})));
    EXPECT_EQ(at(3, 1, 10), "9    zzzzz");
    EXPECT_TRUE(runHasColour(platform.lastScreen, 3, 1, 5, 4));
}

TEST_F(LineEditorScreen, TextContinuesOnTheNextRowPastColumn80) {
    console.moveCursor(17, 78);
    ASSERT_TRUE(run(script({"abcde", enter})));
    EXPECT_EQ(result, "abcde");
    EXPECT_EQ(at(17, 78, 3), "abc");
    EXPECT_EQ(at(18, 1, 3), "de ");
}

TEST_F(LineEditorScreen, InsertingMovesTheRestAcrossTheRowEnd) {
    console.moveCursor(17, 78);
    ASSERT_FALSE(run(script({"abc", home, insert, "Z"})));
    EXPECT_EQ(at(17, 78, 3), "Zab");
    EXPECT_EQ(at(18, 1, 2), "c ");
}

TEST_F(LineEditorScreen, TextFollowsTheScreenWhenItScrolls) {
    console.moveCursor(24, 75);
    ASSERT_FALSE(run(script({"0123456789", home, "X"})));
    EXPECT_EQ(at(23, 75, 6), "X12345");
    EXPECT_EQ(at(24, 1, 5), "6789 ");
    EXPECT_EQ(platform.lastCursor, (CursorView{23, 76, CursorShape::Underline}));
}

TEST_F(LineEditorScreen, CursorShowsTheEditingPlaceAndMode) {
    struct CursorCase {
        const char* name;
        std::vector<KeyPress> keys;
        CursorView expected;
    };
    const CursorCase cases[] = {
        {"nothing typed", {}, {12, 46, CursorShape::Underline}},
        {"after typing", script({"50"}), {12, 48, CursorShape::Underline}},
        {"after home", script({"50", home}), {12, 46, CursorShape::Underline}},
        {"insert mode", script({"50", left, insert}), {12, 47, CursorShape::HalfBlock}},
        {"at the row end", script({std::string(35, 'x').c_str()}), {13, 1, CursorShape::Underline}},
    };
    for (const CursorCase& c : cases) {
        console.moveCursor(12, 46);
        ASSERT_FALSE(run(c.keys)) << "case: " << c.name;
        EXPECT_EQ(platform.lastCursor, c.expected) << "case: " << c.name;
    }
}

// Notes how many presentations were made before each key was read.
struct RecordingPlatform : ScriptedPlatform {
    KeyPress readKey() override {
        presentedBeforeKey.push_back(presentations);
        return ScriptedPlatform::readKey();
    }
    std::vector<int> presentedBeforeKey;
};

TEST(LineEditorPresentation, PresentsWhenTheTextOrTheCursorChanges) {
    struct PresentCase {
        const char* name;
        KeyPress key;
        int presentations;  // made between this key and the next
    };
    const PresentCase cases[] = {
        {"typed", KeyPress(1, '1'), 1},
        {"cursor moved", left, 1},
        {"function key changes nothing", extendedKey(scan::f1), 0},
        {"cursor shape changed", insert, 1},
        {"bell changes nothing", extendedKey(scan::up), 0},
        {"right leaves insert mode", right, 1},
        {"delete at the end changes nothing", del, 0},
        {"home moves the cursor", home, 1},
        {"overwrite with the same character", KeyPress(1, '1'), 1},
    };
    RecordingPlatform platform;
    for (const PresentCase& c : cases) {
        platform.press(c.key);
    }
    Console console(platform);
    EXPECT_THROW(console.readLine(), ScriptEnd);
    ASSERT_EQ(platform.presentedBeforeKey.size(), std::size(cases) + 1);
    EXPECT_EQ(platform.presentedBeforeKey[0], 1) << "case: first wait";
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        EXPECT_EQ(platform.presentedBeforeKey[i + 1] - platform.presentedBeforeKey[i],
                  cases[i].presentations)
            << "case: " << cases[i].name;
    }
}

TEST_F(LineEditorScreen, EnterHidesTheCursorAndEndsTheLine) {
    console.moveCursor(12, 46);
    ASSERT_TRUE(run(script({"250", enter, KeyPress()})));
    EXPECT_EQ(result, "250");
    EXPECT_EQ(console.cursorRow(), 13);
    EXPECT_EQ(console.cursorColumn(), 1);
    console.pollKey();
    EXPECT_EQ(platform.lastCursor.shape, CursorShape::Hidden);
}

TEST_F(LineEditorScreen, EnterOnAnEmptyLineMovesToTheNextRow) {
    console.moveCursor(17, 1);
    ASSERT_TRUE(run({enter}));
    EXPECT_EQ(result, "");
    EXPECT_EQ(console.cursorRow(), 18);
    EXPECT_EQ(console.cursorColumn(), 1);
}

TEST_F(LineEditorScreen, EnterMakesItsLineEndFromTheCursorsRow) {
    console.moveCursor(17, 70);
    ASSERT_TRUE(run(script({"0123456789abcdef", home, enter})));
    EXPECT_EQ(result, "0123456789abcdef");
    EXPECT_EQ(console.cursorRow(), 18);
}

TEST_F(LineEditorScreen, EachCallStartsAnewInOverwriteMode) {
    console.moveCursor(5, 1);
    ASSERT_TRUE(run(script({"12", insert, enter})));
    ASSERT_FALSE(run(script({"34"})));
    EXPECT_EQ(platform.lastCursor, (CursorView{6, 3, CursorShape::Underline}));
    EXPECT_EQ(at(6, 1, 3), "34 ");
}

TEST_F(LineEditorScreen, CtrlCBreaksAndEndsTheProgramAfterAKey) {
    console.setColour(12, 0);
    console.moveCursor(12, 46);
    platform.keys.assign({"5", "0", home, KeyPress(1, keycode::ctrlC), "", "q"});
    try {
        console.readLine();
        FAIL() << "readLine returned";
    } catch (const ProgramExit& exit) {
        EXPECT_EQ(exit.status, 0);
    }
    EXPECT_EQ(platform.keys.size(), 0u);
    EXPECT_EQ(at(12, 46, 7), "*Break*");
    EXPECT_EQ(at(13, 1, 32), "Hit any key to return to system ");
    EXPECT_EQ(platform.lastScreen, console.screen());
    EXPECT_EQ(platform.lastCursor.shape, CursorShape::Hidden);
}

TEST_F(LineEditorScreen, CtrlCWaitsForTheKey) {
    console.moveCursor(12, 46);
    ASSERT_FALSE(run({KeyPress(1, keycode::ctrlC)}));
    EXPECT_EQ(at(13, 1, 31), "Hit any key to return to system");
}

}  // namespace

namespace {

// A text that shows where each character went: no two neighbours alike.
std::string pattern(std::size_t length) {
    std::string text;
    for (std::size_t i = 0; i < length; ++i) {
        text += static_cast<char>('a' + (i * 7 + i / 26) % 26);
    }
    return text;
}

void fillRows(Console& console) {
    for (int row = 1; row <= screenRows; ++row) {
        console.setColour(row % 15 + 1, 0);
        console.moveCursor(row, 1);
        console.printText(std::string(screenColumns, static_cast<char>('A' + row)));
    }
}

}  // namespace

// Whatever the edits, the screen ends with the text at its places over blanks where the
// longest text stood, in the editor's colours, and the rest as it was: the same as drawing
// the whole text anew after every key.
TEST(LineEditorRedraw, EditsLeaveTheWholeTextDrawn) {
    struct Case {
        const char* name;
        std::vector<KeyPress> keys;
        std::string text;
        std::size_t longest;
    };
    const std::string p = pattern(255);
    const std::vector<Case> cases = {
        {"typing past the row's end", keysOf(p.substr(0, 120)), p.substr(0, 120), 120},
        {"inserting at the start",
         joined({keysOf(p.substr(0, 100)), {home, insert}, keysOf("XYZ")}),
         "XYZ" + p.substr(0, 100), 103},
        {"overwriting in the middle",
         joined({keysOf(p.substr(0, 100)), {home}, repeated(40, right), keysOf("Q")}),
         p.substr(0, 40) + "Q" + p.substr(41, 59), 100},
        {"Backspace at the end", joined({keysOf(p.substr(0, 100)), repeated(30, backspace)}),
         p.substr(0, 70), 100},
        {"Delete at the start", joined({keysOf(p.substr(0, 100)), {home}, repeated(10, del)}),
         p.substr(10, 90), 100},
        {"End, then typing", joined({keysOf(p.substr(0, 50)), {home, end}, keysOf("Z")}),
         p.substr(0, 50) + "Z", 51},
        {"the limit rings and takes nothing", keysOf(p + "xyz"), p, 255},
        {"Esc erases it all", joined({keysOf(p.substr(0, 90)), {esc}, keysOf("ab")}), "ab", 90},
        {"Ctrl-End from the middle",
         joined({keysOf(p.substr(0, 100)), {home}, repeated(40, right), {eraseToEnd}}),
         p.substr(0, 40), 100},
        {"Right past the end adds blanks",
         joined({keysOf(p.substr(0, 78)), repeated(5, right), keysOf("!")}),
         p.substr(0, 78) + "     !", 84},
    };
    for (const Case& c : cases) {
        ScriptedPlatform platform(c.keys);
        Console console(platform);
        fillRows(console);
        console.setColour(12, 0);
        console.moveCursor(12, 46);
        EXPECT_THROW(console.readLine(), ScriptEnd) << "case: " << c.name;

        ScriptedPlatform drawnPlatform;
        Console drawn(drawnPlatform);
        fillRows(drawn);
        drawn.setColour(12, 0);
        for (std::size_t i = 0; i < c.longest; ++i) {
            std::size_t offset = 45 + i;
            drawn.moveCursor(12 + static_cast<int>(offset / screenColumns),
                             static_cast<int>(offset % screenColumns) + 1);
            drawn.printText(std::string(1, i < c.text.size() ? c.text[i] : ' '));
        }
        EXPECT_EQ(console.screen(), drawn.screen()) << "case: " << c.name << "\n"
                                                    << toUtf8(screenPicture(console.screen()));
    }
}

// Text that wraps from row 25 scrolls the rows above once more on every redraw, as drawing it
// whole from its start does; a mark on row 20 counts the scrolls.
TEST(LineEditorRedraw, TextFromRow25ScrollsOnEveryRedraw) {
    ScriptedPlatform platform(joined({keysOf("0123456789"), {left}}));
    Console console(platform);
    console.moveCursor(20, 1);
    console.printText("#MARK#");
    console.moveCursor(25, 75);
    EXPECT_THROW(console.readLine(), ScriptEnd);
    // Six characters fit on row 25; each of the four redraws after them and the one for Left
    // wrapped and scrolled.
    EXPECT_EQ(textAt(console.screen(), 15, 1, 6), "#MARK#");
    EXPECT_EQ(textAt(console.screen(), 25, 75, 6), "012345");
    EXPECT_EQ(textAt(console.screen(), 24, 1, 5), "6789 ");
}
