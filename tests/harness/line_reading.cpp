// SPDX-License-Identifier: GPL-3.0-or-later
// What a player reads off the line mode.
#include "harness/line_reading.h"

#include <cctype>
#include <sstream>

namespace harness {

namespace {

bool continuesGlyph(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

// The whole word that starts at `at`, or "" past the end.
std::string wordAt(const std::string& text, std::size_t at) {
    if (at >= text.size()) {
        return "";
    }
    std::size_t end = text.find(' ', at);
    return text.substr(at, end == std::string::npos ? std::string::npos : end - at);
}

// The price in the word right after `lead`, searched from `from`; `from` moves past it.
std::optional<int> priceAfter(const std::string& text, const std::string& lead, std::size_t& from) {
    std::size_t at = text.find(lead, from);
    if (at == std::string::npos) {
        return std::nullopt;
    }
    from = at + lead.size();
    return centsOf(wordAt(text, from));
}

}  // namespace

std::vector<std::string> linesOfOutput(std::string_view bytes) {
    std::vector<std::string> lines(1);
    for (std::size_t i = 0; i < bytes.size(); ++i) {
        char byte = bytes[i];
        std::string& line = lines.back();
        if (byte == '\n') {
            lines.emplace_back();
        } else if (byte == '\b') {
            // "\b \b": back, a blank over the character, back again.
            if (i + 2 < bytes.size() && bytes[i + 1] == ' ' && bytes[i + 2] == '\b') {
                i += 2;
            }
            while (!line.empty() && continuesGlyph(line.back())) {
                line.pop_back();
            }
            if (!line.empty()) {
                line.pop_back();
            }
        } else if (byte != '\r' && byte != '\a') {
            line += byte;
        }
    }
    return lines;
}

std::string heardText(const std::vector<std::string>& lines) {
    std::string heard;
    for (const std::string& line : lines) {
        std::istringstream words(line);
        std::string word;
        while (words >> word) {
            heard += (heard.empty() ? "" : " ") + word;
        }
    }
    return heard;
}

std::optional<ShownProblem> problemHeard(const std::string& heard) {
    std::size_t at = heard.rfind("Here you buy: ");
    if (at == std::string::npos) {
        return std::nullopt;
    }
    std::string text = heard.substr(at);
    ShownProblem problem;
    std::size_t from = 0;
    if (std::size_t count = text.find(" items at $"); count != std::string::npos) {
        // "N items at $d.dd ea": the count is the word before.
        std::size_t start = text.rfind(' ', count - 1);
        std::string number = text.substr(start + 1, count - start - 1);
        if (number.size() != 1 || std::isdigit(static_cast<unsigned char>(number[0])) == 0) {
            return std::nullopt;
        }
        std::optional<int> price = priceAfter(text, " items at ", from);
        if (!price) {
            return std::nullopt;
        }
        problem.kind = ProblemKind::Multiplication;
        problem.first = number[0] - '0';
        problem.second = *price;
        problem.answerCents = problem.first * problem.second;
        return problem;
    }
    std::optional<int> first = priceAfter(text, "1 item at ", from);
    bool change = text.find("and pay ", from) != std::string::npos;
    std::optional<int> second = priceAfter(text, change ? "and pay " : "1 item at ", from);
    if (!first || !second) {
        return std::nullopt;
    }
    problem.kind = change ? ProblemKind::Subtraction : ProblemKind::Addition;
    problem.first = *first;
    problem.second = *second;
    problem.answerCents = change ? *second - *first : *first + *second;
    return problem;
}

}  // namespace harness
