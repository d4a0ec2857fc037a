// SPDX-License-Identifier: GPL-3.0-or-later
// A turn in progress: player 1, Ann, with 5.00 and a stake of 0.25, on a scripted platform.
#pragma once

#include <gtest/gtest.h>

#include "console/console.h"
#include "game/game_state.h"
#include "game/lesson_record.h"
#include "support/scripted_platform.h"

class TurnFixture : public ::testing::Test {
  protected:
    void SetUp() override {
        state.currentPlayer = 1;
        currentPlayer(state).name = "Ann";
        currentPlayer(state).money = 5.00f;
        state.stake = 0.25f;
    }

    ScriptedPlatform platform;
    Console console{platform};
    GameState state;
    LessonRecord lesson;
};
