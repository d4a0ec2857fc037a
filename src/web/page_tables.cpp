// SPDX-License-Identifier: GPL-3.0-or-later
// Writes, at build time, what the page's script reads from the game: the layout of the records
// it shares with the module, the enum values, code page 437, each browser key's game key, the
// places of the screens that the large-text view reads, and how to play.
// Usage: page_tables SCRIPT CP437_LIST (run by node: the build's own compiler makes it).
#include <cstddef>
#include <cstdio>
#include <fstream>
#include <map>
#include <set>
#include <stdexcept>
#include <string>
#include <vector>

#include "board/board.h"
#include "console/cp437.h"
#include "console/key_wait.h"
#include "game/game_state.h"
#include "program/rules_text.h"
#include "screen_parts/layout.h"
#include "web/browser_keys.h"
#include "web/page_frame.h"

namespace {

// The page's names for the cursor's shapes, as window.pocketchanger.screen() gives them.
const char* shapeName(CursorShape shape) {
    switch (shape) {
        case CursorShape::Hidden:
            return "hidden";
        case CursorShape::Underline:
            return "overwrite";
        case CursorShape::HalfBlock:
            return "insert";
    }
    return "hidden";
}

std::string quoted(const std::u32string& text) {
    std::string out = "\"";
    for (char32_t c : text) {
        if (c == '"' || c == '\\') {
            out += '\\';
            out += static_cast<char>(c);
        } else if (c >= 32 && c < 127) {
            out += static_cast<char>(c);
        } else {
            char escape[8];
            std::snprintf(escape, sizeof escape, "\\u%04x", static_cast<unsigned>(c));
            out += escape;
        }
    }
    return out + "\"";
}

std::u32string widened(std::string_view text) {
    return std::u32string(text.begin(), text.end());
}

// A key as one number: its length times 65536, then its second byte times 256, then its first.
long encoded(const KeyPress& press) {
    long value = static_cast<long>(press.size()) << 16;
    for (std::size_t i = 0; i < press.size(); ++i) {
        value |= static_cast<long>(static_cast<unsigned char>(press[i])) << (8 * i);
    }
    return value;
}

// Stand for every event `key` and `code` outside the lists below.
const std::u32string otherKey = U"\U0000E000";
const std::u32string otherCode = U"Unidentified";

// What an event's `key` can be: a name, or one character.
std::vector<std::u32string> candidateKeys() {
    std::set<std::u32string> keys{otherKey, U"Unidentified"};
    for (std::string_view name : namedKeyNames()) {
        keys.insert(widened(name));
    }
    for (char32_t c = 1; c < 0x10000; ++c) {
        if (c < 256 || unicodeToCp437(c) >= 0) {
            keys.insert(std::u32string(1, c));
        }
    }
    return {keys.begin(), keys.end()};
}

std::vector<std::u32string> candidateCodes() {
    std::vector<std::u32string> codes{otherCode};
    for (char c = 'A'; c <= 'Z'; ++c) {
        codes.push_back(U"Key" + std::u32string(1, static_cast<char32_t>(c)));
    }
    for (char c = '0'; c <= '9'; ++c) {
        codes.push_back(U"Digit" + std::u32string(1, static_cast<char32_t>(c)));
    }
    return codes;
}

// Modifiers as the page numbers them: 1 Ctrl, 2 Alt, 4 Shift, 8 Meta.
KeyPress gameKeyOf(const std::u32string& key, const std::u32string& code, int modifiers) {
    BrowserKey event;
    if (key.size() == 1) {
        event.character = key[0];
    } else {
        event.name = std::string(key.begin(), key.end());
    }
    event.code = std::string(code.begin(), code.end());
    event.ctrl = (modifiers & 1) != 0;
    event.alt = (modifiers & 2) != 0;
    event.shift = (modifiers & 4) != 0;
    event.meta = (modifiers & 8) != 0;
    return gameKey(event);
}

// For one set of modifiers, the game's keys by the event's `key` or else by its `code`: the
// mapping is checked over every candidate to depend on one of them alone.
struct KeyMap {
    bool byKey = true;
    std::map<std::u32string, long> keys;  // only the game's keys
};

KeyMap keyMap(int modifiers, const std::vector<std::u32string>& keys,
              const std::vector<std::u32string>& codes) {
    KeyMap map;
    bool byCode = true;
    for (const std::u32string& key : keys) {
        KeyPress first = gameKeyOf(key, codes.front(), modifiers);
        for (const std::u32string& code : codes) {
            KeyPress press = gameKeyOf(key, code, modifiers);
            map.byKey = map.byKey && press == first;
            byCode = byCode && press == gameKeyOf(keys.front(), code, modifiers);
        }
    }
    if (!map.byKey && !byCode) {
        throw std::runtime_error("keys with modifiers " + std::to_string(modifiers) +
                                 " depend on both the key and its place");
    }
    for (const std::u32string& item : map.byKey ? keys : codes) {
        KeyPress press = map.byKey ? gameKeyOf(item, otherCode, modifiers)
                                   : gameKeyOf(otherKey, item, modifiers);
        bool other = item == otherKey || item == otherCode;
        if (other && !press.empty()) {
            throw std::runtime_error("an unlisted key would be the game's");
        }
        if (!press.empty()) {
            map.keys[item] = encoded(press);
        }
    }
    return map;
}

// The index of the item in the list, added when it is not there yet.
std::size_t indexIn(std::vector<std::string>& list, const std::string& item) {
    std::size_t index = 0;
    while (index < list.size() && list[index] != item) {
        ++index;
    }
    if (index == list.size()) {
        list.push_back(item);
    }
    return index;
}

// The single characters of a map as runs: each run's characters follow one another, and so do
// their keys, so that "ABC" from 65537 stands for A, B and C as 65537, 65538 and 65539.
std::string characterRuns(const KeyMap& map) {
    std::string runs;
    std::u32string run;
    long first = 0;
    auto close = [&] {
        if (!run.empty()) {
            runs +=
                (runs.empty() ? "[" : ", [") + ::quoted(run) + ", " + std::to_string(first) + "]";
        }
    };
    for (const auto& [item, value] : map.keys) {
        if (item.size() != 1) {
            continue;
        }
        bool follows = !run.empty() && item[0] == run.back() + 1 &&
                       value == first + static_cast<long>(run.size());
        if (!follows) {
            close();
            run.clear();
            first = value;
        }
        run += item[0];
    }
    close();
    return "[" + runs + "]";
}

// Each set of modifiers' map as the parts it joins, named keys apart from characters, so that
// maps which share their characters carry them once.
std::string keyTables() {
    std::vector<std::u32string> keys = candidateKeys();
    std::vector<std::u32string> codes = candidateCodes();
    std::vector<std::string> names;
    std::vector<std::string> characters;
    std::vector<std::string> maps;
    std::string byModifiers;
    for (int modifiers = 0; modifiers < 16; ++modifiers) {
        KeyMap map = keyMap(modifiers, keys, codes);
        std::string named;
        for (const auto& [item, value] : map.keys) {
            if (item.size() != 1) {
                named += (named.empty() ? "" : ", ") + quoted(item) + ": " + std::to_string(value);
            }
        }
        std::string joined =
            std::string("{by: '") + (map.byKey ? "key" : "code") +
            "', names: " + std::to_string(indexIn(names, "{" + named + "}")) +
            ", characters: " + std::to_string(indexIn(characters, characterRuns(map))) + "}";
        byModifiers += (modifiers ? ", " : "") + std::to_string(indexIn(maps, joined));
    }
    // Typed for the page's type check: the parts differ in their keys.
    std::string out = "  keyNames: /** @type {Record<string, number>[]} */ ([\n";
    for (const std::string& part : names) {
        out += "    " + part + ",\n";
    }
    out += "  ]),\n  keyCharacters: /** @type {[string, number][][]} */ ([\n";
    for (const std::string& part : characters) {
        out += "    " + part + ",\n";
    }
    out += "  ]),\n  keyMaps: [\n";
    for (const std::string& map : maps) {
        out += "    " + map + ",\n";
    }
    return out + "  ],\n  keyMapByModifiers: [" + byModifiers + "],\n";
}

// The kinds of wait by their values, as the platform hands the page a kind.
std::string keyWaitList() {
    std::string list;
    for (std::string_view name : keyWaitNames) {
        list += (list.empty() ? "'" : ", '") + std::string(name) + "'";
    }
    return list;
}

// Where the large-text view finds the parts of the screens: each square's first token cell
// and name, each slot's token, the setup's question rows, the board's frame, the legend, the
// message box and the prompt lines, as 1-based rows and columns, the last ones included.
std::string screenPlaces() {
    namespace frame = layout::frame;
    namespace box = layout::messageBox;
    std::string squares;
    for (const BoardSquare& square : boardSquares()) {
        squares += std::string(squares.empty() ? "" : ", ") + "[" + std::to_string(square.row) +
                   ", " + std::to_string(square.column) + ", " +
                   quoted(widened(placeName(square.place))) + "]";
    }
    std::string tokens;
    for (unsigned char token : slotTokens) {
        tokens += (tokens.empty() ? "" : ", ") + std::to_string(token);
    }
    auto area = [](int top, int bottom, int left, int right) {
        return "{top: " + std::to_string(top) + ", bottom: " + std::to_string(bottom) +
               ", left: " + std::to_string(left) + ", right: " + std::to_string(right) + "}";
    };
    const int frameRight = frame::column + frame::cellsAcross * frame::cellStep;
    return "  places: {\n    squares: [" + squares + "],\n    tokens: [" + tokens +
           "],\n    header: " + area(1, layout::titleHeader::lastRow, 1, screenColumns) +
           ",\n    question: " +
           area(layout::firstRowBelowHeader, layout::setup::escHintRow - 1, 1, screenColumns) +
           ",\n    frame: " + area(frame::topRow, frame::bottomRow, frame::column, frameRight) +
           ",\n    legend: " +
           area(layout::legend::firstRow, layout::legend::firstRow + playerSlots - 1,
                layout::legend::column, box::column - 1) +
           ",\n    messageBox: " +
           area(box::firstInsideRow, box::lastInsideRow, box::insideColumn,
                box::insideColumn + box::width - 1) +
           ",\n    promptLines: " +
           area(layout::promptLine.row, layout::resultLine.row, layout::promptLine.column,
                frame::rightSideColumn - 1) +
           "\n  },\n";
}

// How to play, for the page's dialog to show as text: each section's heading and its entries.
std::string rulesSection(const RulesSection& section) {
    std::string entries;
    for (const RulesEntry& entry : section.entries) {
        entries += std::string(entries.empty() ? "" : ",\n") +
                   "      {term: " + quoted(widened(entry.term)) +
                   ", text: " + quoted(widened(entry.text)) + "}";
    }
    return "{heading: " + quoted(widened(section.heading)) + ", entries: [\n" + entries + "]}";
}

std::string rulesTable() {
    const GameRules rules = gameRules();
    std::string play;
    for (const RulesSection& section : rules.play) {
        play += "    " + rulesSection(section) + ",\n";
    }
    return "  rules: {\n  play: [\n" + play + "  ],\n  keys: " + rulesSection(rules.keys) +
           ",\n  winningHint: " + quoted(widened(winningAmountHint())) + "},\n";
}

std::string script() {
    std::string cp437;
    for (int code = 0; code < 256; ++code) {
        cp437 += (code ? "," : "") + std::to_string(static_cast<unsigned long>(
                                         cp437ToUnicode(static_cast<unsigned char>(code))));
    }
    // By value, as the platform hands the page a shape.
    std::string shapes;
    int value = 0;
    for (CursorShape shape :
         {CursorShape::Hidden, CursorShape::Underline, CursorShape::HalfBlock}) {
        if (static_cast<int>(shape) != value++) {
            throw std::runtime_error("the cursor's shapes are not numbered 0, 1, 2 in order");
        }
        shapes += (shapes.empty() ? "'" : ", '") + std::string(shapeName(shape)) + "'";
    }
    auto field = [](const char* name, std::size_t offset) {
        return std::string(name) + ": " + std::to_string(offset);
    };
    return "// Made at build time by page_tables from the game's own tables: not to be edited.\n"
           "export const tables = {\n"
           "  rows: " +
           std::to_string(screenRows) + ", columns: " + std::to_string(screenColumns) +
           ",\n  squareWidth: " + std::to_string(layout::frame::cellWidth) + ",\n  frame: {" +
           field("size", sizeof(PageFrame)) + ", " + field("glyphs", offsetof(PageFrame, glyphs)) +
           ", " + field("colours", offsetof(PageFrame, colours)) + ", " +
           field("cursorRow", offsetof(PageFrame, cursorRow)) + ", " +
           field("cursorColumn", offsetof(PageFrame, cursorColumn)) + ", " +
           field("cursorShape", offsetof(PageFrame, cursorShape)) + ", " +
           field("cellsChanged", offsetof(PageFrame, cellsChanged)) + ", " +
           field("blinkingCells", offsetof(PageFrame, blinkingCells)) + ", " +
           field("wordsVersion", offsetof(PageFrame, wordsVersion)) + ", " +
           field("wordsLength", offsetof(PageFrame, wordsLength)) + ", " +
           field("words", offsetof(PageFrame, words)) + "},\n" + "  time: {" +
           field("year", offsetof(PageTime, year)) + ", " +
           field("month", offsetof(PageTime, month)) + ", " +
           field("day", offsetof(PageTime, day)) + ", " +
           field("seconds", offsetof(PageTime, secondsSinceMidnight)) + "},\n" + "  packing: {" +
           field("foregroundMask", packing::foregroundMask) + ", " +
           field("backgroundShift", packing::backgroundShift) + ", " +
           field("backgroundMask", packing::backgroundMask) + ", " +
           field("blinkBit", packing::blinkBit) + "},\n" +
           "  keyBytes: " + std::to_string(pageKeyBytes) + ",\n" + "  cp437: [" + cp437 + "],\n" +
           keyTables() + screenPlaces() + rulesTable() + "  keyWaits: [" + keyWaitList() +
           "],\n  shapes: [" + shapes + "]\n};\n";
}

}  // namespace

int main(int argc, char** argv) {
    if (argc != 3) {
        std::fputs("usage: page_tables SCRIPT CP437_LIST\n", stderr);
        return 2;
    }
    try {
        std::ofstream(argv[1]) << script();
        std::ofstream list(argv[2]);
        for (int code = 0; code < 256; ++code) {
            list << std::hex
                 << static_cast<unsigned long>(cp437ToUnicode(static_cast<unsigned char>(code)))
                 << "\n";
        }
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "page_tables: %s\n", failure.what());
        return 1;
    }
    return 0;
}
