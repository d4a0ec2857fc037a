// SPDX-License-Identifier: GPL-3.0-or-later
// The picture format of printUsing, such as "$###.##".
#pragma once

#include <string>
#include <string_view>

std::string formatPicture(std::string_view picture, double value);
