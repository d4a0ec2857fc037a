// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's results in words: each pupil's figures by kind, and each missed problem worked.
#include "game/lesson_results.h"

#include <algorithm>
#include <string_view>
#include <utility>

#include "game/money_text.h"

namespace {

double median(std::vector<double> values) {
    if (values.empty()) {
        return 0;
    }
    // An insertion sort: a sitting poses a pupil some hundreds of problems at most, and std::sort
    // costs the page more than a kilobyte of code.
    for (std::size_t i = 1; i < values.size(); ++i) {
        for (std::size_t j = i; j > 0 && values[j - 1] > values[j]; --j) {
            std::swap(values[j - 1], values[j]);
        }
    }
    const std::size_t middle = values.size() / 2;
    return values.size() % 2 == 1 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

KindResults kindResults(const LessonRecord& lesson, const std::string& name, ProblemKind kind) {
    KindResults results;
    results.kind = kind;
    std::vector<double> seconds;
    for (const PosedProblem& problem : lesson.problems) {
        if (problem.player == name && problem.kind == kind) {
            ++results.posed;
            results.right += problem.correct ? 1 : 0;
            seconds.push_back(problem.seconds);
        }
    }
    results.medianSeconds = median(seconds);
    return results;
}

PupilResults resultsOf(const LessonRecord& lesson, const std::string& name) {
    PupilResults pupil;
    pupil.name = name;
    for (const ProblemKindRules& rules : problemKinds) {
        KindResults results = kindResults(lesson, name, rules.kind);
        if (results.posed > 0) {
            pupil.kinds.push_back(results);
        }
    }
    for (const PosedProblem& problem : lesson.problems) {
        if (problem.player == name && !problem.correct) {
            pupil.missed.push_back(problem);
        }
    }
    return pupil;
}

// The signs a terminal without Unicode shows instead.
std::string inForm(std::string text, TextForm form) {
    if (form == TextForm::Unicode) {
        return text;
    }
    struct Sign {
        std::string_view unicode;
        std::string_view ascii;
    };
    constexpr Sign signs[] = {{"\u2212", "-"}, {"\u00d7", "x"}};
    for (const Sign& sign : signs) {
        for (std::size_t at = text.find(sign.unicode); at != std::string::npos;
             at = text.find(sign.unicode, at)) {
            text.replace(at, sign.unicode.size(), sign.ascii);
        }
    }
    return text;
}

// Each character beyond ASCII as '?'.
std::string nameInForm(const std::string& name, TextForm form) {
    if (form == TextForm::Unicode) {
        return name;
    }
    std::string ascii;
    for (char c : name) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte < 0x80) {
            ascii += c;
        } else if (byte >= 0xC0) {  // a lead byte; the bytes that follow it are dropped
            ascii += '?';
        }
    }
    return ascii;
}

// The worked form with its fields filled: amounts as "$8.07", counts as "3".
std::string filledWorkedForm(const PosedProblem& problem) {
    std::string text(rulesOf(problem.kind).worked);
    struct Field {
        std::string_view name;
        std::string value;
    };
    const Field fields[] = {{"{first$}", "$" + dollarsText(problem.first)},
                            {"{second$}", "$" + dollarsText(problem.second)},
                            {"{first#}", std::to_string(problem.first)},
                            {"{second#}", std::to_string(problem.second)}};
    for (const Field& field : fields) {
        const std::size_t at = text.find(field.name);
        if (at != std::string::npos) {
            text.replace(at, field.name.size(), field.value);
        }
    }
    return text;
}

}  // namespace

std::vector<PupilResults> pupilResults(const LessonRecord& lesson) {
    std::vector<std::string> names;
    for (const PosedProblem& problem : lesson.problems) {
        if (std::find(names.begin(), names.end(), problem.player) == names.end()) {
            names.push_back(problem.player);
        }
    }
    std::vector<PupilResults> pupils;
    for (const std::string& name : names) {
        pupils.push_back(resultsOf(lesson, name));
    }
    return pupils;
}

std::string workedLine(const PosedProblem& problem, TextForm form) {
    const std::string answered =
        problem.answer.empty() ? "no answer" : "answered " + problem.answer;
    return inForm(filledWorkedForm(problem), form) + " = $" + dollarsText(problem.expectedCents) +
           "; " + answered;
}

std::string rightOfPosed(const KindResults& results) {
    return std::to_string(results.right) + " of " + std::to_string(results.posed) + " right";
}

std::string resultsText(const LessonRecord& lesson, TextForm form) {
    if (lesson.problems.empty()) {
        return {};
    }
    std::string text = "Results of the lesson\n";
    for (const PupilResults& pupil : pupilResults(lesson)) {
        text += nameInForm(pupil.name, form) + "\n";
        for (const KindResults& kind : pupil.kinds) {
            text += "  " + std::string(rulesOf(kind.kind).name) + ": " + rightOfPosed(kind) +
                    ", median " + tenthsText(kind.medianSeconds) + " seconds\n";
        }
        if (!pupil.missed.empty()) {
            text += "  missed:\n";
        }
        for (const PosedProblem& problem : pupil.missed) {
            text += "    " + workedLine(problem, form) + "\n";
        }
    }
    return text;
}

std::string resultsTable(const LessonRecord& lesson) {
    std::string table;
    for (const PupilResults& pupil : pupilResults(lesson)) {
        table += "pupil\t" + pupil.name + "\n";
        for (const KindResults& kind : pupil.kinds) {
            table += "kind\t" + std::string(rulesOf(kind.kind).name) + "\t" + rightOfPosed(kind) +
                     "\t" + tenthsText(kind.medianSeconds) + "\n";
        }
        for (const PosedProblem& problem : pupil.missed) {
            table += "missed\t" + workedLine(problem, TextForm::Unicode) + "\n";
        }
    }
    return table;
}
