// SPDX-License-Identifier: GPL-3.0-or-later
// The page in a real headless Chromium, read through window.pocketchanger.screen().
#include <gtest/gtest.h>

#include <cstdio>
#include <optional>
#include <string>
#include <vector>

#include "harness/game_bot.h"
#include "harness/screen_reading.h"
#include "web/model_run.h"
#include "web/page_game.h"
#include "web/page_session.h"

namespace web {
namespace {

void send(PageSession& page, const Step& step) {
    if (step.rfind("text:", 0) == 0) {
        page.sendText(step.substr(5));
    } else {
        page.sendKeys({step});
    }
}

// Sends each step to the page and, after each, compares the page's grid and bells with the
// model's. Returns the bells rung in all.
int expectSameAsModel(const std::vector<Step>& steps) {
    PageSession page(scriptedClockStart());
    std::vector<Step> sent;
    EXPECT_EQ(differences(page.read().view, runModel(sent).view), "") << "at the start";
    for (const Step& step : steps) {
        send(page, step);
        sent.push_back(step);
        PageScreen shown = page.read();
        ModelRun model = runModel(sent);
        EXPECT_EQ(differences(shown.view, model.view), "") << "after " << step;
        EXPECT_EQ(shown.status.bells, model.bells) << "after " << step;
    }
    return runModel(sent).bells;
}

TEST(Page, SetupNamesAndGameScreenAreTheModelsCellForCell) {
    expectSameAsModel({"2", "Enter", "text:25", "Enter", "Y", "N", "Y", "text:Ann", "Enter",
                       "text:Bob", "Enter", "Enter"});
}

TEST(Page, LineEditorKeysInTheWinningAmountAreTheModels) {
    // Backspace in the empty field and Left at its start ring the bell.
    int bells =
        expectSameAsModel({"1",       "Enter", "BSpace", "text:4567", "Left",   "Left", "BSpace",
                           "Home",    "Left",  "DC",     "IC",        "9",      "End",  "C-Left",
                           "C-Right", "M-a",   "F1",     "Tab",       "BSpace", "Enter"});
    EXPECT_GE(bells, 1);
}

TEST(Page, CursorShapeFollowsInsertAndOverwrite) {
    PageSession page;
    page.sendKeys({"1", "Enter"});
    PageScreen typing = page.read();
    EXPECT_TRUE(typing.view.cursor.visible);
    page.sendKeys({"IC"});
    PageScreen toggled = page.read();
    EXPECT_NE(typing.cursorShape, toggled.cursorShape);
    EXPECT_TRUE(toggled.cursorShape == "insert" || toggled.cursorShape == "overwrite")
        << toggled.cursorShape;
    page.sendKeys({"IC"});
    EXPECT_EQ(page.read().cursorShape, typing.cursorShape);
}

bool clearedInGrey(const harness::ScreenView& view) {
    for (int row = 1; row <= harness::screenRows; ++row) {
        for (int column = 1; column <= harness::screenColumns; ++column) {
            if (view.at(row, column) != harness::ViewCell{" ", 7, 0, false}) {
                return false;
            }
        }
    }
    return true;
}

// Whole cells of whole pixels, inside the window, centred, at any size or shape of window.
TEST(Page, TheGridFitsEveryWindowWholeSharpAndCentred) {
    PageSession page;
    const std::vector<std::pair<int, int>> windows = {{1024, 640}, {1920, 1080}, {400, 300},
                                                      {700, 1200}, {300, 900},   {2000, 200}};
    for (const auto& [width, height] : windows) {
        PageLayout layout = page.resize(width, height);
        std::string at = std::to_string(width) + "x" + std::to_string(height);
        EXPECT_GT(layout.canvasWidth, 0) << at;
        EXPECT_EQ(layout.canvasWidth % 80, 0) << at;
        EXPECT_EQ(layout.canvasHeight % 25, 0) << at;
        EXPECT_DOUBLE_EQ(layout.width * layout.pixelRatio, layout.canvasWidth) << at;
        EXPECT_DOUBLE_EQ(layout.height * layout.pixelRatio, layout.canvasHeight) << at;
        EXPECT_GE(layout.left, 0) << at;
        EXPECT_GE(layout.top, 0) << at;
        EXPECT_LE(layout.left + layout.width, layout.windowWidth) << at;
        EXPECT_LE(layout.top + layout.height, layout.windowHeight) << at;
        EXPECT_NEAR(layout.left, layout.windowWidth - layout.left - layout.width, 1.0) << at;
        EXPECT_NEAR(layout.top, layout.windowHeight - layout.top - layout.height, 1.0) << at;
        // As large as whole pixels allow: one more pixel a cell would not fit.
        int cellWidth = layout.canvasWidth / 80;
        int cellHeight = layout.canvasHeight / 25;
        EXPECT_TRUE((cellWidth + 1) * 80 > layout.windowWidth * layout.pixelRatio ||
                    (cellWidth + 1) * 16.0 / 9 * 25 > layout.windowHeight * layout.pixelRatio)
            << at << ": cells " << cellWidth << "x" << cellHeight;
    }
    EXPECT_TRUE(harness::showsSetupScreen(page.read().view));
}

// Where even one pixel a cell is too large, the grid is shrunk to fit, never cropped.
TEST(Page, TheGridIsWholeInAWindowSmallerThanOnePixelACell) {
    PageSession page;
    const std::vector<std::pair<int, int>> windows = {{79, 24}, {60, 20}, {30, 200}, {200, 12}};
    for (const auto& [width, height] : windows) {
        PageLayout layout = page.resize(width, height);
        std::string at = std::to_string(width) + "x" + std::to_string(height);
        EXPECT_GT(layout.width, 0) << at;
        EXPECT_GE(layout.left, 0) << at;
        EXPECT_GE(layout.top, 0) << at;
        EXPECT_LE(layout.left + layout.width, layout.windowWidth + 0.01) << at;
        EXPECT_LE(layout.top + layout.height, layout.windowHeight + 0.01) << at;
        EXPECT_NEAR(layout.width / layout.height, 80.0 / 25, 0.1) << at;
    }
}

// Box lines reach the very edge of their cells, at every size, so the board has no gaps.
TEST(Page, TheBoardsLinesJoinAcrossEveryCellEdge) {
    PageSession page;
    page.sendKeys({"1", "2", "0", "Enter", "Y", "Y", "Y", "A", "Enter"});
    for (const auto& [width, height] : std::vector<std::pair<int, int>>{{1024, 640}, {500, 320}}) {
        page.resize(width, height);
        auto [pairs, gaps] = page.lineJoins();
        EXPECT_GT(pairs, 200) << "the board shows at " << width << "x" << height;
        EXPECT_EQ(gaps, 0) << width << "x" << height;
    }
}

// The page paints only what changed: a typed letter is a handful of cells and the cursor, and
// only a new size paints every cell again.
TEST(Page, ATypedLetterPaintsOnlyWhatItChanged) {
    PageSession page;
    page.sendKeys({"1", "Enter"});
    page.canvasUse();
    // The letter's cell and the cell the cursor moves to; Home the cell it leaves too.
    for (const char* key : {"5", "7", "BSpace", "Home"}) {
        page.sendKeys({key});
        CanvasUse use = page.canvasUse();
        EXPECT_GT(use.calls, 0) << key;
        EXPECT_LE(use.calls, 40) << key;
        EXPECT_LE(std::stoi(page.value("pocketchanger.timing().cellsPainted")), 3) << key;
    }
    page.resize(900, 600);
    EXPECT_EQ(page.value("pocketchanger.timing().cellsPainted"), "2000") << "after a new size";
}

// The glyphs come from the page's own font: with no text drawing and no font at all the
// canvas shows the very same pixels.
TEST(Page, DrawsTheSamePictureWithoutAnyFont) {
    const std::vector<Step> steps = {"1", "2", "0", "Enter", "Y", "Y", "Y", "text:Ann", "Enter"};
    std::vector<std::string> pictures;
    for (bool withText : {true, false}) {
        PageSession page(scriptedClockStart(), withText);
        std::string setup = page.pixels();
        for (const Step& step : steps) {
            send(page, step);
        }
        pictures.push_back(setup + " / " + page.pixels());
        EXPECT_EQ(page.canvasUse().text, 0) << "text drawn or a font set";
    }
    EXPECT_EQ(pictures[0], pictures[1]);
    int ink = 0;
    std::sscanf(pictures[0].c_str(), "%*u %d", &ink);
    EXPECT_GT(ink, 1000) << "the setup screen shows: " << pictures[0];
}

// A flood of keys drains in chunks, the page running between them, and the Esc behind it
// still ends the run; keys come through the same path without a keyboard too.
TEST(Page, AFloodOfQueuedKeysDrainsWhileThePageRuns) {
    PageSession page;
    page.script(
        "window.seen = {frames: 0, settled: 0, queuedAtTimer: -1};"
        "pocketHooks.on('present', () => seen.frames++);"
        "pocketHooks.on('settled', () => seen.settled++);"
        "seen.typed = pocketHooks.typeText('x'.repeat(100000));"
        "seen.shift = pocketHooks.pressKey({key: 'Shift', code: 'ShiftLeft', shiftKey: true});"
        "seen.esc = pocketHooks.pressKey({key: 'Escape', code: 'Escape'});"
        "setTimeout(() => { seen.queuedAtTimer = pocketchanger.timing().queued; });");
    PageScreen ended = page.read();
    EXPECT_TRUE(ended.status.ended) << ended.view.picture();
    std::string seen = page.value("[seen.typed, seen.shift, seen.esc, seen.queuedAtTimer > 0]");
    EXPECT_EQ(seen, "[100000,false,true,true]");
    // A new run presents its first screen and then waits, settled, for a key.
    EXPECT_EQ(page.value("pocketHooks.pressKey({key: 'Enter', code: 'Enter'})"), "true");
    EXPECT_TRUE(harness::showsSetupScreen(page.read().view));
    EXPECT_EQ(page.value("[seen.frames > 0, seen.settled > 0]"), "[true,true]");
}

// The page asks for itself and for the data addresses inside it (its WebAssembly), nothing else.
void expectOnlyThePageAndItsData(const std::vector<std::string>& requests,
                                 const std::string& pageAddress) {
    ASSERT_FALSE(requests.empty());
    EXPECT_EQ(requests.front().rfind(pageAddress, 0), 0u) << requests.front();
    EXPECT_NE(requests.front().find("pocketchanger.html"), std::string::npos);
    for (std::size_t i = 1; i < requests.size(); ++i) {
        EXPECT_EQ(requests[i].rfind("data:", 0), 0u) << requests[i].substr(0, 80);
    }
}

TEST(Page, LoadsNothingButItself) {
    PageSession page;
    page.sendKeys({"2", "Enter", "Escape"});
    expectOnlyThePageAndItsData(page.requests(), "file://");
}

// From a web server a browser also asks for the site's icon unless the page has one.
TEST(Page, FromAWebServerItAsksForNothingButItself) {
    PageSession page;
    page.openFromServer();
    EXPECT_TRUE(harness::showsSetupScreen(page.read().view)) << page.read().view.picture();
    expectOnlyThePageAndItsData(page.requests(), "http://127.0.0.1:");
}

TEST(Page, EscAndCtrlCEndTheRunAndEnterOrAClickStartsANewOne) {
    PageSession page;
    ASSERT_TRUE(harness::showsSetupScreen(page.read().view));
    page.sendKeys({"Escape"});
    PageScreen ended = page.read();
    EXPECT_TRUE(ended.status.ended);
    EXPECT_FALSE(ended.status.fault);
    EXPECT_NE(ended.status.text.find("ended"), std::string::npos) << ended.status.text;
    EXPECT_TRUE(clearedInGrey(ended.view)) << ended.view.picture();
    page.sendKeys({"x"});  // only Enter or a click starts anew
    EXPECT_TRUE(page.read().status.ended);
    page.sendKeys({"Enter"});
    PageScreen again = page.read();
    EXPECT_FALSE(again.status.ended);
    EXPECT_EQ(again.status.text, "");
    EXPECT_TRUE(harness::showsSetupScreen(again.view)) << again.view.picture();

    // Ctrl-C leaves from the winning amount after one more key, as in the terminal.
    page.sendKeys({"1", "Enter", "2", "C-c"});
    PageScreen broken = page.read();
    EXPECT_NE(broken.view.picture().find("Hit any key to return to system"), std::string::npos)
        << broken.view.picture();
    EXPECT_FALSE(broken.status.ended);
    page.sendKeys({"x"});
    EXPECT_TRUE(page.read().status.ended);
    page.click();
    EXPECT_TRUE(harness::showsSetupScreen(page.read().view));
}

// A key held down repeats; the Enter that answered the game's last prompt, held a moment too
// long, would start a new run before the player saw the old one end.
TEST(Page, AHeldEnterDoesNotRestartAnEndedRun) {
    PageSession page;
    page.sendKeys({"1", "Enter", "C-c"});
    page.sendKeys({"Enter"});
    ASSERT_TRUE(page.read().status.ended);
    page.script("dispatchEvent(new KeyboardEvent('keydown', {key: 'Enter', repeat: true}))");
    EXPECT_TRUE(page.read().status.ended);
    page.sendKeys({"Enter"});
    EXPECT_FALSE(page.read().status.ended);
}

// A trap inside the game and an error in the page's own script: both stop the game with a
// message beside the grid, and no key reaches the game after it.
TEST(Page, AFaultShowsAMessageAndTakesNoMoreKeys) {
    const std::vector<std::string> faults = {
        "setTimeout(() => abort('unreachable executed'))",
        "setTimeout(() => { throw new WebAssembly.RuntimeError('memory access out of bounds'); })"};
    for (const std::string& fault : faults) {
        PageSession page;
        page.sendKeys({"1", "Enter"});
        page.script(fault);
        PageScreen stopped = page.read();
        EXPECT_TRUE(stopped.status.fault) << fault;
        EXPECT_NE(stopped.status.text.find("fault"), std::string::npos) << stopped.status.text;
        page.sendKeys({"Escape"});
        PageScreen after = page.read();
        EXPECT_FALSE(after.status.ended) << "Esc reached the stopped game: " << fault;
        EXPECT_EQ(after.view, stopped.view);
    }
}

// A paint compares the whole grid with the canvas only when a cell changed; a cursor that
// moves over unchanged cells costs a look at the two it leaves and enters.
TEST(Page, APaintLooksOnlyAtTheCellsThatMayHaveChanged) {
    PageSession page;
    page.sendKeys({"2"});
    page.read();
    struct Case {
        const char* name;
        const char* key;
        const char* lookedAt;
    };
    const Case cases[] = {
        {"a digit typed into the winning score", "5", "2000"}, {"a second digit", "0", "2000"},
        {"the cursor moved left over them", "Left", "2"},      {"and left again", "Left", "2"},
        {"a digit inserted, moving the rest", "1", "2000"},
    };
    for (const Case& c : cases) {
        page.sendKeys({c.key});
        page.read();
        EXPECT_EQ(page.value("pocketchanger.timing().cellsLookedAt"), c.lookedAt)
            << "case: " << c.name;
    }
}

// On the page the frames a ProgramExit passes run no destructors, so what they owned stays
// behind: a thousand runs, each left by Esc at one of four places (the player count, a
// yes-or-no question, a name, the first roll), leave no more than a few bytes a run (none
// when measured).
TEST(Page, AThousandRunsLeaveLittleBehind) {
    PageSession page;
    std::string heaps = page.awaited(
        "new Promise(async (done) => {"
        "  const exits = [[], ['1', '2', '0', 'Enter'], ['1', '2', '0', 'Enter', 'Y', 'Y', 'Y'],"
        "    ['1', '2', '0', 'Enter', 'Y', 'Y', 'Y', 'A', 'n', 'n', 'Enter']];"
        "  const waiting = {};"
        "  const next = (name) => new Promise((then) => { waiting[name] = then; });"
        "  for (const name of ['ended', 'settled']) pocketHooks.on(name, () => {"
        "    const then = waiting[name]; waiting[name] = null; if (then) then(); });"
        "  const press = (key) => pocketHooks.pressKey({key, code: key});"
        "  const heaps = [];"
        "  for (let run = 0; run < 1000; run++) {"
        "    const ended = next('ended');"
        "    exits[run % exits.length].forEach(press);"
        "    press('Escape');"
        "    await ended;"
        "    heaps.push(pocketchanger.timing().heapInUse);"
        "    const settled = next('settled');"
        "    press('Enter');"
        "    await settled;"
        "  }"
        "  done([heaps[3], heaps[999], Math.max(...heaps)]);"
        "})");
    double first = 0;
    double last = 0;
    double most = 0;
    ASSERT_EQ(std::sscanf(heaps.c_str(), "[%lf,%lf,%lf]", &first, &last, &most), 3) << heaps;
    EXPECT_GT(first, 0) << heaps;
    std::printf("heap in use as run 4 ended: %.0f bytes, as run 1000 ended: %.0f, most %.0f\n",
                first, last, most);
    // The same way out, 996 runs apart.
    EXPECT_LE((last - first) / 996, 8.0) << "bytes a run, " << heaps;
    EXPECT_LE(most, 2.0 * 1024 * 1024) << heaps;
}

TEST(Page, TwoPlayersPlayToTheWinThroughTheLotteryAndBackToSetup) {
    PageSession page(scriptedClockStart(lotteryClock));
    expectAWholeGameAsTheModel(page, page.driver(), [&] {
        // A blink paints the blinking cells alone, in each of its two phases.
        for (int phase = 0; phase < 2; ++phase) {
            BlinkFrame blink = page.nextBlinkFrame();
            EXPECT_GT(blink.blinkingCells, 0);
            EXPECT_GT(blink.calls, 0) << "phase " << phase;
            EXPECT_LE(blink.calls, 4 * blink.blinkingCells) << "phase " << phase;
            // It looks at those cells alone, not the whole grid.
            EXPECT_EQ(page.value("pocketchanger.timing().cellsLookedAt"),
                      std::to_string(blink.blinkingCells))
                << "phase " << phase;
        }
    });
}

}  // namespace
}  // namespace web
