// SPDX-License-Identifier: GPL-3.0-or-later
// Runs the micro-benchmarks, then sets each hot path beside its reference and its goal.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "bench/figures.h"

namespace {

struct Measured {
    double nanoseconds = 0;
    double bytes = -1;  // per iteration, for the presentations
    double bound = -1;  // the changed-cell bound of the same frames
    double best = -1;   // what a writer of the shortest sequences would send
};

// Google Benchmark's console output, keeping each result for the summary: the median of the
// repetitions when there are some, as the machine is shared and one run can be slowed.
class CollectingReporter : public benchmark::ConsoleReporter {
  public:
    std::map<std::string, Measured> results;

    void ReportRuns(const std::vector<Run>& runs) override {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && run.run_type != Run::RT_Iteration) {
                continue;
            }
            Measured measured;
            measured.nanoseconds =
                run.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(run.time_unit) * 1e9;
            auto counter = [&](const char* name) {
                auto found = run.counters.find(name);
                return found == run.counters.end() ? -1.0 : found->second.value;
            };
            measured.bytes = counter("bytes");
            measured.bound = counter("bound");
            measured.best = counter("best");
            results[run.run_name.str()] = measured;
        }
    }
};

// A goal is a share of the key-to-screen allowance of 1 ms: a key that redraws a whole
// screen prints some 25 lines, formats a few amounts and presents once.
struct MicroGoal {
    const char* benchmark;
    const char* what;
    const char* reference;
    double goalNanoseconds;
};

const MicroGoal goals[] = {
    {"printLine", "print a 49-character line", "copyRowReference", 2'000},
    {"clearRowOfBlanks", "clear a row (78 blanks)", "copyRowReference", 2'000},
    {"moneyPicture", "format \"$###.##\"", "snprintfReference", 1'000},
    {"parseAnswer", "numericValue of a typed answer", "strtodReference", 1'000},
    {"presentWholeScreen", "present a whole new screen", "writeScreenReference", 500'000},
    {"presentOneCell", "present a one-cell change", "writeCellReference", 50'000},
    {"presentUnchanged", "present an unchanged frame", "writeCellReference", 20'000},
    {"presentRecordedGame", "present every frame of a recorded game", "", 100'000'000},
    // A move is weighed several times for every run of cells the writer draws; the same moves
    // through tiparm, cursorMoveTerminfo, are in the table above.
    {"cursorMoveFilled", "75 cursor moves filled in by appends", "cursorMoveFloor", 20'000},
    // The goal for a paste is its whole time in the terminal; the model's share must be small.
    {"pasteIntoName/1000000", "paste 1 MB into the name field, model", "pasteIntoName/8192",
     2'000'000'000},
    {"pasteIntoAnswer/1000000", "paste 1 MB into the answer field, model", "pasteIntoAnswer/8192",
     2'000'000'000},
    {"pasteIntoWinningAmount/1000000", "paste 1 MB into the winning-amount line, model", "",
     2'000'000'000},
};

// A paste costs the same per key at any length: the time of a key in a long paste against
// one in a short paste, from the same run.
struct PerKeyRatio {
    const char* what;
    const char* longer;
    double longerKeys;
    const char* shorter;
    double shorterKeys;
};

const PerKeyRatio perKeyRatios[] = {
    {"name field: a key of 1 MB against a key of 8 K", "pasteIntoName/1000000", 1e6,
     "pasteIntoName/8192", 8192},
    {"name field: a key of 64 K against a key of 8 K", "pasteIntoName/65536", 65536,
     "pasteIntoName/8192", 8192},
    {"answer field: a key of 1 MB against a key of 8 K", "pasteIntoAnswer/1000000", 1e6,
     "pasteIntoAnswer/8192", 8192},
};

std::string timeText(double nanoseconds) {
    if (nanoseconds >= 10'000'000) {
        return withUnit(nanoseconds / 1e6, 1, "ms");
    }
    return nanoseconds >= 10'000 ? withUnit(nanoseconds / 1000, 1, "us")
                                 : withUnit(nanoseconds, 0, "ns");
}

// Bytes per frame beside what they must be, or bytes beside the changed-cell bound.
Figure bytesFigure(const MicroGoal& goal, const Measured& measured) {
    std::string name = goal.benchmark;
    if (measured.bound > 0) {
        bool met = measured.bytes <= 1.5 * measured.bound;
        return {"  bytes written, against the changed cells",
                withUnit(measured.bytes, 0, "B") + " (" +
                    withUnit(measured.bytes / measured.bound, 2, "x") + ")",
                "bound " + withUnit(measured.bound, 0, "B") +
                    ", the glyphs of the changed cells; best " + withUnit(measured.best, 0, "B"),
                "<= 1.5x bound", met ? Verdict::Met : Verdict::Missed};
    }
    if (name == "presentUnchanged") {
        return {"  bytes written per frame", withUnit(measured.bytes, 1, "B"), "", "0 B",
                measured.bytes == 0 ? Verdict::Met : Verdict::Missed};
    }
    return {"  bytes written per frame", withUnit(measured.bytes, 1, "B"), "", "", Verdict::Info};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    CollectingReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::map<std::string, Measured>& results = reporter.results;

    std::vector<Figure> figures;
    printSection("Micro-benchmarks: hot paths against the 1 ms key allowance");
    for (const MicroGoal& goal : goals) {
        auto found = results.find(goal.benchmark);
        if (found == results.end()) {
            continue;
        }
        const Measured& measured = found->second;
        auto reference = results.find(goal.reference);
        std::string referenceText =
            reference == results.end()
                ? ""
                : std::string(goal.reference) + ": " + timeText(reference->second.nanoseconds);
        Figure figure{goal.what, timeText(measured.nanoseconds), referenceText,
                      "< " + timeText(goal.goalNanoseconds),
                      measured.nanoseconds < goal.goalNanoseconds ? Verdict::Met : Verdict::Missed};
        printFigure(figure);
        figures.push_back(figure);
        if (measured.bytes >= 0) {
            Figure bytes = bytesFigure(goal, measured);
            printFigure(bytes);
            figures.push_back(bytes);
        }
    }
    printSection("A paste: the cost of a key does not grow with the value");
    for (const PerKeyRatio& ratio : perKeyRatios) {
        auto longer = results.find(ratio.longer);
        auto shorter = results.find(ratio.shorter);
        if (longer == results.end() || shorter == results.end()) {
            continue;
        }
        double perKeyLonger = longer->second.nanoseconds / ratio.longerKeys;
        double perKeyShorter = shorter->second.nanoseconds / ratio.shorterKeys;
        double times = perKeyLonger / perKeyShorter;
        Figure figure{ratio.what, withUnit(times, 2, "x"),
                      timeText(perKeyLonger) + " against " + timeText(perKeyShorter), "<= 2x",
                      times <= 2.0 ? Verdict::Met : Verdict::Missed};
        printFigure(figure);
        figures.push_back(figure);
    }
    printGoalSummary(figures);
    return 0;
}
