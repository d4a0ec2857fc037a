// SPDX-License-Identifier: GPL-3.0-or-later
// The key-by-key entry fields: a name field and an amount field sharing one key loop.
#include "screen_parts/entry_field.h"

#include <algorithm>
#include <array>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>

#include "game/rule_amounts.h"
#include "screen_parts/colours.h"
#include "screen_parts/exit_on_escape.h"

namespace {

enum class FieldStep { Finish, DropLast, Redraw, Append, Ignore };

struct FieldLook {
    TextColour colour;
    std::string_view trailer;  // the blanks after the value wipe what a Backspace took away
    KeyWait wait;
    std::size_t longestText;  // what a paste may bring: a name is cut to its length anyway
};

FieldLook lookOf(EntryForm form) {
    return form == EntryForm::Name ? FieldLook{colour::plain, "    ", KeyWait::name, longestName}
                                   : FieldLook{colour::entry, " ", KeyWait::answer, longestEntry};
}

// Where a long value of plain glyphs lands when it is redrawn: after a line end, from column 1
// of the next row, the screen scrolling under it. Once it has scrolled far enough that even
// the top row shows the value, the screen holds only the value's last rows and blanks in the
// field's colour, whatever it showed before.
struct TailLayout {
    bool steady = false;
    int firstRow = 0;  // the value's first row, before the scrolling
    int scrolls = 0;
};

// What the last redraw left on the screen, and what the value holds.
struct FieldScreen {
    TailLayout drawn;
    std::size_t drawnLength = 0;
    std::size_t actingCodes = 0;  // the value's characters that act when printed
};

// Codes that act when printed, a value that still fits on the field's row and a field on the
// bottom rows, which a line end scrolls at once, are left to the whole print.
TailLayout layoutOf(const EntryField& field, const FieldScreen& screen) {
    TailLayout layout;
    std::size_t length = field.value.size();
    auto left = static_cast<std::size_t>(screenColumns - field.column + 1);
    bool lineEndFirst = field.column != 1 && length > left;
    if (screen.actingCodes != 0 || !lineEndFirst || field.row >= scrollingRows) {
        return layout;
    }
    const auto columns = static_cast<std::size_t>(screenColumns);
    std::size_t lastColumn = (length - 1) % columns + 1;
    std::size_t trailerRows = lookOf(field.form).trailer.size() > columns - lastColumn ? 1 : 0;
    layout.firstRow = field.row + 1;
    auto finalRow = static_cast<int>(static_cast<std::size_t>(layout.firstRow) +
                                     (length - 1) / columns + trailerRows + 1);
    layout.scrolls = std::max(0, finalRow - scrollingRows);
    layout.steady = layout.scrolls >= layout.firstRow - 1;
    return layout;
}

// The cells of a steady value from index `from` to before `to`, as far as the screen shows
// them: its characters, and blanks past its end.
void drawTail(Console& console, const std::string& value, const TailLayout& layout,
              std::size_t from, std::size_t to) {
    const auto columns = static_cast<std::size_t>(screenColumns);
    auto top = static_cast<std::size_t>(layout.scrolls + 1 - layout.firstRow) * columns;
    to = std::min(to, top + scrollingRows * columns);
    for (std::size_t index = std::max(from, top); index < to;) {
        std::size_t rowEnd = std::min(to, (index / columns + 1) * columns);
        std::string cells(rowEnd - index, ' ');
        if (index < value.size()) {
            value.copy(cells.data(), std::min(rowEnd, value.size()) - index, index);
        }
        console.moveCursor(static_cast<int>((index - top) / columns) + 1,
                           static_cast<int>(index % columns) + 1);
        console.printText(cells);
        index = rowEnd;
    }
}

// Prints the value and its trailer from the field's place, as every redraw does. A steady
// value is not printed whole: only the cells that differ from what the last redraw left are
// written, which leaves the same screen, cursor and colours at a cost that does not grow with
// the value.
void redraw(Console& console, const EntryField& field, FieldScreen& screen) {
    TailLayout layout = layoutOf(field, screen);
    FieldLook look = lookOf(field.form);
    setColour(console, look.colour);
    if (!layout.steady) {
        console.moveCursor(field.row, field.column);
        console.printText(field.value);
        console.printLine(look.trailer);
    } else {
        // Only the end of the value changes between two redraws. When the value has grown by
        // rows, the rows move up as a line end on the bottom row moves them, and what the
        // last redraw left on them stays right: only the rows that come in are written whole.
        std::size_t length = field.value.size();
        std::size_t from = 0;
        std::size_t to = SIZE_MAX;
        int scrolledBy = layout.scrolls - screen.drawn.scrolls;
        if (screen.drawn.steady && scrolledBy == 0) {
            from = std::min(length, screen.drawnLength);
            to = std::max(length, screen.drawnLength);
        } else if (screen.drawn.steady && scrolledBy > 0 && scrolledBy < scrollingRows) {
            for (int i = 0; i < scrolledBy; ++i) {
                console.moveCursor(scrollingRows, 1);
                console.printLine("");
            }
            const auto columns = static_cast<std::size_t>(screenColumns);
            auto top = static_cast<std::size_t>(layout.scrolls + 1 - layout.firstRow) * columns;
            std::size_t comingIn =
                top + static_cast<std::size_t>(scrollingRows - scrolledBy) * columns;
            from = std::min(screen.drawnLength, comingIn);
        }
        drawTail(console, field.value, layout, from, to);
        console.moveCursor(scrollingRows, 1);  // where the line end after the trailer leaves it
    }
    if (field.form == EntryForm::Name) {
        setColour(console, colour::hidden);
    }
    screen.drawn = layout;
    screen.drawnLength = field.value.size();
}

std::size_t actingCodesIn(std::string_view text) {
    return static_cast<std::size_t>(std::count_if(text.begin(), text.end(), [](char c) {
        return actsWhenPrinted(static_cast<unsigned char>(c));
    }));
}

// How many characters more the field has room for, were `acting` codes that act when printed
// added to it.
std::size_t roomLeft(const EntryField& field, const FieldScreen& screen, std::size_t acting) {
    std::size_t longest = screen.actingCodes + acting != 0 ? longestActingEntry : longestEntry;
    return longest - std::min(longest, field.value.size());
}

// Whether the key's characters still fit in the field.
bool fits(const EntryField& field, const FieldScreen& screen, std::string_view key) {
    return key.size() <= roomLeft(field, screen, actingCodesIn(key));
}

bool isAmountCharacter(std::string_view key) {
    return key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.');
}

FieldStep classify(const EntryField& field, std::string_view key) {
    // An extended key is told apart by its scan code, an ordinary one by its character.
    const char code = key.back();
    if (code == keycode::enter) {
        bool placeholderOnly = field.form == EntryForm::Amount && field.value == " ";
        return placeholderOnly ? FieldStep::Ignore : FieldStep::Finish;
    }
    if (code == keycode::backspace) {
        return FieldStep::DropLast;
    }
    if (code == keycode::tab) {
        return FieldStep::Redraw;
    }
    if (field.form == EntryForm::Name) {
        // Ctrl-Break polls as two zeros and is typed into the name like any other key.
        bool extended = key.size() == 2 && key[0] != key[1];
        return extended ? FieldStep::Ignore : FieldStep::Append;
    }
    return isAmountCharacter(key) ? FieldStep::Append : FieldStep::Ignore;
}

void dropLast(EntryField& field, FieldScreen& screen) {
    if (!field.value.empty()) {
        screen.actingCodes -= actingCodesIn(std::string_view(&field.value.back(), 1));
        field.value.pop_back();
    }
    if (field.value.empty()) {
        field.value = " ";
    }
}

// The first real character replaces the placeholder blank.
void append(EntryField& field, FieldScreen& screen, std::string_view key) {
    screen.actingCodes += actingCodesIn(key);
    field.value += key;
    if (field.value.size() > 1 && field.value[0] == ' ') {
        field.value.erase(0, 1);
    }
}

// While keys wait, a value that stays steady need not be drawn key by key: its screen depends
// on the value alone, so drawing it once the keys run out leaves the same screen. Steadiness
// only grows with the length, so a value of plain glyphs at least as long as when it was
// drawn steady is steady still.
bool mayWaitToDraw(const EntryField& field, const FieldScreen& screen) {
    if (!screen.drawn.steady) {
        return false;
    }
    bool longer = screen.actingCodes == 0 && field.value.size() >= screen.drawnLength;
    return longer || layoutOf(field, screen).steady;
}

// What the field holds and what it last drew; `behind` while the value is to be drawn again.
struct FieldRun {
    EntryField field;
    FieldScreen screen;
    bool behind = true;
};

// Draws the value again before the next key, unless keys wait and it may wait to be drawn;
// within a run of keys that wait the platform need not be asked.
void drawBeforeKey(Console& console, FieldRun& run, bool inRun) {
    if (!run.behind || (mayWaitToDraw(run.field, run.screen) && (inRun || console.keyWaiting()))) {
        return;
    }
    redraw(console, run.field, run.screen);
    run.behind = false;
}

// One key's change to the value, the bell for a key that no longer fits included; the value
// is drawn again before the next key.
FieldStep take(Console& console, FieldRun& run, std::string_view key) {
    FieldStep step = classify(run.field, key);
    if (step == FieldStep::Append && !fits(run.field, run.screen, key)) {
        console.bell();
        step = FieldStep::Ignore;
    }
    if (step == FieldStep::DropLast) {
        dropLast(run.field, run.screen);
    } else if (step == FieldStep::Append) {
        append(run.field, run.screen, key);
    }
    run.behind = run.behind || step != FieldStep::Ignore;
    return step;
}

// The rest of a run once the value may wait to be drawn. It may wait still after each of
// these keys, which only lengthen it, so none of them draws; and printable keys add no code
// that acts, so the room is known at once. Each stretch of keys the field takes is appended
// whole, and each key it refuses for want of room rings as before. Not for the placeholder,
// which the first character replaces.
void takeUndrawn(Console& console, FieldRun& run, std::string_view keys) {
    // Which printable keys the field appends does not change within the run: asked once each.
    std::array<bool, 128> appended{};
    for (char c = ' '; c <= '~'; ++c) {
        appended[static_cast<unsigned char>(c)] =
            classify(run.field, std::string_view(&c, 1)) == FieldStep::Append;
    }
    std::size_t left = roomLeft(run.field, run.screen, 0);
    std::size_t stretch = 0;  // the first key taken and not yet appended
    auto appendStretch = [&](std::size_t end) {
        if (end > stretch) {
            append(run.field, run.screen, keys.substr(stretch, end - stretch));
            run.behind = true;
        }
    };
    for (std::size_t i = 0; i < keys.size(); ++i) {
        bool appends = appended[static_cast<unsigned char>(keys[i]) & 127];
        if (appends && left > 0) {
            --left;
            continue;
        }
        appendStretch(i);
        stretch = i + 1;
        if (appends) {
            console.bell();
        }
    }
    appendStretch(keys.size());
}

// A paste's printable keys, each taken as if polled with the rest of the run waiting behind
// it: the value is drawn between them only where a key that waits would be drawn too.
void takeRun(Console& console, FieldRun& run, std::string_view keys) {
    for (std::size_t i = 0; i < keys.size(); ++i) {
        if (i > 0) {
            drawBeforeKey(console, run, true);
        }
        if (run.field.value.size() > 1 && mayWaitToDraw(run.field, run.screen)) {
            takeUndrawn(console, run, keys.substr(i));
            return;
        }
        take(console, run, keys.substr(i, 1));
    }
}

std::string runField(Console& console, EntryField field) {
    FieldRun run{std::move(field), {}};
    console.expectKey(lookOf(run.field.form).wait, lookOf(run.field.form).longestText);
    for (;;) {
        drawBeforeKey(console, run, false);
        if (std::string_view keys = console.typedAhead(); !keys.empty()) {
            takeRun(console, run, keys);
            console.takeTyped(keys.size());
            continue;
        }
        KeyPress key = console.waitForKey();
        if (isEscape(key)) {
            exitOnEscape(console);
        }
        bool wasBehind = run.behind;
        if (take(console, run, key) == FieldStep::Finish) {
            if (wasBehind) {
                redraw(console, run.field, run.screen);
            }
            return run.field.value;
        }
    }
}

}  // namespace

std::string editName(Console& console, int row, int column, int slot) {
    std::string name = runField(console, EntryField{" ", row, column, EntryForm::Name});
    if (name.empty() || name == " ") {
        return "Player " + std::to_string(slot);
    }
    return name.substr(0, longestName);
}

std::string editAmount(Console& console, int row, int column) {
    return runField(console, EntryField{" ", row, column, EntryForm::Amount});
}
