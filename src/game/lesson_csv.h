// SPDX-License-Identifier: GPL-3.0-or-later
// The lesson's record as CSV: one row per problem posed, the same in every build.
#pragma once

#include <string>
#include <string_view>

#include "game/lesson_record.h"

// The header, then one row per problem: UTF-8, lines ended by CR LF, amounts with two
// decimals, seconds with one, a field quoted only when it must be.
std::string lessonCsv(const LessonRecord& lesson);

// One field of text, quoted where it holds a comma, a quote or a line end. A spreadsheet
// runs a field that begins with =, +, -, @, a tab or a CR as a formula, so such a field
// starts with an apostrophe.
std::string csvTextField(std::string_view text);
