// SPDX-License-Identifier: GPL-3.0-or-later
// The page on a touch device in headless Chromium: the touch panel's keys, its text field, its
// exit question and its layout, with no key event unless a test sends one on purpose.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <map>
#include <set>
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

// The words of the message box's lines, from the first column inside it, as one string.
std::string boxWords(const harness::ScreenView& view, int row) {
    std::string text = view.text(row, 41, 20);
    text.erase(text.find_last_not_of(' ') + 1);
    return text.substr(text.find_first_not_of(' '));
}

// The device keyboard's kind and its Enter's label at each wait, as the field says them when
// the keyboard is open: digits and a point for amounts, digits for counts, letters else.
const std::map<std::string, std::string> fieldFits{{"playerCount", "numeric next"},
                                                   {"amountLine", "decimal next"},
                                                   {"yesNo", "text next"},
                                                   {"name", "text next"},
                                                   {"anyKey", "text go"},
                                                   {"answer", "decimal done"},
                                                   {"lotteryDigit", "numeric done"},
                                                   {"anyKeyNoExit", "text go"}};

// The inner driver, the page's field held at every screen it reads against the wait it is
// at: on a touch screen the device's keyboard stays shut ("none") where no text is typed.
harness::Driver checkingTheField(PageSession& page, const harness::Driver& inner,
                                 std::set<std::string>& waitsSeen, bool touch) {
    harness::Driver checked = inner;
    checked.screen = [&page, inner, &waitsSeen, touch] {
        std::string seen = page.value(
            "(f => [pocketTouch.wait(), f.inputMode, f.enterKeyHint].join(' '))"
            "(document.getElementById('game-keys'))");
        std::string wait = seen.substr(1, seen.find(' ') - 1);
        waitsSeen.insert(wait);
        auto fit = fieldFits.find(wait);
        std::string expected = fit == fieldFits.end() ? "?" : fit->second;
        const bool typing = wait == "amountLine" || wait == "answer" || wait == "name";
        if (touch && !typing) {
            expected = "none" + expected.substr(expected.find(' '));
        }
        if (touch && typing && seen.find(" none ") != std::string::npos) {
            expected = "none" + expected.substr(expected.find(' '));  // not opened here
        }
        EXPECT_EQ(seen, "\"" + wait + " " + expected + "\"") << "case: " << wait;
        return inner.screen();
    };
    return checked;
}

void expectEveryWaitSeen(const std::set<std::string>& waitsSeen) {
    for (const auto& [wait, fit] : fieldFits) {
        EXPECT_TRUE(waitsSeen.count(wait)) << "case: " << wait << " never seen";
    }
}

// Upright, a phone's cells would be under 7 px wide: the whole game goes on in the large-text
// view, which shows the winner first. At every wait the field's Enter says what it does.
TEST(Touch, TwoPlayersPlayToTheWinByTapsAlone) {
    PageSession page(scriptedClockStart(lotteryClock));
    openOn(page, phoneUpright);
    EXPECT_EQ(page.value("document.body.classList.contains('large-text')"), "true");
    std::set<std::string> waitsSeen;
    harness::Driver checked = checkingTheField(page, page.touchDriver(), waitsSeen, true);
    expectAWholeGameAsTheModel(page, checked, [&page] {
        harness::ScreenView view = page.read().view;
        std::string question =
            page.value("document.getElementById('large-question').innerText.replace(/\\n+/g, '|')");
        for (int row : {12, 13, 15}) {
            EXPECT_NE(question.find(boxWords(view, row)), std::string::npos)
                << "row " << row << " in " << question;
        }
    });
    EXPECT_EQ(page.value("document.body.classList.contains('large-text')"), "true");
    expectEveryWaitSeen(waitsSeen);
    EXPECT_EQ(page.keyEvents(), 0);
}

