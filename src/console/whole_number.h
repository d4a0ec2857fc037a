// SPDX-License-Identifier: GPL-3.0-or-later
// Whole numbers of any size, with the few operations exact decimal conversion needs.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Little-endian 32-bit limbs, no high zero limb; empty for zero.
struct WholeNumber {
    std::vector<std::uint32_t> limbs;
};

WholeNumber wholeOf(std::uint64_t value);
// number = number * factor + added
void multiplyAdd(WholeNumber& number, std::uint32_t factor, std::uint32_t added = 0);
// number = number * base^power, base at most 10
void multiplyByPower(WholeNumber& number, std::uint32_t base, int power);
void shiftLeft(WholeNumber& number, int bits);
int bitLength(const WholeNumber& number);
// -1, 0 or 1 as a is below, equal to or above b.
int compare(const WholeNumber& a, const WholeNumber& b);
// a = a - b, where b is not above a.
void subtract(WholeNumber& a, const WholeNumber& b);
// The decimal digits, without leading zeros; "" for zero.
std::string decimalDigits(WholeNumber number);
