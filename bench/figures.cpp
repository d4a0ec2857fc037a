// SPDX-License-Identifier: GPL-3.0-or-later
// The report of the measurements: each figure beside its bound or reference and its goal.
#include "bench/figures.h"

#include <cstdio>

namespace {

const char* verdictText(Verdict verdict) {
    switch (verdict) {
        case Verdict::Met:
            return "met";
        case Verdict::Missed:
            return "MISSED";
        case Verdict::Info:
            return "";
    }
    return "";
}

}  // namespace

std::string withUnit(double value, int decimals, const std::string& unit) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", decimals, value);
    return unit.empty() ? text : std::string(text) + " " + unit;
}

void printSection(const std::string& title) {
    std::printf("\n%s\n", title.c_str());
    std::printf("  %-44s %-18s %-26s %-16s %s\n", "figure", "measured", "bound or reference",
                "goal", "");
}

void printFigure(const Figure& figure) {
    std::printf("  %-44s %-18s %-26s %-16s %s\n", figure.name.c_str(), figure.value.c_str(),
                figure.reference.c_str(), figure.goal.c_str(), verdictText(figure.verdict));
    std::fflush(stdout);
}

void printGoalSummary(const std::vector<Figure>& figures) {
    int goals = 0;
    int met = 0;
    for (const Figure& figure : figures) {
        if (figure.verdict != Verdict::Info) {
            ++goals;
            met += figure.verdict == Verdict::Met ? 1 : 0;
        }
    }
    std::printf("\n%d of %d goals met\n", met, goals);
}