// With a keyboard and no touch screen the field says at every wait what it takes.
TEST(Touch, TheFieldFitsEveryWaitOfAWholeGame) {
    PageSession page(scriptedClockStart(lotteryClock));
    std::set<std::string> waitsSeen;
    expectAWholeGameAsTheModel(page, checkingTheField(page, page.driver(), waitsSeen, false));
    expectEveryWaitSeen(waitsSeen);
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
                {"0", "9", ".", "n", "Backspace", "Enter", "Keyboard", "more-keys"},
                {"Escape", "y", "ArrowLeft", "Home", "Insert"}});
    run.taps("205");
    // The line editor's keys wait behind More keys, in place of 1 to 9.
    run.page.tap({"action:more-keys"});
    expectKeys({"more keys",
                {"ArrowLeft", "ArrowRight", "Home", "End", "Insert", "Delete", "0", ".", "n",
                 "Backspace", "Enter", "more-keys"},
                {"1", "9"}});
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
        "document.getElementById('game-keys').dispatchEvent(new InputEvent('beforeinput', "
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

// Where each key of the pad stands, in keys across and down from the 1 (or from the Left that
// stands in its place), as "key column row", the keys in the order the panel shows them.
std::vector<std::string> padShape(const TouchPanel& panel, const std::string& first) {
    static const std::set<std::string> padWords{"Backspace", "Enter", "ArrowLeft", "ArrowRight",
                                                "Home",      "End",   "Insert",    "Delete"};
    const PanelButton* origin = nullptr;
    for (const PanelButton& button : panel.buttons) {
        if (button.key == first) {
            origin = &button;
        }
    }
    if (!origin) {
        return {"no " + first};
    }
    const double step = origin->box.width + 4;  // a key and the gap after it
    std::vector<std::string> shape;
    for (const PanelButton& button : panel.buttons) {
        const bool onPad = button.key.size() == 1 || padWords.count(button.key) > 0;
        if (!onPad || button.box.top < origin->box.top - 1 ||
            button.box.left < origin->box.left - 1) {
            continue;
        }
        const long across = std::lround((button.box.left - origin->box.left) / step);
        const long down = std::lround((button.box.top - origin->box.top) / step);
        const long tall = std::lround((button.box.height + 4) / step);
        shape.push_back(button.key + " " + std::to_string(across) + " " + std::to_string(down) +
                        (tall > 1 ? " x" + std::to_string(tall) : ""));
    }
    return shape;
}

std::string joined(const std::vector<std::string>& lines) {
    std::string out;
    for (const std::string& line : lines) {
        out += line + "; ";
    }
    return out;
}

// One number pad on every device, either way up: 1 2 3 / 4 5 6 / 7 8 9 with 0 below the middle,
// the point and Back beside it, N at the right and Enter below it; behind More keys the line
// editor's keys stand where 1 to 9 were.
TEST(Touch, ThePadHasOneShapeOnEveryDevice) {
    const std::vector<std::string> digits{"1 0 0", "2 1 0", "3 2 0",         "4 0 1",       "5 1 1",
                                          "6 2 1", "n 3 1", "7 0 2",         "8 1 2",       "9 2 2",
                                          ". 0 3", "0 1 3", "Backspace 2 3", "Enter 3 2 x2"};
    const std::vector<std::string> editing{
        "ArrowLeft 0 0", "ArrowRight 1 0", "Home 0 1", "End 1 1",       "n 3 1",       "Insert 0 2",
        "Delete 1 2",    ". 0 3",          "0 1 3",    "Backspace 2 3", "Enter 3 2 x2"};
    for (const Device& device : {phoneUpright, phoneSideways, tabletUpright, tabletSideways}) {
        TouchRun run(device);
        run.taps("1");
        TouchPanel panel = run.page.panel();
        std::vector<std::string> shape = padShape(panel, "1");
        std::sort(shape.begin(), shape.end());
        std::vector<std::string> expected = digits;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(joined(shape), joined(expected)) << "case: " << device.name;
        run.page.tap({"action:more-keys"});
        shape = padShape(run.page.panel(), "ArrowLeft");
        std::sort(shape.begin(), shape.end());
        expected = editing;
        std::sort(expected.begin(), expected.end());
        EXPECT_EQ(joined(shape), joined(expected)) << "case: " << device.name << ", more keys";
        // The caption says what the winning score takes.
        EXPECT_EQ(run.page.value("document.getElementById('touch-caption').textContent"),
                  "\"20 to 999; N keeps $100\"")
            << "case: " << device.name;
    }
}

