// SPDX-License-Identifier: GPL-3.0-or-later
// The statistics the measurements report: median, 99th percentile, milliseconds between.
#pragma once

#include <chrono>
#include <vector>

// 0 for no values.
double median(std::vector<double> values);
double percentile99(std::vector<double> values);

double msBetween(std::chrono::steady_clock::time_point from,
                 std::chrono::steady_clock::time_point to);
