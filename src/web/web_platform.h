// SPDX-License-Identifier: GPL-3.0-or-later
// The game in a web page: the screen goes to the page's renderer, keys come from its events.
#pragma once

#include "console/platform.h"

class WebPlatform final : public Platform {
  public:
    void present(const Screen& screen, const CursorView& cursor) override;
    // The words go to the page in the frame record as soon as they are made.
    bool narrates() const override { return true; }
    void narrate(const Narration& narration) override;
    // Asks the page's queue without waiting: type-ahead is taken before anything is shown or
    // told, so that an update is told whole once the keys run out.
    bool keyWaiting() override;
    // Sleeps, through Asyncify, until the page has a key: no polling while nothing is typed.
    KeyPress readKey() override;
    void bell() override;
    LocalTime now() override;
    // The page's performance clock, which the tests' fixed local time leaves running.
    double steadySeconds() override;
    // Hands the page the lesson's results: the page never calls into the sleeping module.
    void shareResults(std::string_view csv, std::string_view table) override;
    // Tells the page's touch keys what the game waits for.
    void expectKey(KeyWait kind, std::size_t longestText) override;
};
