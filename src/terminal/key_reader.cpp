// SPDX-License-Identifier: GPL-3.0-or-later
// What the reader holds, the bytes read and not yet keys, and the taking of keys from them.
#include "terminal/key_reader.h"

#include <algorithm>
#include <cstring>
#include <optional>

namespace {

constexpr char escape = 0x1b;
// A sequence's start kept for a late rest: longer ones are reports, not keys.
constexpr std::size_t longestCut = 16;
// Enough of the bytes that came to finish any key begun in a cut.
constexpr std::size_t restLooked = 32;

bool sequenceDue(const ReaderState& reader, WaitClock::time_point now) {
    auto due = nextDeadline(inputWaitFacts(reader));
    return due && now >= *due;
}

// The bytes that came go with the cut they follow when together they make a longer key or
// sequence. An Esc that came starts a new one; a lone Esc taken as the key and one byte after
// it are the Esc key and a typed key, not Alt.
std::optional<DecodedInput> restOfCut(const ReaderState& reader, std::string_view input,
                                      MoreInput more) {
    if (reader.cut.empty() || input.front() == escape ||
        reader.inputSince - reader.cutSince > lateRestWindow) {
        return std::nullopt;
    }
    std::string joined = reader.cut;
    joined.append(input.substr(0, restLooked));
    DecodedInput decoded = decodeKey(joined, more, reader.highBytes);
    if (decoded.status == DecodeStatus::Incomplete) {
        return decoded;
    }
    const bool escThenOne = reader.cut == std::string_view(&escape, 1) && decoded.length == 2;
    if (decoded.length <= reader.cut.size() || escThenOne) {
        return std::nullopt;
    }
    decoded.length -= reader.cut.size();
    // One byte that makes no key with the cut is as likely a key typed afresh.
    if (decoded.status == DecodeStatus::Dropped && decoded.length < 2) {
        return std::nullopt;
    }
    return decoded;
}

DecodedInput decodeFront(ReaderState& reader, MoreInput more) {
    std::string_view input = pendingInput(reader);
    if (auto rest = restOfCut(reader, input, more)) {
        if (rest->status != DecodeStatus::Incomplete) {
            reader.cut.clear();
        }
        return *rest;
    }
    reader.cut.clear();
    DecodedInput decoded = decodeKey(input, more, reader.highBytes);
    // Given up on for want of its rest: kept a while, for a rest that comes late.
    if (more == MoreInput::NoneForNow && decoded.length <= longestCut &&
        decodeKey(input, MoreInput::MayCome, reader.highBytes).status == DecodeStatus::Incomplete) {
        reader.cut.assign(input.substr(0, decoded.length));
        reader.cutSince = reader.inputSince;
    }
    return decoded;
}

}  // namespace

void learnInput(ReaderState& reader, HighBytes high, std::chrono::milliseconds escapeDelay) {
    reader.highBytes = high;
    reader.escapeDelay = escapeDelay;
}

std::span<char> readRoom(ReaderState& reader, std::size_t size) {
    const std::size_t waiting = reader.inputEnd - reader.inputAt;
    if (reader.input.size() - reader.inputEnd < size) {
        // Only the few bytes of a sequence begun wait here as a rule.
        std::memmove(reader.input.data(), reader.input.data() + reader.inputAt, waiting);
        reader.inputAt = 0;
        reader.inputEnd = waiting;
        if (reader.input.size() - reader.inputEnd < size) {
            reader.input.resize(reader.inputEnd + size);
        }
    }
    return {reader.input.data() + reader.inputEnd, size};
}

void tookBytes(ReaderState& reader, std::size_t count, WaitClock::time_point now) {
    reader.inputEnd += std::min(count, reader.input.size() - reader.inputEnd);
    if (count > 0) {
        reader.inputSince = now;
    }
}

WaitFacts inputWaitFacts(const ReaderState& reader) {
    std::string_view input = pendingInput(reader);
    WaitFacts facts;
    facts.inputPending = !input.empty();
    facts.loneEscape = input == std::string_view(&escape, 1);
    facts.inputSince = reader.inputSince;
    facts.escapeDelay = reader.escapeDelay;
    return facts;
}

KeyPress takeKey(ReaderState& reader, WaitClock::time_point now) {
    while (reader.inputAt < reader.inputEnd) {
        if (printableAtFront(reader)) {
            return takePrintable(reader);
        }
        DecodedInput decoded = decodeFront(reader, MoreInput::MayCome);
        if (decoded.status == DecodeStatus::Incomplete) {
            if (!sequenceDue(reader, now)) {
                return {};
            }
            decoded = decodeFront(reader, MoreInput::NoneForNow);
        }
        reader.inputAt += decoded.length;
        if (decoded.status == DecodeStatus::Key) {
            return std::move(decoded.key);
        }
    }
    return {};
}

bool keyDecodedWhole(const ReaderState& reader) {
    return decodeKey(pendingInput(reader), MoreInput::MayCome, reader.highBytes).status ==
           DecodeStatus::Key;
}
