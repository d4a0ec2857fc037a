// SPDX-License-Identifier: GPL-3.0-or-later
// A whole game on the page through any of its drivers, every screen held against the model.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "harness/driver.h"
#include "web/model_run.h"
#include "web/page_session.h"

namespace web {

// A fixed clock makes the draws, and so the game, the same on every run; from this one the
// two-player game lands on the lottery.
inline constexpr int lotteryClock = 7;

// The driver, every screen it reads checked against the model's after the same keys.
harness::Driver checkedAgainstModel(const harness::Driver& page, std::vector<Step>& sent,
                                    int laterSeconds);

// Two players, Ann and Bob, to the win through the lottery and back to the setup screen, on a
// page opened with the lottery clock; `atTheWin` checks the win screen before it is left.
void expectAWholeGameAsTheModel(
    PageSession& page, const harness::Driver& driver,
    const std::function<void()>& atTheWin = [] {});

}  // namespace web
