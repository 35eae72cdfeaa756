#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>

// The double arithmetic below must be one IEEE binary64 operation each, rounded to nearest with
// ties to even: the default rounding mode, which the program never changes.
static_assert(FLT_EVAL_METHOD == 0, "double arithmetic must be evaluated in double precision");

namespace caliber {

namespace fast_path_detail {

inline constexpr double POWERS_OF_TEN[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                           1e8,  1e9,  1e10, 1e11, 1e12, 1e13, 1e14, 1e15,
                                           1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
// 10^22 is the largest power of ten that a double holds exactly.
inline constexpr int MAX_EXACT_POWER = 22;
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
    // Both operands are exact doubles, so one IEEE operation gives d, the value v rounded once
    // to 53 bits (Clinger). The program's result rounds v to 64 bits, then to 53, then to 24:
    // that double r lies within half a 53-bit unit plus half a 64-bit unit of v, so less than
    // one unit, while d lies within half a unit; hence r is d or one of its two neighbours
    // (also across a power of two). The values here lie between 10^-22 and 2^53 * 10^22 <
    // 2^127, where narrowing is a plain rounding to the 24 bits of a normal float. Three
    // neighbouring doubles can narrow differently only when one of them is the midpoint between
    // two floats, whose 29 low significand bits are exactly 1 followed by 28 zeros; so unless
    // d's low bits are that pattern or next to it, r narrows to the same float as d.
    const double power = POWERS_OF_TEN[exponent10 < 0 ? -exponent10 : exponent10];
    const double value = static_cast<double>(significand);
    const double d = exponent10 < 0 ? value / power : value * power;
    constexpr std::uint64_t LOW_BITS = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t MIDPOINT = std::uint64_t{1} << 28;
    const std::uint64_t low = std::bit_cast<std::uint64_t>(d) & LOW_BITS;
    if (low - (MIDPOINT - 1) <= 2) return false;
    result = static_cast<float>(d);
    return true;
}

}  // namespace caliber
