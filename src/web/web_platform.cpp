// SPDX-License-Identifier: GPL-3.0-or-later
#include "web/web_platform.h"

#include <emscripten/emscripten.h>

#include <string>

#include "web/page_frame.h"

// The page's side of each call is `Module.pocketPage`, in page/platform.js; it reads and writes
// the records of page_frame.h at the offsets that page_tables exports.
EM_JS(void, pc_present, (const PageFrame* frame), { Module.pocketPage.present(frame); });
EM_JS(int, pc_take_key, (char* out), { return Module.pocketPage.takeKey(out); });
EM_ASYNC_JS(int, pc_wait_key, (char* out), { return await Module.pocketPage.waitKey(out); });
EM_JS(void, pc_narrate, (const PageFrame* frame), { Module.pocketPage.narrate(frame); });
EM_JS(int, pc_key_waiting, (), { return Module.pocketPage.keyWaiting() ? 1 : 0; });
EM_JS(void, pc_bell, (), { Module.pocketPage.bell(); });
EM_JS(void, pc_now, (PageTime * time), { Module.pocketPage.now(time); });
EM_JS(double, pc_steady_seconds, (), { return Module.pocketPage.steadySeconds(); });
EM_JS(void, pc_results, (const char* csv, int csvLength, const char* table, int tableLength), {
    Module.pocketPage.results(UTF8ToString(csv, csvLength), UTF8ToString(table, tableLength));
});
// The page names the kind by tables.keyWaits, which page_tables writes from the enum.
EM_JS(void, pc_expect_key, (int kind, double longestText),
      { Module.pocketPage.expectKey(kind, longestText); });

namespace {

PageFrame frame;
bool presentedBefore = false;

}  // namespace

void WebPlatform::present(const Screen& screen, const CursorView& cursor) {
    bool changed = false;
    std::int32_t blinking = 0;
    for (std::size_t i = 0; i < screen.cells.size(); ++i) {
        std::uint8_t glyph = screen.cells[i].character;
        std::uint8_t colours = packedColours(screen.cells[i]);
        changed = changed || glyph != frame.glyphs[i] || colours != frame.colours[i];
        blinking += screen.cells[i].blink ? 1 : 0;
        frame.glyphs[i] = glyph;
        frame.colours[i] = colours;
    }
    // The first frame is new to the page whatever it holds.
    frame.cellsChanged = changed || !presentedBefore ? 1 : 0;
    presentedBefore = true;
    frame.blinkingCells = blinking;
    frame.cursorRow = cursor.row;
    frame.cursorColumn = cursor.column;
    frame.cursorShape = static_cast<std::int32_t>(cursor.shape);
    pc_present(&frame);
}

void WebPlatform::narrate(const Narration& narration) {
    std::size_t length = 0;
    for (const std::string& words : wordsOf(narration)) {
        std::string line = (length > 0 ? "\n" : "") + words;
        // What does not fit is left out whole, never cut inside a character.
        if (length + line.size() > frame.words.size()) {
            break;
        }
        line.copy(frame.words.data() + length, line.size());
        length += line.size();
    }
    frame.wordsLength = static_cast<std::int32_t>(length);
    ++frame.wordsVersion;
    pc_narrate(&frame);
}

bool WebPlatform::keyWaiting() {
    return pc_key_waiting() != 0;
}

KeyPress WebPlatform::readKey() {
    char bytes[pageKeyBytes] = {};
    // A queued key is taken at once; only when none is, or the page's turn has come, the game
    // sleeps.
    int length = pc_take_key(bytes);
    if (length < 0) {
        length = pc_wait_key(bytes);
    }
    return KeyPress(bytes, static_cast<std::size_t>(length));
}

void WebPlatform::bell() {
    pc_bell();
}

LocalTime WebPlatform::now() {
    PageTime time;
    pc_now(&time);
    return LocalTime{static_cast<int>(time.year), static_cast<int>(time.month),
                     static_cast<int>(time.day), time.secondsSinceMidnight};
}

double WebPlatform::steadySeconds() {
    return pc_steady_seconds();
}

void WebPlatform::shareResults(std::string_view csv, std::string_view table) {
    pc_results(csv.data(), static_cast<int>(csv.size()), table.data(),
               static_cast<int>(table.size()));
}

void WebPlatform::expectKey(KeyWait kind, std::size_t longestText) {
    pc_expect_key(static_cast<int>(kind), static_cast<double>(longestText));
}
