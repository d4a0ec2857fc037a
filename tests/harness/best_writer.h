// SPDX-License-Identifier: GPL-3.0-or-later
// A reference for output volume: a writer that reaches each changed cell by the shortest xterm
// sequence and keeps its colours from one update to the next, as no reset ever comes between.
#pragma once

#include "harness/vt_screen.h"

// Carries the cursor and colours from update to update, as a terminal would.
class BestWriter {
  public:
    // The bytes this writer needs to turn `before` into `after`.
    long long update(const VtScreen& before, const VtScreen& after);

  private:
    int moveCost(int row, int column, const VtScreen& after) const;
    int colourCost(const VtCell& cell) const;
    int eraseCost(int row, int column, const VtScreen& before, const VtScreen& after,
                  int& erased) const;

    bool placed_ = false;  // false until the first move: the cursor is then unknown
    int row_ = 1;
    int column_ = 1;
    VtCell pen_{};
    bool penKnown_ = false;
};
