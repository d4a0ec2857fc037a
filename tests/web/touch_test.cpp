// The page on a touch device in headless Chromium: the touch panel's keys, its text field, its
// exit question and its layout, with no key event unless a test sends one on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "console/key_wait.h"
#include "harness/screen_reading.h"
#include "web/model_run.h"
#include "web/page_game.h"
#include "web/page_session.h"

namespace web {
namespace {

struct Device {
    const char* name;
    int width;
    int height;
    double pixelRatio;
};

const Device phoneUpright{"phone upright", 390, 844, 3};
const Device phoneSideways{"phone sideways", 844, 390, 3};
const Device tabletUpright{"tablet upright", 820, 1180, 2};
const Device tabletSideways{"tablet sideways", 1180, 820, 2};

void openOn(PageSession& page, const Device& device) {
    page.touch(device.width, device.height, device.pixelRatio);
}

bool overlap(const Box& a, const Box& b) {
    return a.left < b.right() && b.left < a.right() && a.top < b.bottom() && b.top < a.bottom();
}

// The grid whole in the window, every key inside it, clear of the grid and of each other, at
// least 44 by 44, with a visible label that its accessible name holds.
void expectFitted(const TouchPanel& panel, const std::string& at) {
    constexpr double smallestKey = 44;
    constexpr double slack = 0.01;  // layout rounds to fractions of a pixel
    const Box& grid = panel.grid;
    EXPECT_GT(grid.width, 0) << at;
    EXPECT_GE(grid.left, -slack) << at;
    EXPECT_GE(grid.top, -slack) << at;
    EXPECT_LE(grid.right(), panel.windowWidth + slack) << at;
    EXPECT_LE(grid.bottom(), panel.windowHeight + slack) << at;
    ASSERT_FALSE(panel.buttons.empty()) << at;
    for (std::size_t i = 0; i < panel.buttons.size(); ++i) {
        const PanelButton& button = panel.buttons[i];
        const std::string which = at + ", key " + button.key;
        const Box& box = button.box;
        EXPECT_GE(box.width, smallestKey - slack) << which;
        EXPECT_GE(box.height, smallestKey - slack) << which;
        EXPECT_GE(box.left, -slack) << which;
        EXPECT_GE(box.top, -slack) << which;
        EXPECT_LE(box.right(), panel.windowWidth + slack) << which;
        EXPECT_LE(box.bottom(), panel.windowHeight + slack) << which;
        EXPECT_FALSE(overlap(box, grid)) << which << " lies over the grid";
        EXPECT_FALSE(button.label.empty()) << which;
        EXPECT_NE(button.name.find(button.label.substr(button.label.rfind(' ') + 1)),
                  std::string::npos)
            << which << ": the name \"" << button.name << "\" lacks the label \"" << button.label
            << "\"";
        for (std::size_t j = i + 1; j < panel.buttons.size(); ++j) {
            EXPECT_FALSE(overlap(box, panel.buttons[j].box))
                << which << " and " << panel.buttons[j].key << " overlap";
        }
    }
}

std::vector<std::string> keysOf(const TouchPanel& panel) {
    std::vector<std::string> keys;
    for (const PanelButton& button : panel.buttons) {
        keys.push_back(button.key);
    }
    return keys;
}

bool has(const std::vector<std::string>& keys, const std::string& key) {
    return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// Steps sent to the page are held against the model after each; none of them is a key event.
struct TouchRun {
    PageSession page{scriptedClockStart()};
    std::vector<Step> sent;

    explicit TouchRun(const Device& device) { openOn(page, device); }

    void expectAsModel(const std::string& after) {
        PageScreen shown = page.read();
        EXPECT_EQ(differences(shown.view, runModel(sent).view), "") << "after " << after;
    }
    void tap(const std::string& key, const Step& step) {
        page.tap({key});
        sent.push_back(step);
        expectAsModel("a tap on " + key);
    }
    void taps(const std::string& keys) {
        for (char key : keys) {
            tap(std::string(1, key), std::string(1, key));
        }
    }
};

TEST(Touch, TwoPlayersPlayToTheWinByTapsAlone) {
    PageSession page(scriptedClockStart(lotteryClock));
    openOn(page, phoneUpright);
    expectAWholeGameAsTheModel(page, page.touchDriver());
    EXPECT_EQ(page.keyEvents(), 0);
}

// Each wait shows the keys it takes, and only where Esc ends the game the exit key.
TEST(Touch, EachWaitOffersTheKeysItTakes) {
    TouchRun run(phoneSideways);
    struct Wait {
        const char* what;
        std::vector<std::string> offered;
        std::vector<std::string> absent;
    };
    auto expectKeys = [&](const Wait& wait) {
        std::vector<std::string> keys = keysOf(run.page.panel());
        for (const std::string& key : wait.offered) {
            EXPECT_TRUE(has(keys, key)) << "case: " << wait.what << ": no key " << key;
        }
        for (const std::string& key : wait.absent) {
            EXPECT_FALSE(has(keys, key)) << "case: " << wait.what << ": a key " << key;
        }
    };
    expectKeys({"player count", {"1", "2", "3", "4", "Escape"}, {"5", "y", "Enter", "Keyboard"}});
    run.taps("1");
    expectKeys({"winning score",
                {"0", "9", ".", "n", "Backspace", "Enter", "ArrowLeft", "ArrowRight", "Home", "End",
                 "Insert", "Delete", "Keyboard"},
                {"Escape", "y"}});
    run.taps("205");
    run.tap("ArrowLeft", "Left");
    run.tap("Backspace", "BSpace");
    run.tap("Enter", "Enter");
    expectKeys({"yes or no", {"y", "n", "Escape"}, {"1", "Enter", "Keyboard"}});
    run.tap("y", "y");
    run.tap("n", "n");
    run.tap("y", "y");
    expectKeys({"name", {"Keyboard", "Backspace", "Enter", "Escape"}, {"1", "ArrowLeft"}});
    run.tap("Enter", "Enter");
    expectKeys({"roll", {"Enter", "Escape"}, {"1", "Keyboard"}});
}

// An on-screen keyboard's letters and an input method's, each the game's key with no key
// event; a character with no code page 437 form is dropped, and a paste is cut to a name's
// length.
TEST(Touch, NamesComeThroughTheTextFieldInsertedOrComposed) {
    TouchRun run(tabletUpright);
    run.taps("2");
    run.taps("20");
    run.tap("Enter", "Enter");
    for (const char* kind : {"y", "y", "y"}) {
        run.tap(kind, kind);
    }
    run.page.insertText("Zo\u00eb\u20ac");
    run.sent.push_back("text:Zo\u00eb");
    run.expectAsModel("an insertion");
    run.tap("Backspace", "BSpace");
    run.page.composeText("\u00eb");
    run.sent.push_back("text:\u00eb");
    run.expectAsModel("a composition");
    run.tap("Enter", "Enter");
    run.page.script(
        "document.getElementById('touch-text').dispatchEvent(new InputEvent('beforeinput', "
        "{inputType: 'insertFromPaste', data: 'Maximilianus', cancelable: true}))");
    run.sent.push_back("text:Maximilian");
    run.expectAsModel("a paste");
    run.tap("Enter", "Enter");
    EXPECT_NE(run.page.read().view.rowText(2).find("Zo\u00eb - $"), std::string::npos)
        << run.page.read().view.picture();
    EXPECT_EQ(run.page.keyEvents(), 0);
}

TEST(Touch, TheKeysFitEveryDeviceUprightAndSideways) {
    for (const Device& device : {phoneUpright, phoneSideways, tabletUpright, tabletSideways}) {
        TouchRun run(device);
        const std::string at = device.name;
        expectFitted(run.page.panel(), at + ", player count");
        run.taps("1");
        TouchPanel widest = run.page.panel();
        expectFitted(widest, at + ", winning score");
        if (device.width == phoneSideways.width) {
            EXPECT_GE(widest.grid.width / harness::screenColumns, 8.0) << at;
        }
        run.page.tap({"action:toggle-keys"});
        TouchPanel hidden = run.page.panel();
        expectFitted(hidden, at + ", keys hidden");
        EXPECT_FALSE(has(keysOf(hidden), "0")) << at;
        EXPECT_GE(hidden.grid.width, widest.grid.width) << at;
        run.page.tap({"action:toggle-keys"});
        EXPECT_TRUE(has(keysOf(run.page.panel()), "0")) << at;
        run.taps("20");
        run.tap("Enter", "Enter");
        run.page.tap({"Escape"});
        expectFitted(run.page.panel(), at + ", the exit question");
    }
}

TEST(Touch, TheExitAsksFirstAndOnlyItsEndKeyEnds) {
    TouchRun run(phoneUpright);
    run.page.tap({"Escape"});
    std::vector<std::string> asking = keysOf(run.page.panel());
    EXPECT_TRUE(has(asking, "go-on"));
    EXPECT_FALSE(has(asking, "1")) << "the question stands in for the keys";
    run.expectAsModel("the exit key");
    EXPECT_FALSE(run.page.read().status.ended);

    run.page.tap({"action:go-on"});
    run.expectAsModel("going on");
    EXPECT_FALSE(run.page.read().status.ended);
    EXPECT_TRUE(has(keysOf(run.page.panel()), "1")) << "the keys are back";

    run.page.tap({"Escape"});
    run.tap("Escape", "Escape");
    PageScreen ended = run.page.read();
    EXPECT_TRUE(ended.status.ended);
    // The page's own question for a new run takes a tap too.
    run.page.tap({"Enter"});
    EXPECT_TRUE(harness::showsSetupScreen(run.page.read().view));
    EXPECT_EQ(run.page.keyEvents(), 0);
}

TEST(Touch, TurningTheDeviceMidGameLosesNothing) {
    TouchRun run(phoneUpright);
    run.taps("1");
    run.taps("20");
    run.tap("Enter", "Enter");
    run.taps("yyy");
    // At a name a tap on the grid opens the device's keyboard.
    run.page.tapGrid();
    run.page.composeWithoutTouch("An");
    run.sent.push_back("text:An");
    run.page.turn(phoneSideways.width, phoneSideways.height);
    run.expectAsModel("turning sideways");
    expectFitted(run.page.panel(), "turned sideways");
    run.page.insertText("n");
    run.sent.push_back("text:n");
    run.tap("Enter", "Enter");
    run.page.turn(phoneUpright.width, phoneUpright.height);
    run.expectAsModel("turning upright");
    expectFitted(run.page.panel(), "turned upright");
    // A tap on the grid is the any key.
    run.page.tapGrid();
    run.sent.push_back("Enter");
    run.expectAsModel("a tap on the grid");
    EXPECT_EQ(run.page.keyEvents(), 0);
}

// A keyboard beside the panel: its keys reach the game once each, after taps too, and its Esc
// ends the game at once.
TEST(Touch, APhysicalKeyStillWorksOnATouchDevice) {
    TouchRun run(tabletSideways);
    run.page.sendKeys({"2"});
    run.sent.push_back("2");
    run.expectAsModel("a key");
    run.tap("2", "2");
    run.page.sendKeys({"0", "Enter"});
    run.sent.insert(run.sent.end(), {"0", "Enter"});
    run.expectAsModel("keys after a tap");
    run.taps("yyy");
    run.tap("Backspace", "BSpace");
    run.page.sendKeys({"A", "Enter"});
    run.sent.insert(run.sent.end(), {"A", "Enter"});
    run.expectAsModel("Enter with a panel key focused");
    // The keyboard's Esc asks nothing.
    run.page.sendKeys({"Escape"});
    EXPECT_TRUE(run.page.read().status.ended);
    EXPECT_GT(run.page.keyEvents(), 0);
}

// Without a touch screen, letters composed on a keyboard (a dead key, an input method) reach
// the game where text is typed, with no key event of their own.
TEST(Touch, AKeyboardsComposedLettersReachTheGame) {
    PageSession page(scriptedClockStart());
    std::vector<Step> sent{"1", "text:20", "Enter", "y", "y", "y", "text:Jos"};
    for (const Step& step : sent) {
        if (step.rfind("text:", 0) == 0) {
            page.sendText(step.substr(5));
        } else {
            page.sendKeys({step});
        }
    }
    page.script("window.keydownsSeen = 0");
    page.composeWithoutTouch("\u00e9");
    sent.push_back("text:\u00e9");
    EXPECT_EQ(differences(page.read().view, runModel(sent).view), "");
    EXPECT_EQ(page.keyEvents(), 0);
}

// A mouse and keyboard see no panel until a first touch brings it, beside the grid.
TEST(Touch, ThePanelShowsOnTheFirstTouchAndNotBefore) {
    PageSession page;
    TouchPanel before = page.panel();
    EXPECT_TRUE(before.buttons.empty());
    page.script("window.dispatchEvent(new TouchEvent('touchstart'))");
    TouchPanel after = page.panel();
    EXPECT_TRUE(has(keysOf(after), "1"));
    expectFitted(after, "after the first touch");
    EXPECT_LT(after.grid.width, before.grid.width) << "the grid makes room for the keys";
}

// The panel knows every kind of wait the game names.
TEST(Touch, ThePanelHasKeysForEveryKindOfWait) {
    PageSession page;
    std::vector<std::string> waits = page.touchWaits();
    for (std::string_view name : keyWaitNames) {
        EXPECT_TRUE(has(waits, std::string(name))) << name;
    }
    EXPECT_EQ(waits.size(), keyWaitNames.size());
}

}  // namespace
}  // namespace web
