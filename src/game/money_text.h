// SPDX-License-Identifier: GPL-3.0-or-later
// Amounts and seconds as the lesson's results write them, the same in every locale.
#pragma once

#include <string>

// "5.86" for 586 cents.
std::string dollarsText(int cents);

// "12.3": the seconds to one decimal, rounded half away from zero.
std::string tenthsText(double seconds);
