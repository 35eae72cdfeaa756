#pragma once

#include <bit>
#include <cstdint>

#include "float_bits.hpp"
#include "powers_of_ten.hpp"

namespace caliber {

// The magnitude significand * 10^exponent10 as the program narrows it, for ordinary entries
// only: a significand of at most 2^53 and |exponent10| <= 22. False where the result cannot be
// proved exact this cheaply; the caller then takes the exact evaluation. Inline, because it is
// the whole cost of evaluating an ordinary entry.
inline bool fast_decimal_to_float(std::uint64_t significand, std::int64_t exponent10,
                                  float& result) {
    constexpr std::int64_t MAX_EXACT_POWER = 22;  // the largest power of ten a double holds
    constexpr std::uint64_t MAX_EXACT_SIGNIFICAND = std::uint64_t{1} << 53;
    if (significand > MAX_EXACT_SIGNIFICAND || exponent10 < -MAX_EXACT_POWER ||
        exponent10 > MAX_EXACT_POWER) {
        return false;
    }
    // The program's result rounds v = significand * 10^exponent10 to 64 bits, then to 53,
    // then to 24. That double r lies within half a 53-bit unit plus half a 64-bit unit of v:
    // less than one unit. The double d computed here lies within 1.5 units of v:
    //  - for exponent10 >= 0 both operands are exact, so one IEEE operation gives v rounded
    //    once (Clinger), within half a unit;
    //  - for exponent10 < 0 a multiplication by the double nearest 10^exponent10 (correctly
    //    rounded: see powers_of_ten.hpp) replaces the slow division: that factor is off by at
    //    most 2^-53 relative, which moves the product by at most one unit, and the product's
    //    rounding adds half a unit.
    // So r and d are at most two doubles apart (also across a power of two). The values here
    // lie between 10^-22 and 2^53 * 10^22 < 2^127, where narrowing is a plain rounding to the
    // 24 bits of a normal float, and doubles within two of each other narrow differently only
    // when one of those between them is the midpoint between two floats, whose 29 low
    // significand bits are exactly 1 followed by 28 zeros. So unless d's low bits are within
    // two of that pattern, r narrows to the same float as d.
    const double value = static_cast<double>(significand);
    const double d = value * power_of_ten(exponent10);
    constexpr std::uint64_t LOW_BITS = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t MIDPOINT = std::uint64_t{1} << 28;
    const std::uint64_t low = std::bit_cast<std::uint64_t>(d) & LOW_BITS;
    if (low - (MIDPOINT - 2) <= 4) return false;
    result = static_cast<float>(d);
    return true;
}

}  // namespace caliber
