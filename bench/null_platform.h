// SPDX-License-Identifier: GPL-3.0-or-later
// A platform that shows nothing and has no keys: the console alone, for timing its work.
#pragma once

#include "console/platform.h"

struct NullPlatform : Platform {
    void present(const Screen&, const CursorView&) override {}
    KeyPress readKey() override { return {}; }
    void bell() override {}
    LocalTime now() override { return {}; }
};
