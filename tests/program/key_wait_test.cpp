// SPDX-License-Identifier: GPL-3.0-or-later
// The kind of key each wait names, held against what the screen asks at that moment, at every
// wait of whole games.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "harness/screen_reading.h"
#include "support/harness_view.h"
#include "support/scripted_platform.h"

namespace {

using harness::ScreenView;

const KeyPress enter(1, keycode::enter);

// How the player answers; each list is used in turn, its last entry again once used up.
struct Plan {
    const char* name;
    int laterSeconds;  // the clock's start, which makes the draws
    KeyPress players;
    std::vector<std::vector<KeyPress>> amountLines;  // each the keys of one try
    std::vector<KeyPress> kinds;                     // Y or N, one a question
    std::vector<std::vector<KeyPress>> names;        // each the keys before Enter
    int setups;                                      // 2 when the game is won, 1 when left
};

std::vector<KeyPress> presses(std::initializer_list<KeyPress> list) {
    return list;
}

bool rowHolds(const ScreenView& view, int row, const std::string& text) {
    return view.rowText(row).find(text) != std::string::npos;
}

bool screenHolds(const ScreenView& view, const std::string& text) {
    for (int row = 1; row <= harness::screenRows; ++row) {
        if (rowHolds(view, row, text)) {
            return true;
        }
    }
    return false;
}

bool questionIs(const ScreenView& view, const std::string& question) {
    return view.text(harness::questionRow, 1, harness::cellCount(question)) == question;
}

// What the screen asks for, read as a player reads it; none when it asks for nothing.
std::optional<KeyWait> askedBy(const ScreenView& view, int playerCount) {
    if (screenHolds(view, "Hit any key to return to system") || harness::showsWinScreen(view)) {
        return KeyWait::anyKeyNoExit;
    }
    if (questionIs(view, harness::playerQuestion)) {
        return KeyWait::playerCount;
    }
    if (questionIs(view, harness::amountQuestion)) {
        return KeyWait::amountLine;
    }
    if (questionIs(view, "Would you like to include MONEY ")) {
        return KeyWait::yesNo;
    }
    for (int slot = 1; slot <= playerCount; ++slot) {
        if (questionIs(view, harness::namePrompt(slot))) {
            return KeyWait::name;
        }
    }
    // The last turn's message box stays until the next roll, so the prompt line comes first.
    if (rowHolds(view, harness::promptRow, " press ENTER to roll the dice and move.")) {
        return KeyWait::anyKey;
    }
    if (!rowHolds(view, harness::promptRow, ", you rolled a total of ")) {
        return std::nullopt;
    }
    if (view.text(14, 44, 13) == "Here you buy:" && view.text(18, 47, 1) == "$") {
        return KeyWait::answer;
    }
    if (view.text(11, 44, 12) == "THE LOTTERY!" && view.text(16, 41, 19) != "Winning numbers are") {
        return KeyWait::lotteryDigit;
    }
    return std::nullopt;
}

// The waits whose keys are typed text, and so may come from a paste.
bool takesText(KeyWait kind) {
    return kind == KeyWait::amountLine || kind == KeyWait::answer || kind == KeyWait::name;
}

// Plays by the plan, answering the stores rightly, and holds the kind the console named
// against the screen at every key it reads. It stops at the second setup screen.
class AnsweringPlayer : public ScriptedPlatform {
  public:
    explicit AnsweringPlayer(const Plan& plan) : plan_(plan) {
        clock.secondsSinceMidnight += plan.laterSeconds;
    }

    KeyPress readKey() override {
        const ScreenView view = harnessView(lastScreen, lastCursor);
        std::optional<KeyWait> asked = askedBy(view, playerCount_);
        if (!asked) {
            fault("a wait the screen does not explain", view);
        } else if (*asked != expected) {
            fault("named " + std::string(nameOf(expected)) + " where the screen asks for " +
                      std::string(nameOf(*asked)),
                  view);
        } else if ((expectedLongest != 0) != takesText(*asked)) {
            fault("a longest text of " + std::to_string(expectedLongest) + " for " +
                      std::string(nameOf(*asked)),
                  view);
        }
        if (asked) {
            ++seen[*asked];
            bonusRooms += *asked == KeyWait::anyKey && screenHolds(view, "BONUS ROOM") ? 1 : 0;
            if (keys.empty()) {
                reply(*asked, view);
            }
        }
        return ScriptedPlatform::readKey();
    }

