#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

// The double arithmetic below must be one IEEE binary64 operation each, rounded to nearest with
// ties to even: the default rounding mode, which the program never changes.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double precision");

namespace caliber {

namespace fast_path_detail {

// 10^-22 to 10^22, each the double nearest it (the compiler rounds them correctly); from 10^0
// up they are exact, 10^22 being the largest power of ten that a double holds exactly. One
// table for both signs of the exponent, so that choosing the factor takes no branch.
inline constexpr int MAX_EXACT_POWER = 22;
inline constexpr double POWERS_OF_TEN[2 * MAX_EXACT_POWER + 1] = {
    1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14, 1e-13, 1e-12, 1e-11,
    1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,  1e0,   1e1,
    1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,  1e13,
    1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22};
inline constexpr std::uint64_t MAX_EXACT_SIGNIFICAND = std::uint64_t{1} << 53;

}  // namespace fast_path_detail

// The magnitude significand * 10^exponent10 as the program narrows it, for ordinary entries
// only: a significand of at most 2^53 and |exponent10| <= 22. False where the result cannot be
// proved exact this cheaply; the caller then takes the exact evaluation. Inline, because it is
// the whole cost of evaluating an ordinary entry.
inline bool fast_decimal_to_float(std::uint64_t significand, std::int64_t exponent10,
                                  float& result) {
    using namespace fast_path_detail;
    if (significand > MAX_EXACT_SIGNIFICAND || exponent10 < -MAX_EXACT_POWER ||
        exponent10 > MAX_EXACT_POWER) {
        return false;
    }
    // The program's result rounds v = significand * 10^exponent10 to 64 bits, then to 53,
    // then to 24. That double r lies within half a 53-bit unit plus half a 64-bit unit of v:
    // less than one unit. The double d computed here lies within 1.5 units of v:
    //  - for exponent10 >= 0 both operands are exact, so one IEEE operation gives v rounded
    //    once (Clinger), within half a unit;
    //  - for exponent10 < 0 a multiplication by the double nearest 10^exponent10 replaces the
    //    slow division: that factor is off by at most 2^-53 relative, which moves the product
    //    by at most one unit, and the product's rounding adds half a unit.
    // So r and d are at most two doubles apart (also across a power of two). The values here
    // lie between 10^-22 and 2^53 * 10^22 < 2^127, where narrowing is a plain rounding to the
    // 24 bits of a normal float, and doubles within two of each other narrow differently only
    // when one of those between them is the midpoint between two floats, whose 29 low
    // significand bits are exactly 1 followed by 28 zeros. So unless d's low bits are within
    // two of that pattern, r narrows to the same float as d.
    const double value = static_cast<double>(significand);
    const double d = value * POWERS_OF_TEN[exponent10 + MAX_EXACT_POWER];
    constexpr std::uint64_t LOW_BITS = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t MIDPOINT = std::uint64_t{1} << 28;
    const std::uint64_t low = std::bit_cast<std::uint64_t>(d) & LOW_BITS;
    if (low - (MIDPOINT - 2) <= 4) return false;
    result = static_cast<float>(d);
    return true;
}

}  // namespace caliber
