// SPDX-License-Identifier: GPL-3.0-or-later
// The one seam between the game and the outside world: a terminal, or a test script.
#pragma once

#include <cstddef>
#include <string>
#include <string_view>

#include "console/key_wait.h"
#include "console/keys.h"
#include "console/narrator.h"
#include "console/screen.h"

struct LocalTime {
    int year = 2000;
    int month = 1;  // 1 to 12
    int day = 1;    // 1 to 31
    double secondsSinceMidnight = 0;
};

class Platform {
  public:
    virtual ~Platform() = default;
    // Show the screen as it is now.
    virtual void present(const Screen& screen, const CursorView& cursor) = 0;
    // Whether the platform speaks the narrator's words: only then does the console make them.
    virtual bool narrates() const { return false; }
    // What a listener hears of the screen just presented, once the game waits for a key.
    virtual void narrate(const Narration& /*narration*/) {}
    // One KeyPress, or "" when none arrives within a short wait.
    virtual KeyPress readKey() = 0;
    virtual void bell() = 0;
    virtual LocalTime now() = 0;
    // What the next keys are for, and the longest text the wait takes (0 for none); a platform
    // that cannot offer keys of its own ignores it.
    virtual void expectKey(KeyWait /*kind*/, std::size_t /*longestText*/) {}
    // Whether a whole key has arrived already, so that a picture shown now would be replaced
    // before anyone could see it. A platform that cannot tell says no.
    virtual bool keyWaiting() { return false; }
    // The printable keys (a blank to a tilde) that have arrived already, oldest first, as one
    // run, so that a paste is taken in one go rather than key by key. Given only while
    // keyWaiting says yes; the view holds until a key is next read or taken. A platform that
    // cannot tell gives none, and its keys are read one by one.
    virtual std::string_view typedAhead() { return {}; }
    // Takes the first `count` keys of that run, as reading them one by one would have.
    virtual void takeTyped(std::size_t /*count*/) {}
    // Seconds on a clock that only runs forward, for how long something took; apart from the
    // local time, which seeds the random draws. A platform without one says 0: then nothing
    // takes any time.
    virtual double steadySeconds() { return 0; }
    // The lesson's results each time they change: as CSV, and as the rows of a page's tables.
    // A platform keeps what it may need on the way out, or ignores them.
    virtual void shareResults(std::string_view /*csv*/, std::string_view /*table*/) {}
};
