// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the measurements: each figure beside its bound or reference and its goal.
#pragma once

#include <string>
#include <vector>

enum class Verdict { Met, Missed, Info };

struct Figure {
    std::string name;
    std::string value;
    std::string reference;  // the lower bound or the figure to compare with
    std::string goal;
    Verdict verdict = Verdict::Info;
};

// A number with a fixed count of decimals and a unit.
std::string withUnit(double value, int decimals, const std::string& unit);

void printSection(const std::string& title);
void printFigure(const Figure& figure);
// The closing line: how many goals were met.
void printGoalSummary(const std::vector<Figure>& figures);
