// SPDX-License-Identifier: GPL-3.0-or-later
// What a player reads off the game's screen, whichever driver filled it in.
#include "harness/screen_reading.h"

#include <array>
#include <cctype>

#include "board/board.h"

namespace harness {

namespace {

const std::array<std::string, 4> tokens{"Φ", "Ω", "α", "δ"};

// The CGA number of a terminal colour 0 to 15: terminals count red where CGA counts blue.
int cgaOf(int terminalColour) {
    constexpr std::array<int, 8> cgaOrder{0, 4, 2, 6, 1, 5, 3, 7};
    return cgaOrder.at(terminalColour & 7) + (terminalColour & 8);
}

bool textIs(const ScreenView& screen, int row, int column, const std::string& text) {
    return screen.text(row, column, cellCount(text)) == text;
}

}  // namespace

ViewCell viewCell(std::string text, int foreground, int background, bool bold, bool blink,
                  bool reverse) {
    ViewCell cell;
    cell.text = std::move(text);
    bool plain = !bold && !reverse;
    cell.foreground = plain && foreground >= 0 && foreground < 16 ? cgaOf(foreground) : -1;
    cell.background = !reverse && background >= 0 && background < 8 ? cgaOf(background) : -1;
    cell.blink = blink;
    return cell;
}

std::string namePrompt(int slot) {
    return "Player " + std::to_string(slot) + ", please enter your name: ";
}

bool showsSetupScreen(const ScreenView& screen) {
    return textIs(screen, 1, 33, "Pocketchanger") && textIs(screen, 2, 30, "by Quorvin Ashtrell") &&
           screen.text(3, 37, 1) == "-" && screen.text(3, 40, 1) == "-" &&
           textIs(screen, questionRow, 1, playerQuestion) &&
           textIs(screen, 24, 1, "ESC - Exit to DOS");
}

bool showsWinScreen(const ScreenView& screen) {
    return textIs(screen, 15, 43, "You have won the") && textIs(screen, 18, 43, "Press ENTER");
}

int cellCount(const std::string& text) {
    int cells = 0;
    for (unsigned char c : text) {
        cells += (c & 0xc0) != 0x80 ? 1 : 0;
    }
    return cells;
}

std::string rollPrompt(const std::string& name) {
    return name + " press ENTER to roll the dice and move.     ";
}

std::string rollResult(const std::string& name, int total) {
    std::string digits = std::to_string(total);
    return name + ", you rolled a total of " + (digits.size() < 2 ? " " : "") + digits;
}

std::optional<int> moneyCents(const ScreenView& screen, const std::vector<std::string>& names,
                              int slot) {
    const std::string& name = names.at(slot - 1);
    int row = slot <= 2 ? 2 : 3;
    int column = slot % 2 == 1 ? 1 : 70 - cellCount(name);
    std::string entry = screen.text(row, column, cellCount(name) + 10);
    std::string head = name + " - $";
    if (entry.rfind(head, 0) != 0) {
        return std::nullopt;
    }
    std::string amount = entry.substr(head.size());  // "###.##"
    std::size_t start = amount.find_first_not_of(' ');
    if (start == std::string::npos || amount.size() != 6 || amount[3] != '.') {
        return std::nullopt;
    }
    int cents = 0;
    for (std::size_t i = start; i < amount.size(); ++i) {
        if (i == 3) {
            continue;
        }
        if (std::isdigit(static_cast<unsigned char>(amount[i])) == 0) {
            return std::nullopt;
        }
        cents = cents * 10 + (amount[i] - '0');
    }
    return cents;
}

std::optional<int> tokenSquare(const ScreenView& screen, int slot) {
    std::optional<int> found;
    for (int square = 1; square <= boardSquareCount; ++square) {
        if (screen.text(squareRow(square), tokenColumn(square, slot), 1) == tokenGlyph(slot)) {
            if (found) {
                return std::nullopt;
            }
            found = square;
        }
    }
    return found;
}

std::string tokenGlyph(int slot) {
    return tokens.at(slot - 1);
}

std::optional<int> centsOf(const std::string& text) {
    if (text.size() != 5 || text[0] != '$' || text[2] != '.') {
        return std::nullopt;
    }
    for (int i : {1, 3, 4}) {
        if (std::isdigit(static_cast<unsigned char>(text[i])) == 0) {
            return std::nullopt;
        }
    }
    return (text[1] - '0') * 100 + (text[3] - '0') * 10 + (text[4] - '0');
}

std::optional<ShownProblem> readProblem(const ScreenView& screen) {
    ShownProblem problem;
    std::string closing = screen.text(17, 41, 19);
    if (closing == "Total purchase is: ") {
        problem.kind = ProblemKind::Addition;
    } else if (closing == "Your change is:    ") {
        problem.kind = ProblemKind::Subtraction;
    } else if (closing == "Your total is:     ") {
        problem.kind = ProblemKind::Multiplication;
    } else {
        return std::nullopt;
    }
    if (problem.kind == ProblemKind::Multiplication) {
        std::string line = screen.text(15, 41, 19);  // "N items at $d.dd ea"
        auto price = centsOf(line.substr(11, 5));
        if (std::isdigit(static_cast<unsigned char>(line[0])) == 0 ||
            line.substr(1, 10) != " items at " || !price || line.substr(16) != " ea") {
            return std::nullopt;
        }
        problem.first = line[0] - '0';
        problem.second = *price;
        problem.answerCents = problem.first * problem.second;
        return problem;
    }
    std::string secondHead = problem.kind == ProblemKind::Addition ? "1 item at " : "and pay   ";
    std::string first = screen.text(15, 43, 15);
    std::string second = screen.text(16, 43, 15);
    auto firstPrice = centsOf(first.substr(10));
    auto secondPrice = centsOf(second.substr(10));
    if (first.substr(0, 10) != "1 item at " || second.substr(0, 10) != secondHead || !firstPrice ||
        !secondPrice) {
        return std::nullopt;
    }
    problem.first = *firstPrice;
    problem.second = *secondPrice;
    problem.answerCents = problem.kind == ProblemKind::Addition ? problem.first + problem.second
                                                                : problem.second - problem.first;
    return problem;
}

std::optional<int> bonusShown(const ScreenView& screen) {
    if (screen.text(13, 44, 8) != "You win ") {
        return std::nullopt;
    }
    return centsOf(screen.text(13, 52, 5));
}

std::optional<int> lotteryMatchesShown(const ScreenView& screen) {
    if (screen.text(18, 48, 5) == "Sorry") {
        return 0;
    }
    const std::string places[] = {"3rd", "2nd", "1st"};
    for (int matches = 1; matches <= 3; ++matches) {
        if (screen.text(18, 42, 18) == "YOU WON " + places[matches - 1] + " PLACE!") {
            return matches;
        }
    }
    return std::nullopt;
}

std::string amountText(int cents, AmountForm form) {
    std::string whole = std::to_string(cents / 100);
    std::string fraction = std::to_string(cents % 100 + 100).substr(1);
    switch (form) {
        case AmountForm::Shortest:
            if (fraction == "00") {
                return whole;
            }
            return whole + "." + (fraction[1] == '0' ? fraction.substr(0, 1) : fraction);
        case AmountForm::TwoDecimals:
            return whole + "." + fraction;
        case AmountForm::Padded:
            return "0" + whole + "." + fraction + "0";
    }
    return whole;
}

std::string dollarsText(int cents, int wholeDigits) {
    std::string whole = std::to_string(cents / 100);
    std::string padding(
        whole.size() < static_cast<std::size_t>(wholeDigits) ? wholeDigits - whole.size() : 0, ' ');
    return "$" + padding + whole + "." + std::to_string(cents % 100 + 100).substr(1);
}

}  // namespace harness