    std::vector<std::string> faults;
    std::map<KeyWait, int> seen;  // the waits by what the screen asked
    int bonusRooms = 0;           // roll prompts after a bonus room paid
    int setups = 0;

  private:
    void fault(const std::string& what, const ScreenView& view) {
        if (faults.size() < 5) {
            faults.push_back("key " + std::to_string(keysRead + 1) + ": " + what + "\n" +
                             view.picture());
        }
    }

    template <typename T>
    const T& next(const std::vector<T>& list, std::size_t& used) {
        return list.at(std::min(used++, list.size() - 1));
    }

    void queue(const std::vector<KeyPress>& list) {
        keys.insert(keys.end(), list.begin(), list.end());
    }

    void reply(KeyWait asked, const ScreenView& view) {
        switch (asked) {
            case KeyWait::playerCount:
                // The second setup screen, after the win, ends the run.
                if (++setups == 1) {
                    playerCount_ = plan_.players[0] - '0';
                    press(plan_.players);
                }
                return;
            case KeyWait::amountLine:
                queue(next(plan_.amountLines, amountsUsed_));
                return;
            case KeyWait::yesNo:
                press(next(plan_.kinds, kindsUsed_));
                return;
            case KeyWait::name:
                queue(next(plan_.names, namesUsed_));
                press(enter);
                return;
            case KeyWait::answer: {
                auto problem = harness::readProblem(view);
                // A slip mended first, so the field's Backspace is waited for too.
                queue(presses({"9", "\b"}));
                type(problem ? harness::amountText(problem->answerCents,
                                                   harness::AmountForm::TwoDecimals)
                             : "0");
                press(enter);
                return;
            }
            case KeyWait::lotteryDigit:
                // A repeated pick and a 0 are refused, and the wait goes on.
                queue(presses({"1", "1", "0", "2", "3"}));
                return;
            case KeyWait::anyKey:
            case KeyWait::anyKeyNoExit:
                if (seen[KeyWait::anyKey] < 2000) {
                    press(enter);
                }
                return;
            case KeyWait::unnamed:
                return;
        }
    }

    const Plan& plan_;
    int playerCount_ = 4;
    std::size_t amountsUsed_ = 0;
    std::size_t kindsUsed_ = 0;
    std::size_t namesUsed_ = 0;
};

const KeyPress left = extendedKey(scan::left);
const KeyPress home = extendedKey(scan::home);
const KeyPress end = extendedKey(scan::end);
const KeyPress del = extendedKey(scan::del);
const KeyPress insert = extendedKey(scan::insert);

TEST(KeyWait, EveryWaitOfAWholeGameNamesWhatTheScreenAsks) {
    const Plan plans[] = {
        {"two players, a score out of range first, no kind at first",
         7,
         "2",
         {presses({"5", enter}), presses({"2", "0", "0", left, del, home, insert, end, enter})},
         presses({"N", "N", "N", "Y", "N", "Y"}),
         {presses({"A", "n", "x", "\b", "n"}), {}},
         2},
        {"one player, N keeps the score",
         3,
         "1",
         {presses({"n", enter})},
         presses({"Y"}),
         {presses({"B"})},
         2},
        {"Ctrl-C at the winning score", 0, "1", {presses({"1", "\x03"})}, {}, {}, 1},
    };
    std::map<KeyWait, int> seen;
    int bonusRooms = 0;
    for (const Plan& plan : plans) {
        AnsweringPlayer player(plan);
        runWholeProgram(player);
        for (const std::string& fault : player.faults) {
            ADD_FAILURE() << "case: " << plan.name << ": " << fault;
        }
        EXPECT_EQ(player.setups, plan.setups) << "case: " << plan.name;
        EXPECT_EQ(player.waitsRead.size(), static_cast<std::size_t>(player.keysRead));
        bonusRooms += player.bonusRooms;
        for (const auto& [kind, count] : player.seen) {
            seen[kind] += count;
        }
    }
    for (std::size_t value = 1; value < keyWaitNames.size(); ++value) {
        EXPECT_GT(seen[static_cast<KeyWait>(value)], 0)
            << keyWaitNames[value] << " was never waited for";
    }
    EXPECT_GT(bonusRooms, 0) << "no game passed a bonus room";
}

}  // namespace
