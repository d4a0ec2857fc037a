// SPDX-License-Identifier: GPL-3.0-or-later
// The free number format of printNumber: sign or blank, the number, a blank.
#pragma once

#include <string>

std::string formatFreeNumber(float value);
