// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader holds, the bytes read and not yet keys, and the taking of keys from them.
#pragma once

#include <algorithm>
#include <chrono>
#include <cstddef>
#include <span>
#include <string>
#include <string_view>

#include "terminal/input_deadline.h"
#include "terminal/key_decoder.h"

// Bytes read land in `input` itself, after those that wait, so none is copied on the way;
// taking keys from the front moves only the mark, so a flood costs the same per byte however
// long it is.
struct ReaderState {
    std::string input;  // room for reads; only [inputAt, inputEnd) waits
    std::size_t inputAt = 0;
    std::size_t inputEnd = 0;
    WaitClock::time_point inputSince{};  // when the last bytes came
    std::chrono::milliseconds escapeDelay{25};
    HighBytes highBytes = HighBytes::Utf8;
    // The start of a sequence whose rest did not come in time, taken already as what it was
    // alone. Its rest may still come late over a slow link: then it goes with it, and is not
    // typed as keys of its own.
    std::string cut;
    WaitClock::time_point cutSince{};
};

// A rest that comes later than this after its start is taken as keys typed afresh.
inline constexpr std::chrono::milliseconds lateRestWindow{1000};

void learnInput(ReaderState& reader, HighBytes high, std::chrono::milliseconds escapeDelay);

inline std::string_view pendingInput(const ReaderState& reader) {
    return std::string_view(reader.input).substr(reader.inputAt, reader.inputEnd - reader.inputAt);
}

// Room for a read of up to `size` bytes after those that wait; then `tookBytes` counts in
// those that came, at `now`.
std::span<char> readRoom(ReaderState& reader, std::size_t size);
void tookBytes(ReaderState& reader, std::size_t count, WaitClock::time_point now);

// When the wait must end for the rest of a sequence begun.
WaitFacts inputWaitFacts(const ReaderState& reader);

// A blank to a tilde; DEL, the byte after them, is Backspace, which the decoder gives.
inline bool isPrintable(char byte) {
    return byte >= ' ' && byte <= '~';
}

// Most of a paste is printable bytes, each a key of its own: taken without the decoder and
// without a call, each key made in its caller's place.
inline bool printableAtFront(const ReaderState& reader) {
    return reader.inputAt < reader.inputEnd && reader.cut.empty() &&
           isPrintable(reader.input[reader.inputAt]);
}

// The printable byte at the front as its key, built in the caller's return place so that no
// string is moved on the way out.
inline KeyPress takePrintable(ReaderState& reader) {
    return KeyPress(1, reader.input[reader.inputAt++]);
}

// The printable bytes at the front, each a whole key, as one run; none while a sequence's
// start waits for a late rest.
inline std::string_view printableRun(const ReaderState& reader) {
    if (!reader.cut.empty()) {
        return {};
    }
    std::string_view input = pendingInput(reader);
    auto end = std::find_if_not(input.begin(), input.end(), isPrintable);
    return input.substr(0, static_cast<std::size_t>(end - input.begin()));
}

// Takes the first `count` bytes of that run as keys.
inline void takePrintables(ReaderState& reader, std::size_t count) {
    reader.inputAt += std::min(count, reader.inputEnd - reader.inputAt);
}

// The next key the bytes read hold at `now`: a sequence begun is taken as it stands once its
// rest has been waited for long enough. Empty while the bytes hold no key yet.
KeyPress takeKey(ReaderState& reader, WaitClock::time_point now);
// The same, but a sequence begun waits however long: no clock is read while keys are whole.
inline KeyPress takeWholeKey(ReaderState& reader) {
    if (printableAtFront(reader)) {
        return takePrintable(reader);
    }
    return takeKey(reader, WaitClock::time_point::min());
}

// True when the bytes read hold a whole key, which takeKey gives at once.
bool keyDecodedWhole(const ReaderState& reader);
inline bool keyWhole(const ReaderState& reader) {
    return printableAtFront(reader) ||
           (reader.inputAt < reader.inputEnd && reader.cut.empty() && keyDecodedWhole(reader));
}
