// SPDX-License-Identifier: GPL-3.0-or-later
// Whole games on the model, answered rightly, wrongly and oddly: the lesson's record, its CSV
// and its figures match the problems the screen posed, one by one.
#include <gtest/gtest.h>

#include <map>
#include <optional>
#include <string>
#include <vector>

#include "console/console.h"
#include "game/game_state.h"
#include "game/lesson_csv.h"
#include "game/lesson_record.h"
#include "game/lesson_results.h"
#include "harness/screen_reading.h"
#include "program/program.h"
#include "support/harness_view.h"
#include "support/scripted_platform.h"

namespace {

// One game of the sitting: its setup keys and its players' names.
struct SittingGame {
    std::string setupKeys;  // player count, winning amount, kinds
    std::vector<std::string> names;
};

// A problem as the screen showed it, and how it was answered.
struct Answered {
    int game = 0;
    std::string player;
    harness::ShownProblem shown;
    std::string typed;
    bool right = false;
};

// Each answer in turn takes the next of these forms of the right amount.
enum class Form { Shortest, Padded, OneCentOver, TrailingPoint, SecondPoint, LonePoint };
constexpr Form forms[] = {Form::Shortest,    Form::OneCentOver, Form::Padded,
                          Form::SecondPoint, Form::LonePoint,   Form::TrailingPoint};

// The typed text, and whether the game must judge it right.
std::pair<std::string, bool> answerIn(Form form, int cents) {
    using harness::AmountForm;
    using harness::amountText;
    switch (form) {
        case Form::Shortest:
            return {amountText(cents, AmountForm::Shortest), true};
        case Form::Padded:
            return {amountText(cents, AmountForm::Padded), true};
        case Form::OneCentOver:
            return {amountText(cents + 1, AmountForm::TwoDecimals), false};
        case Form::TrailingPoint:
            return {amountText(cents, AmountForm::TwoDecimals) + ".", true};
        case Form::SecondPoint:  // a number is read up to its second point
            return {amountText(cents, AmountForm::TwoDecimals) + ".5", true};
        case Form::LonePoint:
            return {".", cents == 0};
    }
    return {};
}

// Plays the sitting by reading the screen at each wait, as a pupil would, and notes every
// problem posed and the answer given.
class PupilPlatform : public ScriptedPlatform {
  public:
    explicit PupilPlatform(std::vector<SittingGame> games) : games_(std::move(games)) {
        keyStep = 0.7;
    }

    KeyPress readKey() override {
        if (keys.empty()) {
            planKeys();
        }
        return ScriptedPlatform::readKey();
    }

    std::vector<Answered> answered;
    int gamesPlayed = 0;

  private:
    void planKeys() {
        const harness::ScreenView screen = harnessView(lastScreen, lastCursor);
        switch (expected) {
            case KeyWait::playerCount:
                if (gamesPlayed == static_cast<int>(games_.size())) {
                    throw ScriptEnd{};
                }
                type(games_[gamesPlayed].setupKeys);
                for (const std::string& name : games_[gamesPlayed].names) {
                    type(name + "\r");
                }
                ++gamesPlayed;
                return;
            case KeyWait::answer:
                answer(screen);
                return;
            case KeyWait::lotteryDigit:
                type("123");
                return;
            default:  // the roll prompt and the win screen go on with any key
                type("\r");
                return;
        }
    }

    void answer(const harness::ScreenView& screen) {
        std::optional<harness::ShownProblem> shown = harness::readProblem(screen);
        if (!shown) {
            ADD_FAILURE() << "no problem at the answer's wait:\n" << screen.picture();
            throw ScriptEnd{};
        }
        Answered posed;
        posed.game = gamesPlayed;
        for (const std::string& name : games_[gamesPlayed - 1].names) {
            const std::string rolled = name + ", you rolled";
            if (screen.text(harness::promptRow, harness::promptColumn,
                            harness::cellCount(rolled)) == rolled) {
                posed.player = name;
            }
        }
        posed.shown = *shown;
        std::tie(posed.typed, posed.right) =
            answerIn(forms[answered.size() % std::size(forms)], shown->answerCents);
        answered.push_back(posed);
        type(posed.typed + "\r");
    }

