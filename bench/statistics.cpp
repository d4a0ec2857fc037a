// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics the measurements report: median, 99th percentile, milliseconds between.
#include "bench/statistics.h"

#include <algorithm>
#include <cmath>
#include <cstddef>

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

double percentile99(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    std::sort(values.begin(), values.end());
    auto index = static_cast<std::size_t>(std::ceil(0.99 * static_cast<double>(values.size()))) - 1;
    return values[std::min(index, values.size() - 1)];
}

double msBetween(std::chrono::steady_clock::time_point from,
                 std::chrono::steady_clock::time_point to) {
    return std::chrono::duration<double, std::milli>(to - from).count();
}
