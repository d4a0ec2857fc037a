// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the reader on a scripted clock: bytes that come apart in time, as over ssh.
#include "terminal/key_reader.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "terminal/escape_delay.h"

namespace {

using std::chrono::milliseconds;

struct Arrival {
    int at;  // milliseconds from the start
    std::string bytes;
};

struct TimedKey {
    KeyPress key;
    int at;
    bool operator==(const TimedKey&) const = default;
};

void PrintTo(const TimedKey& key, std::ostream* out) {
    *out << testing::PrintToString(key.key) << " at " << key.at << " ms";
}

// Bytes that came in one read at `at`.
void arrive(ReaderState& reader, std::string_view bytes, WaitClock::time_point at) {
    std::span<char> room = readRoom(reader, bytes.size());
    std::copy(bytes.begin(), bytes.end(), room.begin());
    tookBytes(reader, bytes.size(), at);
}

// Plays the arrivals as the terminal's wait does: keys are taken when bytes come and when the
// wait's deadline passes, on a clock that moves only from one of those to the next.
std::vector<TimedKey> play(const std::vector<Arrival>& arrivals, milliseconds delay) {
    const WaitClock::time_point start{};
    ReaderState reader;
    learnInput(reader, HighBytes::Utf8, delay);
    std::vector<TimedKey> keys;
    auto take = [&](WaitClock::time_point now) {
        for (KeyPress key = takeKey(reader, now); !key.empty(); key = takeKey(reader, now)) {
            keys.push_back({key, static_cast<int>((now - start) / milliseconds(1))});
        }
    };
    auto passDeadlines = [&](WaitClock::time_point until) {
        for (int guard = 0; guard < 100; ++guard) {
            auto due = nextDeadline(inputWaitFacts(reader));
            if (!due || *due >= until) {
                return;
            }
            take(*due);
        }
        ADD_FAILURE() << "the deadline never passed";
    };
    for (const Arrival& arrival : arrivals) {
        const WaitClock::time_point now = start + milliseconds(arrival.at);
        passDeadlines(now);
        std::span<char> room = readRoom(reader, arrival.bytes.size());
        std::copy(arrival.bytes.begin(), arrival.bytes.end(), room.begin());
        tookBytes(reader, arrival.bytes.size(), now);
        take(now);
    }
    passDeadlines(WaitClock::time_point::max());
    return keys;
}

KeyPress ch(char c) {
    return KeyPress(1, c);
}

TEST(KeyReader, BytesApartInTime) {
    const milliseconds local = escapeDelay({});
    const milliseconds remote = escapeDelay({nullptr, "192.0.2.7 50522 192.0.2.1 22", nullptr});
    const milliseconds chosen = escapeDelay({"10", nullptr, "/dev/pts/3"});
    struct Case {
        const char* name;
        milliseconds delay;
        std::vector<Arrival> arrivals;
        std::vector<TimedKey> keys;
    };
    const KeyPress up = extendedKey(scan::up);
    const KeyPress esc = ch(keycode::escape);
    // clang-format off
    const Case cases[] = {
        {"local: a lone Esc after 25 ms", local, {{0, "\x1b"}}, {{esc, 25}}},
        {"ssh: a lone Esc after 150 ms", remote, {{0, "\x1b"}}, {{esc, 150}}},
        {"ESCDELAY over ssh", chosen, {{0, "\x1b"}}, {{esc, 10}}},
        {"an arrow in one read", local, {{0, "\x1b[A"}}, {{up, 0}}},
        {"ssh: the arrow's tail 100 ms after its Esc", remote, {{0, "\x1b"}, {100, "[A"}}, {{up, 100}}},
        {"ssh: the tail 149 ms after", remote, {{0, "\x1b"}, {149, "[A"}}, {{up, 149}}},
        {"local: the tail 100 ms after is Esc, then the arrow, never typed", local,
         {{0, "\x1b"}, {100, "[A"}}, {{esc, 25}, {up, 100}}},
        {"ssh: a 300 ms gap inside the sequence", remote, {{0, "\x1b["}, {300, "A"}}, {{up, 300}}},
        {"ssh: a 300 ms gap inside Ctrl-Left", remote, {{0, "\x1b[1;"}, {300, "5D"}},
         {{extendedKey(scan::ctrlLeft), 300}}},
        {"ssh: a 300 ms gap after the Esc", remote, {{0, "\x1b"}, {300, "[A"}}, {{esc, 150}, {up, 300}}},
        {"ssh: the tail and typed text after it", remote, {{0, "\x1b["}, {300, "Ab"}},
         {{up, 300}, {ch('b'), 300}}},
        {"a 300 ms gap inside a character", local, {{0, "\xc3"}, {300, "\xa9"}},
         {{ch(static_cast<char>(130)), 300}}},
        {"Alt-O alone, then its late tail is an arrow", remote, {{0, "\x1bO"}, {300, "A"}},
         {{extendedKey(scan::altQ + 8), 150}, {up, 300}}},
        {"ssh: a 300 ms gap inside Ctrl-Up, which the game has no code for", remote,
         {{0, "\x1b[1;"}, {300, "5A"}}, {}},
        {"a cut, then one letter that makes no key with it", remote, {{0, "\x1b[1;"}, {300, "z"}},
         {{ch('z'), 300}}},
        {"a letter long after a cut is typed", remote, {{0, "\x1b["}, {2000, "A"}}, {{ch('A'), 2000}}},
        {"Esc, then a digit, is not Alt", remote, {{0, "\x1b"}, {400, "5"}}, {{esc, 150}, {ch('5'), 400}}},
        {"Esc, then an arrow", remote, {{0, "\x1b"}, {400, "\x1b[A"}}, {{esc, 150}, {up, 400}}},
        {"Esc, then Esc", local, {{0, "\x1b"}, {400, "\x1b"}}, {{esc, 25}, {esc, 425}}},
        {"a cut, then a control that breaks it", remote, {{0, "\x1b["}, {300, "\r"}}, {{ch('\r'), 300}}},
        {"plain bytes and DEL", local, {{0, "a\x7f" "b"}}, {{ch('a'), 0}, {ch(keycode::backspace), 0}, {ch('b'), 0}}},
    };
    // clang-format on
    for (const Case& c : cases) {
        EXPECT_EQ(play(c.arrivals, c.delay), c.keys) << "case: " << c.name;
    }
}

TEST(KeyReader, ReadsLandAfterWhatWaitsWithoutLosingIt) {
    ReaderState reader;
    const WaitClock::time_point now{};
    // A paste in many reads, every other one ending in the Esc of an arrow the next finishes.
    std::string expected;
    std::string taken;
    for (int read = 0; read < 200; ++read) {
        const std::string letters(1000, static_cast<char>('a' + read % 26));
        const bool finishesArrow = read % 2 == 1;
        const std::string bytes =
            (finishesArrow ? "[C" : "") + letters + (finishesArrow ? "" : "\x1b");
        std::span<char> room = readRoom(reader, 64 * 1024);
        ASSERT_GE(room.size(), bytes.size());
        std::copy(bytes.begin(), bytes.end(), room.begin());
        tookBytes(reader, bytes.size(), now);
        for (KeyPress key = takeKey(reader, now); !key.empty(); key = takeKey(reader, now)) {
            taken += isExtended(key) ? "<right>" : key;
        }
        expected += (finishesArrow ? "<right>" : "") + letters;
    }
    EXPECT_TRUE(taken == expected)
        << "took " << taken.size() << " bytes of keys for " << expected.size()
        << "; first difference at "
        << std::mismatch(taken.begin(), taken.end(), expected.begin(), expected.end()).first -
               taken.begin();
    EXPECT_LE(reader.input.size(), 2u * 64 * 1024) << "the room grew with the paste";
}

TEST(KeyReader, AWholeKeyWaitsOnlyWhenTakenAtOnce) {
    struct Case {
        const char* name;
        std::string bytes;
        bool whole;
    };
    const Case cases[] = {
        {"nothing", "", false},
        {"a letter", "a", true},
        {"DEL", "\x7f", true},
        {"an arrow", "\x1b[A", true},
        {"a lone Esc", "\x1b", false},
        {"half an arrow", "\x1b[", false},
        {"half a character", "\xc3", false},
    };
    for (const Case& c : cases) {
        ReaderState reader;
        arrive(reader, c.bytes, WaitClock::time_point{});
        EXPECT_EQ(keyWhole(reader), c.whole) << "case: " << c.name;
    }
}

// A paste's printable bytes come as one run, which ends where a key of another kind starts,
// and taking part of it leaves the rest and what follows as they were.
TEST(KeyReader, PrintableRunEndsAtTheFirstOtherKey) {
    struct Case {
        const char* name;
        std::string bytes;
        std::string run;
        std::string afterRun;  // the keys the reader gives once the run is taken
    };
    const Case cases[] = {
        {"nothing", "", "", ""},
        {"letters, a blank and a tilde", "ab c~", "ab c~", ""},
        {"letters, then Enter", "abc\rd", "abc", "\rd"},
        {"letters, then DEL",
         "ab\x7f"
         "c",
         "ab", "\bc"},
        {"letters, then an arrow", "ab\x1b[Cc", "ab", "<right>c"},
        {"letters, then a lone Esc", "ab\x1b", "ab", ""},
        {"letters, then UTF-8",
         "ab\xc3\xa9"
         "c",
         "ab",
         "\x82"
         "c"},
        {"a control first", "\tab", "", "\tab"},
    };
    for (const Case& c : cases) {
        ReaderState reader;
        arrive(reader, c.bytes, WaitClock::time_point{});
        EXPECT_EQ(printableRun(reader), c.run) << "case: " << c.name;
        std::string run(printableRun(reader));
        takePrintables(reader, run.size() / 2);
        EXPECT_EQ(printableRun(reader), run.substr(run.size() / 2)) << "case: " << c.name;
        takePrintables(reader, run.size() - run.size() / 2);
        std::string after;
        for (KeyPress key = takeWholeKey(reader); !key.empty(); key = takeWholeKey(reader)) {
            after += isExtended(key) ? "<right>" : key;
        }
        EXPECT_EQ(after, c.afterRun) << "case: " << c.name;
    }
}

// While the start of a sequence waits for a late rest, the bytes after it are no run: they
// may be that rest.
TEST(KeyReader, NoRunWhileASequenceStartWaits) {
    ReaderState reader;
    learnInput(reader, HighBytes::Utf8, milliseconds(25));
    const WaitClock::time_point start{};
    arrive(reader, "\x1b[", start);
    takeKey(reader, start + milliseconds(100));  // given up on, and kept for a late rest
    ASSERT_FALSE(reader.cut.empty()) << "the half arrow was not kept for its rest";
    arrive(reader, "Cab", start + milliseconds(150));
    EXPECT_EQ(printableRun(reader), "");
    EXPECT_EQ(takeWholeKey(reader), extendedKey(scan::right));
    EXPECT_EQ(printableRun(reader), "ab");
}

}  // namespace
