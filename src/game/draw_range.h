// SPDX-License-Identifier: GPL-3.0-or-later
// What a random draw may give: floor(randomFraction * scale), drawn again until
// low <= value <= high.
#pragma once

struct DrawRange {
    int scale;
    int low;
    int high;
};
