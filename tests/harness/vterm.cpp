// SPDX-License-Identifier: GPL-3.0-or-later
// The terminal emulator that reads back what the game writes: libvterm.
#include "harness/vterm.h"

#include <vterm.h>

namespace {

constexpr std::size_t unknownSampleLimit = 8;

int colourOf(const VTermColor& colour, bool foreground) {
    if (foreground ? VTERM_COLOR_IS_DEFAULT_FG(&colour) : VTERM_COLOR_IS_DEFAULT_BG(&colour)) {
        return -1;
    }
    return VTERM_COLOR_IS_INDEXED(&colour) ? colour.indexed.idx : -2;
}

}  // namespace

struct Vterm::State {
    VTerm* vt = nullptr;
    VTermScreen* screen = nullptr;
    VtScreen view;
    int bells = 0;
    int unknown = 0;
    std::vector<std::string> unknownSamples;

    void noteUnknown(std::string sample) {
        ++unknown;
        if (unknownSamples.size() < unknownSampleLimit) {
            unknownSamples.push_back(std::move(sample));
        }
    }

    void refresh() {
        for (int row = 0; row < view.rows(); ++row) {
            for (int column = 0; column < view.columns(); ++column) {
                VTermScreenCell cell{};
                vterm_screen_get_cell(screen, VTermPos{row, column}, &cell);
                VtCell shown;
                // The right half of a wide glyph holds -1, an untouched cell nothing.
                shown.glyph = cell.chars[0] == 0 || cell.chars[0] == static_cast<uint32_t>(-1)
                                  ? U' '
                                  : static_cast<char32_t>(cell.chars[0]);
                shown.foreground = colourOf(cell.fg, true);
                shown.background = colourOf(cell.bg, false);
                shown.bold = cell.attrs.bold != 0;
                shown.blink = cell.attrs.blink != 0;
                shown.reverse = cell.attrs.reverse != 0;
                shown.underline = cell.attrs.underline != 0;
                view.put(row + 1, column + 1, shown);
            }
        }
        VTermPos cursor{};
        vterm_state_get_cursorpos(vterm_obtain_state(vt), &cursor);
        view.cursor.row = cursor.row + 1;
        view.cursor.column = cursor.col + 1;
    }
};

namespace {

Vterm::State& stateOf(void* user) {
    return *static_cast<Vterm::State*>(user);
}

int onTermProp(VTermProp prop, VTermValue* value, void* user) {
    if (prop == VTERM_PROP_CURSORVISIBLE) {
        stateOf(user).view.cursor.visible = value->boolean != 0;
    }
    return 1;
}

int onBell(void* user) {
    ++stateOf(user).bells;
    return 1;
}

int onUnknownControl(unsigned char control, void* user) {
    stateOf(user).noteUnknown("control " + std::to_string(control));
    return 1;
}

// Sequences terminfo sends that libvterm does not keep but that change no cell, each with the
// first parameter it must have, or -1 for any.
struct Harmless {
    const char* leader;
    char command;
    long first;
};
constexpr Harmless harmless[] = {
    {"", 't', 22},   // xterm's title stack, kept by smcup (xterm ctlseqs: XTWINOPS)
    {"", 't', 23},   // and given back by rmcup
    {"?", 'c', -1},  // the Linux console's cursor shape, in its civis and cnorm (console_codes)
};

bool touchesNoCell(const char* leader, long first, const char* intermediate, char command) {
    std::string lead = leader != nullptr ? leader : "";
    if (intermediate != nullptr && *intermediate != 0) {
        return false;
    }
    for (const Harmless& h : harmless) {
        if (lead == h.leader && command == h.command && (h.first < 0 || first == h.first)) {
            return true;
        }
    }
    return false;
}

int onUnknownCsi(const char* leader, const long args[], int count, const char* intermediate,
                 char command, void* user) {
    if (touchesNoCell(leader, count > 0 ? CSI_ARG(args[0]) : -1, intermediate, command)) {
        return 1;
    }
    std::string sample = "\\e[";
    sample += leader != nullptr ? leader : "";
    for (int i = 0; i < count; ++i) {
        if (i > 0) {
            sample += ';';
        }
        if (!CSI_ARG_IS_MISSING(args[i])) {
            sample += std::to_string(CSI_ARG(args[i]));
        }
    }
    sample += intermediate != nullptr ? intermediate : "";
    sample += command;
    stateOf(user).noteUnknown(sample);
    return 1;
}

int onUnknownString(const char* command, size_t length, void* user) {
    stateOf(user).noteUnknown("string " + std::string(command, length));
    return 1;
}

const VTermScreenCallbacks screenCallbacks = {
    .damage = nullptr,
    .moverect = nullptr,
    .movecursor = nullptr,
    .settermprop = onTermProp,
    .bell = onBell,
    .resize = nullptr,
    .sb_pushline = nullptr,
    .sb_popline = nullptr,
};

const VTermParserCallbacks unknownCallbacks = {
    .text = nullptr,
    .control = onUnknownControl,
    .escape = nullptr,
    .csi = onUnknownCsi,
    .osc = onUnknownString,
    .dcs = onUnknownString,
    .resize = nullptr,
};

}  // namespace

Vterm::Vterm(int rows, int columns) : state_(std::make_unique<State>()) {
    state_->view = VtScreen(rows, columns);
    state_->vt = vterm_new(rows, columns);
    vterm_set_utf8(state_->vt, 1);
    state_->screen = vterm_obtain_screen(state_->vt);
    vterm_screen_set_callbacks(state_->screen, &screenCallbacks, state_.get());
    vterm_screen_set_unrecognised_fallbacks(state_->screen, &unknownCallbacks, state_.get());
    vterm_screen_enable_altscreen(state_->screen, 1);
    vterm_screen_reset(state_->screen, 1);
    state_->refresh();
}

Vterm::~Vterm() {
    if (state_ != nullptr) {
        vterm_free(state_->vt);
    }
}

Vterm::Vterm(Vterm&&) noexcept = default;
Vterm& Vterm::operator=(Vterm&& other) noexcept {
    if (this != &other) {
        if (state_ != nullptr) {
            vterm_free(state_->vt);
        }
        state_ = std::move(other.state_);
    }
    return *this;
}

void Vterm::feed(std::string_view bytes) {
    if (bytes.empty()) {
        return;
    }
    vterm_input_write(state_->vt, bytes.data(), bytes.size());
    // Answers to queries pile up in libvterm's output buffer; nobody reads them here.
    char discard[256];
    while (vterm_output_read(state_->vt, discard, sizeof discard) > 0) {
    }
    state_->refresh();
}

const VtScreen& Vterm::screen() const {
    return state_->view;
}

int Vterm::bells() const {
    return state_->bells;
}

int Vterm::unknownSequences() const {
    return state_->unknown;
}

const std::vector<std::string>& Vterm::unknownSamples() const {
    return state_->unknownSamples;
}
