// The page's call for each keydown: the game's key for it, or none, which leaves the key to
// the browser. The page writes the event's text fields into the record first.
#include <emscripten/emscripten.h>

#include <cstring>

#include "web/browser_keys.h"

namespace {

struct KeyEvent {
    char name[32];
    char code[32];
    char key[2];  // the game's key, as long as the call's result says
};

KeyEvent event;

std::string field(const char* text, std::size_t size) {
    return std::string(text, strnlen(text, size));
}

}  // namespace

extern "C" {

EMSCRIPTEN_KEEPALIVE KeyEvent* pc_key_event() {
    return &event;
}

// Modifiers: 1 Ctrl, 2 Alt, 4 Shift, 8 Meta.
EMSCRIPTEN_KEEPALIVE int pc_game_key(int character, int modifiers) {
    BrowserKey key{field(event.name, sizeof event.name),
                   static_cast<char32_t>(character),
                   field(event.code, sizeof event.code),
                   (modifiers & 1) != 0,
                   (modifiers & 2) != 0,
                   (modifiers & 4) != 0,
                   (modifiers & 8) != 0};
    KeyPress press = gameKey(key);
    std::memcpy(event.key, press.data(), press.size());
    return static_cast<int>(press.size());
}
}