    std::vector<SittingGame> games_;
};

ProblemKind kindOf(harness::ProblemKind shown) {
    switch (shown) {
        case harness::ProblemKind::Addition:
            return ProblemKind::Addition;
        case harness::ProblemKind::Subtraction:
            return ProblemKind::Subtraction;
        case harness::ProblemKind::Multiplication:
            return ProblemKind::Multiplication;
    }
    return ProblemKind::Addition;
}

struct Sitting {
    LessonRecord lesson;
    std::vector<Answered> answered;
    std::string lastSharedCsv;
    int gamesPlayed = 0;
};

Sitting playSitting(const std::vector<SittingGame>& games) {
    PupilPlatform platform(games);
    Console console(platform);
    GameState state;
    Sitting sitting;
    try {
        runProgram(state, sitting.lesson, console);
    } catch (const ScriptEnd&) {
    }
    sitting.answered = platform.answered;
    sitting.lastSharedCsv = platform.sharedCsv;
    sitting.gamesPlayed = platform.gamesPlayed;
    return sitting;
}

// Two games: two pupils to $20 with every kind, then one of them again alone with change only.
const std::vector<SittingGame> twoGames{
    {"220\ryyy", {"Ann", "Bo, \"B\""}},
    {"120\rnyn", {"Bo, \"B\""}},
};

TEST(LessonGame, EveryProblemPosedIsOneRowAsTheScreenShowedIt) {
    const Sitting sitting = playSitting(twoGames);
    ASSERT_EQ(sitting.gamesPlayed, 2);
    EXPECT_EQ(sitting.lesson.gamesStarted, 2);
    ASSERT_GT(sitting.answered.size(), std::size(forms)) << "too few problems to try each form";
    ASSERT_EQ(sitting.lesson.problems.size(), sitting.answered.size());
    for (std::size_t i = 0; i < sitting.answered.size(); ++i) {
        const Answered& seen = sitting.answered[i];
        const PosedProblem& row = sitting.lesson.problems[i];
        const std::string name = "problem " + std::to_string(i + 1) + " (" + seen.typed + ")";
        EXPECT_EQ(row.game, seen.game) << "case: " << name;
        EXPECT_EQ(row.player, seen.player) << "case: " << name;
        EXPECT_EQ(row.kind, kindOf(seen.shown.kind)) << "case: " << name;
        EXPECT_EQ(row.first, seen.shown.first) << "case: " << name;
        EXPECT_EQ(row.second, seen.shown.second) << "case: " << name;
        EXPECT_EQ(row.expectedCents, seen.shown.answerCents) << "case: " << name;
        EXPECT_EQ(row.answer, seen.typed) << "case: " << name;
        EXPECT_EQ(row.correct, seen.right) << "case: " << name;
        // Each key takes the pupil 0.7 seconds: the answer's keys and its Enter.
        EXPECT_NEAR(row.seconds, 0.7 * static_cast<double>(seen.typed.size() + 1), 1e-9)
            << "case: " << name;
        if (seen.game == 2) {
            EXPECT_EQ(row.kind, ProblemKind::Subtraction) << "case: " << name;
        }
    }
    // The CSV has a line per row, and the platform was handed the last of it.
    const std::string csv = lessonCsv(sitting.lesson);
    std::size_t lines = 0;
    for (std::size_t at = csv.find("\r\n"); at != std::string::npos;
         at = csv.find("\r\n", at + 2)) {
        ++lines;
    }
    EXPECT_EQ(lines, sitting.answered.size() + 1);
    EXPECT_EQ(sitting.lastSharedCsv, csv);
    EXPECT_NE(csv.find("\r\n2,\"Bo, \"\"B\"\"\",subtraction,"), std::string::npos) << csv;
}

TEST(LessonGame, TheFiguresCountTheSameGames) {
    const Sitting sitting = playSitting(twoGames);
    // Counted here from what the screen posed and how it was answered.
    std::map<std::pair<std::string, ProblemKind>, std::pair<int, int>> counted;
    std::map<std::string, int> missed;
    for (const Answered& seen : sitting.answered) {
        auto& [right, posed] = counted[{seen.player, kindOf(seen.shown.kind)}];
        right += seen.right ? 1 : 0;
        ++posed;
        missed[seen.player] += seen.right ? 0 : 1;
    }
    const std::vector<PupilResults> pupils = pupilResults(sitting.lesson);
    ASSERT_EQ(pupils.size(), 2u);
    EXPECT_EQ(pupils[0].name, "Ann");
    EXPECT_EQ(pupils[1].name, "Bo, \"B\"");
    std::size_t kindsShown = 0;
    for (const PupilResults& pupil : pupils) {
        for (const KindResults& kind : pupil.kinds) {
            const std::string name = pupil.name + " " + std::string(rulesOf(kind.kind).name);
            const auto [right, posed] = counted.at({pupil.name, kind.kind});
            EXPECT_EQ(kind.right, right) << "case: " << name;
            EXPECT_EQ(kind.posed, posed) << "case: " << name;
            EXPECT_GT(kind.medianSeconds, 0) << "case: " << name;
            ++kindsShown;
        }
        EXPECT_EQ(static_cast<int>(pupil.missed.size()), missed[pupil.name])
            << "case: " << pupil.name;
    }
    EXPECT_EQ(kindsShown, counted.size());
    const std::string text = resultsText(sitting.lesson, TextForm::Unicode);
    for (const PupilResults& pupil : pupils) {
        for (const KindResults& kind : pupil.kinds) {
            EXPECT_NE(text.find(std::string(rulesOf(kind.kind).name) + ": " + rightOfPosed(kind)),
                      std::string::npos)
                << text;
        }
        for (const PosedProblem& problem : pupil.missed) {
            EXPECT_NE(text.find("    " + workedLine(problem, TextForm::Unicode) + "\n"),
                      std::string::npos)
                << text;
        }
    }
}

}  // namespace
