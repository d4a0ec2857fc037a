// SPDX-License-Identifier: GPL-3.0-or-later
// A paste's printable keys taken as one run leave every screen shown, every bell and the value
// that the same keys taken one by one leave, in the name field, the answer field and the line.
#include <gtest/gtest.h>

#include <cstddef>
#include <string>
#include <vector>

#include "screen_parts/entry_field.h"
#include "support/screen_run.h"
#include "support/screen_text.h"

namespace {

// Keys that come in reads, as a terminal's do: within a read every key waits already, so the
// screen is shown only once a read is used up. With runs on, the printable keys at the front
// of a read are handed over as one run.
struct ReadsPlatform : Platform {
    std::vector<std::vector<KeyPress>> reads;
    std::size_t read = 0;   // the read whose keys are being taken
    std::size_t taken = 0;  // of its keys
    bool runs = false;
    std::string run;
    int runsHanded = 0;
    int bells = 0;
    struct Shown {
        Screen screen;
        CursorView cursor;
        int bells;
        bool operator==(const Shown&) const = default;
    };
    std::vector<Shown> shown;

    void present(const Screen& screen, const CursorView& cursor) override {
        shown.push_back({screen, cursor, bells});
    }
    bool keyWaiting() override { return read < reads.size() && taken < reads[read].size(); }
    KeyPress readKey() override {
        if (!keyWaiting()) {
            // Nothing waits: the next read comes.
            if (read < reads.size()) {
                ++read;
                taken = 0;
            }
            if (!keyWaiting()) {
                throw ScriptEnd{};
            }
        }
        return reads[read][taken++];
    }
    std::string_view typedAhead() override {
        run.clear();
        if (runs && keyWaiting()) {
            for (std::size_t i = taken; i < reads[read].size(); ++i) {
                const KeyPress& key = reads[read][i];
                if (key.size() != 1 || key[0] < ' ' || key[0] > '~') {
                    break;
                }
                run += key;
            }
        }
        runsHanded += run.empty() ? 0 : 1;
        return run;
    }
    void takeTyped(std::size_t count) override { taken += count; }
    void bell() override { ++bells; }
    LocalTime now() override { return {}; }
};

enum class Field { Name, Answer, Line, LineOnRow25 };

// What a field left: the screens shown, the bells, the value, the screen and cursor at the end.
struct Outcome {
    std::vector<ReadsPlatform::Shown> shown;
    int bells = 0;
    std::string value;
    Screen screen;
    CursorView cursor;
    int runsHanded = 0;
};

// Something on every row in several colours, so that scrolled and overprinted rows show.
void fillScreen(Console& console) {
    for (int row = 1; row <= screenRows; ++row) {
        console.setColour(row % 15 + 1, row % 8);
        console.moveCursor(row, 1);
        console.printText(std::string(screenColumns - 1, static_cast<char>('A' + row)));
    }
}

Outcome runField(Field field, const std::vector<KeyPress>& keys, std::size_t readSize, bool runs) {
    ReadsPlatform platform;
    platform.runs = runs;
    for (std::size_t at = 0; at < keys.size(); at += readSize) {
        auto end = keys.begin() + static_cast<std::ptrdiff_t>(std::min(keys.size(), at + readSize));
        platform.reads.emplace_back(keys.begin() + static_cast<std::ptrdiff_t>(at), end);
    }
    Console console(platform);
    fillScreen(console);
    Outcome outcome;
    try {
        switch (field) {
            case Field::Name:
                outcome.value = editName(console, 12, 35, 1);
                break;
            case Field::Answer:
                outcome.value = editAmount(console, 18, 48);
                break;
            case Field::Line:
                console.moveCursor(12, 46);
                outcome.value = console.readLine();
                break;
            case Field::LineOnRow25:
                console.moveCursor(screenRows, 70);
                outcome.value = console.readLine();
                break;
        }
    } catch (const ScriptEnd&) {
        outcome.value = "(keys ran out)";
    }
    outcome.shown = platform.shown;
    outcome.bells = platform.bells;
    outcome.screen = console.screen();
    outcome.cursor = {console.cursorRow(), console.cursorColumn()};
    outcome.runsHanded = platform.runsHanded;
    return outcome;
}

// Letters, digits, points and blanks that repeat neither with the row nor with the screen.
std::string text(std::size_t count) {
    const std::string words = "Pocket 3.14 change, no two rows alike: 0123456789!";
    std::string result;
    for (std::size_t i = 0; i < count; ++i) {
        result += words[(i * 7 + i / 13) % words.size()];
    }
    return result;
}

std::vector<KeyPress> digitsAndPoints(std::size_t count) {
    std::vector<KeyPress> keys;
    for (std::size_t i = 0; i < count; ++i) {
        keys.push_back(KeyPress(1, i % 11 == 5 ? '.' : static_cast<char>('0' + (i * 7) % 10)));
    }
    return keys;
}

const KeyPress left = extendedKey(scan::left);
const KeyPress insert = extendedKey(scan::insert);
const KeyPress home = extendedKey(scan::home);

TEST(TypedRun, SameScreensAndBellsAsKeyByKey) {
    struct Case {
        const char* name;
        Field field;
        std::vector<KeyPress> keys;
        std::vector<std::size_t> readSizes = {7, 1000, 64 << 10};
    };
    // A million keys in reads of a few would keep a hundred thousand screens.
    const std::vector<std::size_t> bigReads = {64 << 10};
    const std::vector<Case> cases = {
        {"name that fits its row", Field::Name, joined({keysOf(text(30)), {"\r"}})},
        {"name scrolling the screen, Backspace and Tab among the keys", Field::Name,
         joined({keysOf(text(1500)),
                 {"\b", "\b", "\t"},
                 keysOf(text(1500)),
                 {"\b"},
                 keysOf(text(300)),
                 {"\r"}})},
        {"name back to its row after scrolling", Field::Name,
         joined({keysOf(text(2500)), repeated(2460, "\b"), keysOf(text(20)), {"\r"}})},
        {"name with a code that acts, past its room: the rest rings", Field::Name,
         joined({{"\x1e"}, keysOf(text(longestActingEntry + 40)), {"\b"}, keysOf("xy"), {"\r"}})},
        {"name past its room: the rest rings", Field::Name,
         joined({keysOf(text(longestEntry + 30)), {"\b"}, keysOf("xy"), {"\r"}}), bigReads},
        {"answer with letters and blanks refused among the digits", Field::Answer,
         joined({keysOf(text(2600)), {"\t"}, digitsAndPoints(400), {"\r"}})},
        {"answer past its room: the rest rings", Field::Answer,
         joined({digitsAndPoints(longestEntry + 30), {"\b"}, keysOf("7"), {"\r"}}), bigReads},
        {"line past its room: the rest rings", Field::Line, joined({keysOf(text(300)), {"\r"}})},
        {"line in insert mode, typed into its middle, then full", Field::Line,
         joined({keysOf(text(200)),
                 repeated(50, left),
                 {insert},
                 keysOf(text(80)),
                 {home},
                 keysOf(text(40)),
                 {"\r"}})},
        {"line on row 25, where a refused key writes it again", Field::LineOnRow25,
         joined({keysOf(text(270)), {"\b"}, keysOf(text(5)), {"\r"}})},
        {"keys that run out before Enter", Field::Name, keysOf(text(2200))},
    };
    for (const Case& c : cases) {
        for (std::size_t readSize : c.readSizes) {
            Outcome byKey = runField(c.field, c.keys, readSize, false);
            Outcome byRun = runField(c.field, c.keys, readSize, true);
            std::string name = std::string(c.name) + ", reads of " + std::to_string(readSize);
            EXPECT_GT(byRun.runsHanded, 0) << "case: " << name;
            EXPECT_EQ(byRun.value, byKey.value) << "case: " << name;
            EXPECT_EQ(byRun.bells, byKey.bells) << "case: " << name;
            EXPECT_EQ(byRun.cursor, byKey.cursor) << "case: " << name;
            EXPECT_EQ(byRun.screen, byKey.screen)
                << "case: " << name << "\nkey by key:\n"
                << toUtf8(screenPicture(byKey.screen)) << "as runs:\n"
                << toUtf8(screenPicture(byRun.screen));
            ASSERT_EQ(byRun.shown.size(), byKey.shown.size()) << "case: " << name;
            for (std::size_t i = 0; i < byKey.shown.size(); ++i) {
                EXPECT_TRUE(byRun.shown[i] == byKey.shown[i])
                    << "case: " << name << ", screen shown " << i << " of " << byKey.shown.size()
                    << "; bells " << byRun.shown[i].bells << " and " << byKey.shown[i].bells;
            }
        }
    }
}

// The bells of a field past its room are as many as the keys it refused.
TEST(TypedRun, EachRefusedKeyRingsOnce) {
    Outcome line = runField(Field::Line, joined({keysOf(text(300)), {"\r"}}), 64, true);
    EXPECT_EQ(line.bells, 300 - static_cast<int>(longestLine));
    EXPECT_EQ(line.value, text(longestLine));
    Outcome answer = runField(Field::Answer, joined({keysOf("12ab.5 x"), {"\r"}}), 64, true);
    EXPECT_EQ(answer.bells, 0) << "letters and blanks are refused without a bell";
    EXPECT_EQ(answer.value, "12.5");
}

}  // namespace
