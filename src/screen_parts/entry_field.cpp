// The key-by-key entry fields: a name field and an amount field sharing one key loop.
#include "screen_parts/entry_field.h"

#include <cstddef>
#include <string>

#include "screen_parts/colours.h"
#include "screen_parts/exit_on_escape.h"

namespace {

constexpr std::size_t longestName = 10;

enum class FieldStep { Finish, DropLast, Redraw, Append, Ignore };

// The blanks after the value wipe what a Backspace took away.
void redraw(Console& console, const EntryField& field) {
    if (field.form == EntryForm::Name) {
        console.moveCursor(field.row, field.column);
        setColour(console, colour::plain);
        console.printText(field.value);
        console.printLine("    ");
        setColour(console, colour::hidden);
    } else {
        setColour(console, colour::entry);
        console.moveCursor(field.row, field.column);
        console.printText(field.value);
        console.printLine(" ");
    }
}

bool isAmountCharacter(const KeyPress& key) {
    return key.size() == 1 && ((key[0] >= '0' && key[0] <= '9') || key[0] == '.');
}

FieldStep classify(const EntryField& field, const KeyPress& key) {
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

void dropLast(EntryField& field) {
    if (!field.value.empty()) {
        field.value.pop_back();
    }
    if (field.value.empty()) {
        field.value = " ";
    }
}

// The first real character replaces the placeholder blank.
void append(EntryField& field, const KeyPress& key) {
    field.value += key;
    if (field.value.size() > 1 && field.value[0] == ' ') {
        field.value.erase(0, 1);
    }
}

std::string runField(Console& console, EntryField field) {
    for (;;) {
        redraw(console, field);
        FieldStep step = FieldStep::Ignore;
        KeyPress key;
        while (step == FieldStep::Ignore) {
            key = console.waitForKey();
            if (isEscape(key)) {
                exitOnEscape(console);
            }
            step = classify(field, key);
        }
        switch (step) {
            case FieldStep::Finish:
                return field.value;
            case FieldStep::DropLast:
                dropLast(field);
                break;
            case FieldStep::Append:
                append(field, key);
                break;
            case FieldStep::Redraw:
            case FieldStep::Ignore:
                break;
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
