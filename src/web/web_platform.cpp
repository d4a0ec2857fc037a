#include "web/web_platform.h"

#include <emscripten/emscripten.h>

#include <array>
#include <cstdint>

#include "console/cp437.h"

// The page's side of each call is `Module.pocketPage`, in page/page.js.
EM_JS(void, pc_present,
      (const std::uint32_t* glyphs, const std::uint8_t* colours, int row, int column, int shape),
      { Module.pocketPage.present(glyphs, colours, row, column, shape); });
EM_ASYNC_JS(int, pc_next_key, (char* out), { return await Module.pocketPage.nextKey(out); });
EM_JS(void, pc_bell, (), { Module.pocketPage.bell(); });
EM_JS(void, pc_now, (double* fields), { Module.pocketPage.now(fields); });
// The kind goes by its name, so the page holds no copy of the enum's values.
EM_JS(void, pc_expect_key, (const char* kind, double longestText),
      { Module.pocketPage.expectKey(UTF8ToString(kind), longestText); });

namespace {

// One frame as the page reads it: each cell's Unicode glyph, and its colours in one byte.
struct Frame {
    std::array<std::uint32_t, screenRows * screenColumns> glyphs{};
    std::array<std::uint8_t, screenRows * screenColumns> colours{};
};

Frame frame;

// Foreground in the low four bits, background in the next three, blink in the top one.
std::uint8_t packedColours(const Cell& cell) {
    return static_cast<std::uint8_t>((cell.foreground & 15) | (cell.background & 7) << 4 |
                                     (cell.blink ? 128 : 0));
}

}  // namespace

void WebPlatform::present(const Screen& screen, const CursorView& cursor) {
    for (std::size_t i = 0; i < screen.cells.size(); ++i) {
        frame.glyphs[i] = cp437ToUnicode(screen.cells[i].character);
        frame.colours[i] = packedColours(screen.cells[i]);
    }
    pc_present(frame.glyphs.data(), frame.colours.data(), cursor.row, cursor.column,
               static_cast<int>(cursor.shape));
}

KeyPress WebPlatform::readKey() {
    char bytes[2] = {};
    int length = pc_next_key(bytes);
    return KeyPress(bytes, static_cast<std::size_t>(length));
}

void WebPlatform::bell() {
    pc_bell();
}

LocalTime WebPlatform::now() {
    double fields[4] = {};
    pc_now(fields);
    return LocalTime{static_cast<int>(fields[0]), static_cast<int>(fields[1]),
                     static_cast<int>(fields[2]), fields[3]};
}

void WebPlatform::expectKey(KeyWait kind, std::size_t longestText) {
    // The names are string literals, so each view ends in a zero.
    pc_expect_key(nameOf(kind).data(), static_cast<double>(longestText));
}
