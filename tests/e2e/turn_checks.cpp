// SPDX-License-Identifier: GPL-3.0-or-later
// Checks of one played turn as the screen shows it: the dice, the move, the place and the money.
#include "e2e/turn_checks.h"

#include <string>

#include "board/board.h"

namespace e2e {

namespace {

constexpr int bankPayment = 500;
constexpr int lowestStake = 16;
constexpr int highestStake = 75;

bool isStake(int cents) {
    return cents >= lowestStake && cents <= highestStake;
}

bool isStore(Place place) {
    return place != Place::Bank && place != Place::BonusRoom && place != Place::Lottery;
}

::testing::AssertionResult failure(const TurnRecord& turn) {
    return ::testing::AssertionFailure()
           << "turn of slot " << turn.slot << " from square " << turn.from << " rolling "
           << turn.dieOne << "+" << turn.dieTwo << ": ";
}

}  // namespace

::testing::AssertionResult showsPromptLine(const ScreenView& screen, const std::string& text) {
    constexpr int lastInside = 67;  // the frame's right side starts at column 68
    int end = 14 + cellCount(text);
    return firstFailure({
        showsText(screen, 20, 14, text, cga::white),
        showsBlanks(screen, 20, end, lastInside - end + 1),
    });
}

::testing::AssertionResult movedAsRolled(const TurnRecord& turn) {
    const ScreenView& screen = turn.after;
    if (turn.dieOne < 1 || turn.dieOne > 6 || turn.dieTwo < 1 || turn.dieTwo > 6) {
        return failure(turn) << "dice not shown" << screen.picture();
    }
    auto dice = firstFailure({
        showsText(screen, 9, 27, std::to_string(turn.dieOne), cga::white),
        showsText(screen, 9, 52, std::to_string(turn.dieTwo), cga::white),
        showsBlanks(screen, 9, 26, 1),
        showsBlanks(screen, 9, 28, 1),
        showsBlanks(screen, 9, 51, 1),
        showsBlanks(screen, 9, 53, 1),
    });
    if (!dice) {
        return dice;
    }
    int expected = (turn.from - 1 + turn.total()) % boardSquareCount + 1;
    if (turn.to != expected) {
        return failure(turn) << "the token is on square " << turn.to << ", not " << expected
                             << screen.picture();
    }
    auto token = firstFailure({
        showsText(screen, squareRow(turn.to), tokenColumn(turn.to, turn.slot),
                  tokenGlyph(turn.slot), cga::white),
        showsBlanks(screen, squareRow(turn.from), tokenColumn(turn.from, turn.slot), 1),
    });
    if (!token) {
        return token;
    }
    for (int slot = 1; slot <= 4; ++slot) {
        if (slot != turn.slot && tokenSquare(screen, slot) != tokenSquare(turn.before, slot)) {
            return failure(turn) << "the token of slot " << slot << " moved" << screen.picture();
        }
    }
    return ::testing::AssertionSuccess();
}

::testing::AssertionResult announcedPlace(const GameBot& bot, const TurnRecord& turn) {
    const ScreenView& screen = turn.after;
    const Place place = placeOf(turn.to);
    const std::string& name = bot.name(turn.slot);
    Waiting expected = Waiting::Roll;
    if (isStore(place)) {
        expected = Waiting::Answer;
    } else if (place == Place::Lottery) {
        expected = Waiting::Lottery;
    }
    if (turn.waiting != expected &&
        !(expected == Waiting::Roll && turn.waiting == Waiting::Winner)) {
        return failure(turn) << "square " << turn.to << " waits for the wrong thing"
                             << screen.picture();
    }
    if (turn.waiting == Waiting::Winner) {
        return ::testing::AssertionSuccess();  // the win screen has cleared the box already
    }
    if (turn.waiting == Waiting::Answer || turn.waiting == Waiting::Lottery) {
        auto lines = firstFailure({
            showsPromptLine(screen, rollResult(name, turn.total()) + std::string(14, ' ')),
            showsBlanks(screen, 21, 14, 40),
        });
        if (!lines) {
            return lines;
        }
    }
    switch (place) {
        case Place::BonusRoom: {
            auto stake = bonusShown(screen);
            if (!stake || !isStake(*stake)) {
                return failure(turn) << "no stake of 0.16 to 0.75 shown" << screen.picture();
            }
            return firstFailure({
                showsText(screen, 11, 45, "BONUS ROOM", cga::white),
                showsBlanks(screen, 12, 41, 19),
                showsText(screen, 13, 44, "You win " + screen.text(13, 52, 5), cga::white),
            });
        }
        case Place::Lottery:
            return firstFailure({
                showsText(screen, 11, 44, "THE LOTTERY!", cga::white),
                showsText(screen, 12, 41, "Enter 3 numbers to", cga::grey),
                showsText(screen, 13, 41, "play:", cga::grey),
            });
        default: {
            auto announced = firstFailure({
                showsText(screen, 11, 42, name, cga::lightRed),
                showsText(screen, 12, 43, "You are in the", cga::white),
                showsText(screen, 13, placeTextColumn(place), std::string(placeText(place)),
                          cga::lightMagenta),
            });
            if (!announced || place != Place::Bank) {
                return announced;
            }
            for (int row = 14; row <= 18; ++row) {
                if (auto blank = showsBlanks(screen, row, 41, 19); !blank) {
                    return blank << " (no problem is posed in the bank)";
                }
            }
            return ::testing::AssertionSuccess();
        }
    }
}

::testing::AssertionResult paidAsExpected(const GameBot& bot, const TurnRecord& turn,
                                          const ScreenView& end) {
    for (int slot = 1; slot <= bot.setup().players; ++slot) {
        if (slot != turn.slot && bot.money(end, slot) != bot.money(turn.before, slot)) {
            return failure(turn) << "the money of slot " << slot << " changed" << end.picture();
        }
    }
    auto before = bot.money(turn.before, turn.slot);
    auto after = bot.money(end, turn.slot);
    if (!before || !after) {
        return failure(turn) << "no money on the status line" << end.picture();
    }
    const int moved = *before + (turn.passedBank() ? bankPayment : 0);
    const int change = *after - moved;
    const Place place = placeOf(turn.to);
    bool paid = false;
    std::string rule;
    if (place == Place::Bank) {
        paid = change == 0;
        rule = "the bank pays only for passing";
    } else if (place == Place::BonusRoom) {
        // A win right after the visit clears the box before the stake can be read.
        auto shown = bonusShown(turn.after);
        paid = shown ? *shown == change : turn.waiting == Waiting::Winner && isStake(change);
        rule = "a bonus room pays the stake it shows";
    } else if (place == Place::Lottery) {
        auto matches = lotteryMatchesShown(end);
        paid = matches &&
               (*matches == 0 ? change == 0 : change % *matches == 0 && isStake(change / *matches));
        rule = "the lottery pays a stake per match";
    } else if (end.text(21, 14, 11) == "Very good, ") {
        paid = change % 2 == 0 && isStake(change / 2);
        rule = "a right answer pays twice the stake";
    } else if (end.text(21, 14, 7) == "Sorry, ") {
        paid = *after == 0 ? moved <= highestStake : isStake(-change);
        rule = "a wrong answer costs the stake, down to 0.00 at most";
    } else {
        rule = "a store gives a verdict";
    }
    if (!paid) {
        return failure(turn) << "money went from " << *before << " to " << *after << " cents, but "
                             << rule << end.picture();
    }
    return ::testing::AssertionSuccess();
}

}  // namespace e2e