// On a touch screen the Keyboard key opens the device's keyboard fitted to the wait; where no
// text is typed it stays shut.
TEST(Touch, TheKeyboardKeyOpensAKeyboardThatFitsTheWait) {
    TouchRun run(phoneUpright);
    struct Wait {
        const char* what;
        std::vector<std::string> taps;  // that lead from the wait before to this one
        const char* field;              // its inputmode and enterkeyhint after them
    };
    const std::vector<Wait> waits{
        {"player count", {}, "none next"},
        {"winning score", {"1"}, "none next"},
        {"winning score, the keyboard opened", {"Keyboard"}, "decimal next"},
        {"yes or no", {"2", "0", "Enter"}, "none next"},
        {"name", {"y", "y", "y"}, "none next"},
        {"name, the keyboard opened", {"Keyboard"}, "text next"},
        {"roll", {"Enter"}, "none go"},
    };
    for (const Wait& wait : waits) {
        run.page.tap(wait.taps);
        EXPECT_EQ(run.page.value("(f => f.inputMode + ' ' + f.enterKeyHint)"
                                 "(document.getElementById('game-keys'))"),
                  "\"" + std::string(wait.field) + "\"")
            << "case: " << wait.what;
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

// What has the focus, as JSON: its data-key, its data-action or its id.
std::string focused(PageSession& page) {
    return page.value("(e => e.dataset.key || e.dataset.action || e.id)(document.activeElement)");
}

// Puts the focus on the element of that data-key, data-action or id.
void focusOn(PageSession& page, const std::string& name) {
    page.script("document.querySelector('#touch-panel [data-key=\"" + name +
                "\"], #touch-panel [data-action=\"" + name + "\"], [id=\"" + name +
                "\"]').focus()");
}

// A keyboard reaches the page's buttons with Tab and Shift+Tab, and Enter and Space work the
// focused one instead of reaching the game: a panel key sends its key once, the page's own
// controls send none. Each case goes on with the game of the one before; the winning score
// stands typed while the controls are worked, so that an Enter or a blank the game took shows.
TEST(Touch, EnterAndSpaceWorkTheFocusedButton) {
    TouchRun run(tabletSideways);
    struct Case {
        const char* what;
        std::vector<Step> typed;  // first, on the game area
        const char* from;         // focused next, by name; "" where the focus is
        const char* move;         // "Tab", "S-Tab" or "" to the button
        const char* button;
        const char* press;  // "Enter" or "Space"
        std::vector<Step> sends;
        const char* focusAfter;
        std::string state = "";  // an expression in the page, and its value after, as JSON
        const char* value = "";
    };
    auto attribute = [](const std::string& element, const char* name) {
        return element + ".getAttribute('" + name + "')";
    };
    const std::string sound = attribute("document.getElementById('sound')", "aria-pressed");
    const std::string blinking = attribute("document.getElementById('blinking')", "aria-pressed");
    const std::string keysShown =
        attribute("document.querySelector('[data-action=\"toggle-keys\"]')", "aria-expanded");
    const std::string asking = "document.getElementById('touch-question') !== null";
    const std::vector<Case> cases{
        {"a digit key by Enter", {}, "1", "Tab", "2", "Enter", {"2"}, "game-keys"},
        {"a digit key by Space", {"2"}, "9", "Tab", "0", "Space", {"0"}, "0"},
        {"Sound by Enter",
         {},
         "full-screen",
         "Tab",
         "sound",
         "Enter",
         {},
         "sound",
         sound,
         "\"false\""},
        {"Sound by Space", {}, "", "", "sound", "Space", {}, "sound", sound, "\"true\""},
        {"Blinking by Enter",
         {},
         "game-keys",
         "S-Tab",
         "blinking",
         "Enter",
         {},
         "blinking",
         blinking,
         "\"false\""},
        {"Blinking by Space",
         {},
         "",
         "",
         "blinking",
         "Space",
         {},
         "blinking",
         blinking,
         "\"true\""},
        {"Hide keys by Enter",
         {},
         "more-keys",
         "Tab",
         "toggle-keys",
         "Enter",
         {},
         "toggle-keys",
         keysShown,
         "\"false\""},
        {"Show keys by Space",
         {},
         "",
         "",
         "toggle-keys",
         "Space",
         {},
         "toggle-keys",
         keysShown,
         "\"true\""},
        {"the exit key by Enter",
         {"Enter"},
         "n",
         "Tab",
         "Escape",
         "Enter",
         {},
         "go-on",
         asking,
         "true"},
        {"going on by Space", {}, "", "", "go-on", "Space", {}, "game-keys", asking, "false"},
        {"the exit key by Space", {}, "n", "Tab", "Escape", "Space", {}, "go-on", asking, "true"},
        {"ending by Enter", {}, "", "S-Tab", "Escape", "Enter", {"Escape"}, "game-keys"},
    };
    for (const Case& c : cases) {
        const std::string what = std::string("case: ") + c.what;
        if (!c.typed.empty()) {
            focusOn(run.page, "game-keys");
            run.page.sendKeys(c.typed);
            run.sent.insert(run.sent.end(), c.typed.begin(), c.typed.end());
            run.expectAsModel(what + ", typed on the game area");
        }
        if (*c.from) {
            focusOn(run.page, c.from);
        }
        if (*c.move) {
            run.page.sendKeys({c.move});
        }
        ASSERT_EQ(focused(run.page), "\"" + std::string(c.button) + "\"") << what;
        const std::string lastKey = run.page.value("pocketchanger.timing().lastKey");
        run.page.sendKeys({c.press});
        run.sent.insert(run.sent.end(), c.sends.begin(), c.sends.end());
        run.expectAsModel(what);
        EXPECT_EQ(run.page.value("pocketchanger.timing().lastKey"), lastKey)
            << what << ": the game took the key press itself";
        EXPECT_EQ(focused(run.page), "\"" + std::string(c.focusAfter) + "\"") << what;
        if (!c.state.empty()) {
            EXPECT_EQ(run.page.value(c.state), c.value) << what;
        }
    }
    EXPECT_TRUE(run.page.read().status.ended);
}

// The keyboard's Esc ends the game at once wherever the focus is, the exit question open or
// not.
TEST(Touch, TheKeyboardsEscEndsTheGameFromAFocusedButton) {
    struct Case {
        const char* what;
        bool asking;  // the exit key tapped first
        const char* focus;
    };
    for (const Case& c : {Case{"a panel key", false, "3"}, Case{"the sound button", false, "sound"},
                          Case{"the question's Go on", true, "go-on"}}) {
        TouchRun run(tabletSideways);
        if (c.asking) {
            run.page.tap({"Escape"});
        }
        focusOn(run.page, c.focus);
        ASSERT_EQ(focused(run.page), "\"" + std::string(c.focus) + "\"") << "case: " << c.what;
        run.page.sendKeys({"Escape"});
        EXPECT_TRUE(run.page.read().status.ended) << "case: " << c.what;
    }
}

// A mouse works a panel key without taking the focus from the game area, so that the keys
// typed next reach the game.
TEST(Touch, AMouseClickOnAPanelKeyLeavesTheFocusToTheGame) {
    TouchRun run(tabletSideways);
    run.page.clickKeys({"2"});
    run.sent.push_back("2");
    run.expectAsModel("a click on 2");
    EXPECT_EQ(focused(run.page), "\"game-keys\"");
    run.page.clickKeys({"2", "0"});
    run.page.sendKeys({"Enter"});
    run.sent.insert(run.sent.end(), {"2", "0", "Enter"});
    run.expectAsModel("Enter after clicks");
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
