// SPDX-License-Identifier: GPL-3.0-or-later
// A platform for tests: scripted keys, a ticking clock, a record of what was shown.
#include "support/scripted_platform.h"

#include "console/console.h"
#include "game/game_state.h"
#include "program/program.h"

ScriptedPlatform::ScriptedPlatform(std::vector<KeyPress> script)
    : keys(script.begin(), script.end()) {}

void ScriptedPlatform::present(const Screen& screen, const CursorView& cursor) {
    ++presentations;
    lastScreen = screen;
    lastCursor = cursor;
}

KeyPress ScriptedPlatform::readKey() {
    if (keys.empty()) {
        throw ScriptEnd{};
    }
    KeyPress key = keys.front();
    keys.pop_front();
    ++keysRead;
    steady += keyStep;
    waitsRead.push_back(expected);
    return key;
}

LocalTime ScriptedPlatform::now() {
    LocalTime reading = clock;
    clock.secondsSinceMidnight += clockStep;
    if (clock.secondsSinceMidnight >= 86400.0) {
        clock.secondsSinceMidnight -= 86400.0;
    }
    return reading;
}

void ScriptedPlatform::type(std::string_view text) {
    for (char c : text) {
        keys.push_back(KeyPress(1, c));
    }
}

std::vector<KeyPress> keysOf(std::string_view text) {
    std::vector<KeyPress> result;
    for (char c : text) {
        result.push_back(KeyPress(1, c));
    }
    return result;
}

std::vector<KeyPress> repeated(std::size_t count, const KeyPress& key) {
    return std::vector<KeyPress>(count, key);
}

std::vector<KeyPress> joined(std::initializer_list<std::vector<KeyPress>> parts) {
    std::vector<KeyPress> keys;
    for (const auto& part : parts) {
        keys.insert(keys.end(), part.begin(), part.end());
    }
    return keys;
}

bool runWholeProgram(Platform& platform) {
    Console console(platform);
    GameState state;
    LessonRecord lesson;
    try {
        runProgram(state, lesson, console);
    } catch (const ScriptEnd&) {
        return false;
    } catch (const ProgramExit&) {
    }
    return true;
}
