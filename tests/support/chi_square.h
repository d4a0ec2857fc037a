// SPDX-License-Identifier: GPL-3.0-or-later
// Pearson's statistic, for counts that should all be equal.
#pragma once

#include <vector>

inline double chiSquare(const std::vector<int>& counts, int samples) {
    const double expected = static_cast<double>(samples) / static_cast<double>(counts.size());
    double sum = 0;
    for (int count : counts) {
        const double difference = count - expected;
        sum += difference * difference / expected;
    }
    return sum;
}
