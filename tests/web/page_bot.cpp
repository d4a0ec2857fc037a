#include "web/page_bot.h"

#include <cctype>
#include <optional>

#include "support/cents_text.h"

namespace web {

namespace {

using harness::ScreenView;

// The answer to the store problem in the message box, in cents.
std::optional<int> problemAnswer(const ScreenView& screen) {
    std::string closing = screen.text(17, 41, 19);
    if (closing == "Your total is:     ") {
        std::string line = screen.text(15, 41, 19);  // "N items at $d.dd ea"
        auto price = centsOf(line.substr(11, 5));
        if (!price || std::isdigit(static_cast<unsigned char>(line[0])) == 0) {
            return std::nullopt;
        }
        return (line[0] - '0') * *price;
    }
    auto first = centsOf(screen.text(15, 53, 5));
    auto second = centsOf(screen.text(16, 53, 5));
    if (!first || !second) {
        return std::nullopt;
    }
    if (closing == "Total purchase is: ") {
        return *first + *second;
    }
    if (closing == "Your change is:    ") {
        return *second - *first;
    }
    return std::nullopt;
}

std::string amountText(int cents) {
    return std::to_string(cents / 100) + "." + std::to_string(cents % 100 + 100).substr(1);
}

bool contains(const ScreenView& screen, int row, const std::string& text) {
    return screen.rowText(row).find(text) != std::string::npos;
}

}  // namespace

GameResult playWholeGame(harness::Driver& driver, const std::vector<std::string>& names,
                         const std::string& winningAmount, int turns) {
    GameResult result;
    driver.sendKeys({std::to_string(names.size())});
    driver.sendText(winningAmount);
    driver.sendKeys({"Enter", "Y", "Y", "Y"});
    for (const std::string& name : names) {
        driver.sendText(name);
        driver.sendKeys({"Enter"});
    }
    bool inLottery = false;
    int pick = 0;
    while (result.turns <= turns) {
        ScreenView screen = driver.screen();
        inLottery = inLottery && screen.text(11, 44, 12) == "THE LOTTERY!";
        if (screen.text(12, 43, 15) == "CONGRATULATIONS") {
            result.won = true;
            return result;
        }
        if (screen.text(14, 44, 13) == "Here you buy:" && screen.text(18, 47, 2) == "$ ") {
            std::optional<int> answer = problemAnswer(screen);
            if (!answer) {
                result.failure = "an unreadable problem:\n" + screen.picture();
                return result;
            }
            driver.sendText(amountText(*answer));
            driver.sendKeys({"Enter"});
            ++result.answered;
        } else if (screen.text(11, 44, 12) == "THE LOTTERY!" && screen.text(13, 41, 5) == "play:") {
            // One pick at a time, each read back, as a pick the game refuses is asked again.
            result.lotteries += inLottery ? 0 : 1;
            inLottery = true;
            driver.sendKeys({std::to_string(pick % 9 + 1)});
            ++pick;
            ScreenView after = driver.screen();
            result.lotteryOutcomeShown = result.lotteryOutcomeShown ||
                                         after.text(18, 48, 5) == "Sorry" ||
                                         contains(after, 18, "PLACE!");
            continue;
        } else if (contains(screen, 20, " press ENTER to roll the dice and move.")) {
            driver.sendKeys({"Enter"});
            ++result.turns;
        } else {
            result.failure = "a screen the bot does not know:\n" + screen.picture();
            return result;
        }
    }
    result.failure = "no winner within the turns";
    return result;
}

}  // namespace web
