// SPDX-License-Identifier: GPL-3.0-or-later
// Whole numbers of any size, with the few operations exact decimal conversion needs.
#include "console/whole_number.h"

#include <bit>

namespace {

void trim(WholeNumber& number) {
    while (!number.limbs.empty() && number.limbs.back() == 0) {
        number.limbs.pop_back();
    }
}

}  // namespace

WholeNumber wholeOf(std::uint64_t value) {
    WholeNumber number;
    for (; value != 0; value >>= 32) {
        number.limbs.push_back(static_cast<std::uint32_t>(value));
    }
    return number;
}

void multiplyAdd(WholeNumber& number, std::uint32_t factor, std::uint32_t added) {
    std::uint64_t carry = added;
    for (std::uint32_t& limb : number.limbs) {
        std::uint64_t product = std::uint64_t{limb} * factor + carry;
        limb = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        number.limbs.push_back(static_cast<std::uint32_t>(carry));
    }
    trim(number);
}

void multiplyByPower(WholeNumber& number, std::uint32_t base, int power) {
    // As many factors at once as a limb holds: base^9 is below 2^32 for a base up to 10.
    std::uint32_t nine = 1;
    for (int i = 0; i < 9; ++i) {
        nine *= base;
    }
    for (; power >= 9; power -= 9) {
        multiplyAdd(number, nine);
    }
    for (; power > 0; --power) {
        multiplyAdd(number, base);
    }
}

void shiftLeft(WholeNumber& number, int bits) {
    if (number.limbs.empty() || bits <= 0) {
        return;
    }
    // Whole limbs moved up by hand: vector::insert costs the page's module half a kilobyte.
    auto whole = static_cast<std::size_t>(bits / 32);
    std::size_t size = number.limbs.size();
    number.limbs.resize(size + whole);
    for (std::size_t i = size; i-- > 0;) {
        number.limbs[i + whole] = number.limbs[i];
    }
    for (std::size_t i = 0; i < whole; ++i) {
        number.limbs[i] = 0;
    }
    multiplyAdd(number, std::uint32_t{1} << (bits % 32));
}

int bitLength(const WholeNumber& number) {
    if (number.limbs.empty()) {
        return 0;
    }
    return static_cast<int>(32 * (number.limbs.size() - 1)) +
           static_cast<int>(std::bit_width(number.limbs.back()));
}

int compare(const WholeNumber& a, const WholeNumber& b) {
    if (a.limbs.size() != b.limbs.size()) {
        return a.limbs.size() < b.limbs.size() ? -1 : 1;
    }
    for (std::size_t i = a.limbs.size(); i-- > 0;) {
        if (a.limbs[i] != b.limbs[i]) {
            return a.limbs[i] < b.limbs[i] ? -1 : 1;
        }
    }
    return 0;
}

void subtract(WholeNumber& a, const WholeNumber& b) {
    std::int64_t borrow = 0;
    for (std::size_t i = 0; i < a.limbs.size(); ++i) {
        std::int64_t difference =
            std::int64_t{a.limbs[i]} - (i < b.limbs.size() ? b.limbs[i] : 0) - borrow;
        borrow = difference < 0 ? 1 : 0;
        a.limbs[i] = static_cast<std::uint32_t>(difference + (borrow << 32));
    }
    trim(a);
}

std::string decimalDigits(WholeNumber number) {
    // Nine digits at a time, from the lowest, by dividing by 10^9.
    constexpr std::uint32_t billion = 1000000000;
    std::string reversed;
    while (!number.limbs.empty()) {
        std::uint64_t remainder = 0;
        for (std::size_t i = number.limbs.size(); i-- > 0;) {
            std::uint64_t part = (remainder << 32) | number.limbs[i];
            number.limbs[i] = static_cast<std::uint32_t>(part / billion);
            remainder = part % billion;
        }
        trim(number);
        for (int i = 0; i < 9 && (remainder != 0 || !number.limbs.empty()); ++i) {
            reversed += static_cast<char>('0' + remainder % 10);
            remainder /= 10;
        }
    }
    return {reversed.rbegin(), reversed.rend()};
}
