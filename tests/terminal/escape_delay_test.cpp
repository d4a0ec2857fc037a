// SPDX-License-Identifier: GPL-3.0-or-later
// Tests of the wait of a lone Esc: local, over ssh, and ESCDELAY.
#include "terminal/escape_delay.h"

#include <gtest/gtest.h>

namespace {

TEST(EscapeDelay, FromTheEnvironment) {
    struct Case {
        const char* name;
        EscapeEnvironment environment;
        int milliseconds;
    };
    const char* connection = "192.0.2.7 50522 192.0.2.1 22";
    const char* tty = "/dev/pts/3";
    const Case cases[] = {
        {"local, nothing set", {}, 25},
        {"ssh with a terminal", {nullptr, connection, tty}, 150},
        {"SSH_CONNECTION alone", {nullptr, connection, nullptr}, 150},
        {"SSH_TTY alone", {nullptr, nullptr, tty}, 150},
        {"ESCDELAY, local", {"100", nullptr, nullptr}, 100},
        {"ESCDELAY wins over ssh", {"40", connection, tty}, 40},
        {"ESCDELAY 0 over ssh", {"0", connection, nullptr}, 0},
        {"ESCDELAY empty, local", {"", nullptr, nullptr}, 25},
        {"ESCDELAY empty, over ssh", {"", connection, nullptr}, 150},
        {"ESCDELAY negative", {"-5", nullptr, nullptr}, 25},
        {"ESCDELAY negative, over ssh", {"-5", nullptr, tty}, 150},
        {"ESCDELAY not a number", {"fast", nullptr, nullptr}, 25},
        {"ESCDELAY with trailing text", {"10ms", nullptr, nullptr}, 25},
        {"ESCDELAY beyond int", {"99999999999", connection, nullptr}, 150},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(escapeDelay(c.environment).count(), c.milliseconds) << "case: " << c.name;
    }
}

}  // namespace
