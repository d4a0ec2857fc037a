// SPDX-License-Identifier: GPL-3.0-or-later
// The player bot through the pty driver, the way the measurements play: the real binary in a
// pseudo-terminal of our own, read back through libvterm.
#include <gtest/gtest.h>

#include "board/board.h"
#include "e2e/e2e_checks.h"
#include "harness/pty_driver.h"
#include "harness/pty_session.h"

namespace e2e {
namespace {

TEST(PtyDriver, TheBotPlaysATurnAndEveryKeyIsAStep) {
    PtySession session = startInPty({POCKETCHANGER_BINARY});
    Tally tally;
    PtyRecorder recorder;
    recorder.session = &session;
    recorder.tally = &tally;
    Driver driver = ptyDriver(recorder);
    GameSetup setup;
    setup.names = {"Bo"};
    ASSERT_TRUE(beginGame(driver, setup)) << session.screen.picture();
    closeStep(recorder);
    // "1", "N", Enter, three answers, "B", "o", Enter: nine keys, each with an update.
    EXPECT_EQ(tally.updates + tally.cursorUpdates, 9);
    EXPECT_GT(tally.bytes, 0);
    EXPECT_GT(tally.changedCells, 0);

    ScreenView view = driver.screen();
    EXPECT_TRUE(showsText(view, 2, 1, "Bo - $  5.00", cga::yellow)) << view.picture();
    EXPECT_TRUE(showsText(view, 20, 14, "Bo press ENTER to roll the dice and move.", cga::white));

    GameBot bot(driver, setup);
    auto turn = bot.roll();
    ASSERT_TRUE(turn) << session.screen.picture();
    EXPECT_NE(turn->to, turn->from);
    EXPECT_EQ(turn->to, (turn->from - 1 + turn->total()) % boardSquareCount + 1);

    stopSession(session);
}

}  // namespace
}  // namespace e2e
