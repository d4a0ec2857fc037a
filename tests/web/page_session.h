// SPDX-License-Identifier: GPL-3.0-or-later
// The page in headless Chromium, driven through the node bridge: keys in, the grid out.
#pragma once

#include <cstdio>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "harness/driver.h"
#include "harness/screen_view.h"

namespace web {

// What the page says beside the grid.
struct PageStatus {
    bool ended = false;  // a run has ended and the page waits for Enter or a click
    bool fault = false;
    bool blinkTimer = false;  // the page's one timer, which runs only while a cell blinks
    int bells = 0;            // rung by the game since the page opened, heard or not
    std::string text;
};

// Where the grid stands in the window, in CSS pixels, and its canvas's own pixels.
struct PageLayout {
    double left = 0, top = 0, width = 0, height = 0;
    int canvasWidth = 0, canvasHeight = 0;
    double windowWidth = 0, windowHeight = 0, pixelRatio = 1;
};

struct Box {
    double left = 0, top = 0, width = 0, height = 0;
    double right() const { return left + width; }
    double bottom() const { return top + height; }
};

// A button of the touch panel as it shows.
struct PanelButton {
    std::string key;  // its data-key, or its data-action for a control that sends no key
    Box box;
    std::string name;  // its accessible name
    std::string label;
};

struct TouchPanel {
    double windowWidth = 0, windowHeight = 0;
    Box grid;
    std::vector<PanelButton> buttons;
};

// What the page did on the grid's canvas.
struct CanvasUse {
    int calls = 0;  // since the last reading
    int text = 0;   // calls that drew text or set a font, since the page opened
};

// A frame that the blink alone painted.
struct BlinkFrame {
    int calls = 0;
    int blinkingCells = 0;
};

struct PageScreen {
    harness::ScreenView view;
    std::string cursorShape;  // "hidden", "insert" or "overwrite"
    PageStatus status;
};

class PageSession {
  public:
    // With a clock start (local time, ms since the epoch), the page's clock is fixed there and
    // moves 10 ms a reading, as the tests' scripted clock does.
    // Without text, the canvas draws no text and takes no font, as with no font installed.
    explicit PageSession(std::optional<double> clockStart = std::nullopt, bool withText = true);
    ~PageSession();
    PageSession(const PageSession&) = delete;
    PageSession& operator=(const PageSession&) = delete;

    // Each returns once the game has taken the keys and waits again.
    void sendKeys(const std::vector<std::string>& keys);
    void sendText(const std::string& text);
    void click();
    // Runs the code in the page.
    void script(const std::string& code);
    // Resizes the window and tells where the grid stands then.
    PageLayout resize(int width, int height);
    // Neighbouring box-line cells that meet at their edge, and how many show a gap there.
    std::pair<int, int> lineJoins();
    // Opens the page anew as a touch device with that window and pixel ratio.
    void touch(int width, int height, double pixelRatio);
    // Turns or resizes the touch device, the page kept.
    void turn(int width, int height);
    // Taps the touch panel's button for each key, by its data-key.
    void tap(const std::vector<std::string>& keys);
    void tapGrid();
    // Clicks the touch panel's button for each key with the mouse, named as for tap.
    void clickKeys(const std::vector<std::string>& keys);
    // Through the panel's text field, as an on-screen keyboard inserts text, or an input
    // method composes it; no key event either way.
    void insertText(const std::string& text);
    void composeText(const std::string& text);
    // An input method's composed text into whatever has the focus, with no tap first.
    void composeWithoutTouch(const std::string& text);
    // Taps a key for each character where the panel has them all, else inserts the text.
    void touchText(const std::string& text);
    TouchPanel panel();
    // The keydown events the page has seen since it opened.
    int keyEvents();
    // The kinds of wait the touch panel has keys for, by name.
    std::vector<std::string> touchWaits();
    // Opens the page anew from a static web server on this machine that holds the page alone.
    void openFromServer();
    // Opens another page file, in place of the built page.
    void openFile(const std::string& path);
    // Serves the folder on 127.0.0.1 and opens its index; returns once its service worker
    // controls the page.
    void openSite(const std::string& folder);
    // Stops the site's server; the page stays open.
    void stopSite();
    void reload();
    // What Chromium says stops it installing the open page as an app: none when it can.
    std::vector<std::string> installabilityErrors();
    // The value of a JavaScript expression in the page, awaited, as JSON.
    std::string awaited(const std::string& expression);
    // Every address the page has asked for since it opened, or since openFromServer.
    std::vector<std::string> requests();
    PageScreen read();
    CanvasUse canvasUse();
    BlinkFrame nextBlinkFrame();
    // A digest of the grid's pixels, its count of pixels that are not black, and its size.
    std::string pixels();
    // The value of the expression in the page, as JSON.
    std::string value(const std::string& expression);

    // The record the player bot drives.
    harness::Driver driver();
    // The same by touch alone: keys tapped (Esc by the exit key and its question), text tapped
    // or inserted.
    harness::Driver touchDriver();

  private:
    std::vector<std::string> command(const std::string& line);
    // The lines of an answer that lists, after its "ok".
    std::vector<std::string> listed(const std::string& line);

    int pid_ = -1;
    std::FILE* in_ = nullptr;   // to the bridge
    std::FILE* out_ = nullptr;  // from the bridge
};

}  // namespace web
