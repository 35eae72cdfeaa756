#pragma once

#include <bit>
#include <cstdint>

#include "number/float_bits.hpp"
#include "number/powers_of_ten.hpp"

namespace caliber {

// The fast path of evaluation, for ordinary entries: a significand of at most 2^53 times a power
// of ten 10^k with |k| <= 22, computed as one double product (Clinger's fast path, widened by
// a check below to the program's narrowing). Inline, because it is the whole cost of evaluating
// an ordinary entry.
//
// The program's result rounds v = significand * 10^k to 64 bits, then to 53, then to 24. That
// double r lies within half a 53-bit unit plus half a 64-bit unit of v: less than one unit. The
// double d = significand * power_of_ten(k) lies within 1.5 units of v:
//  - for k >= 0 both operands are exact, so one IEEE operation gives v rounded once, within
//    half a unit;
//  - for k < 0 a multiplication by the double nearest 10^k (correctly rounded: see
//    powers_of_ten.hpp) replaces the slow division: that factor is off by at most 2^-53
//    relative, which moves the product by at most one unit, and the product's rounding adds
//    half a unit.
// So r and d are at most two doubles apart (also across a power of two). The values here lie
// between 10^-22 and 2^53 * 10^22 < 2^127, where narrowing is a plain rounding to the 24 bits of
// a normal float, and doubles within two of each other narrow differently only when one of those
// between them is the midpoint between two floats, whose 29 low significand bits are exactly 1
// followed by 28 zeros. So unless d's low bits are within two of that pattern, r narrows to the
// same float as d. (The sign does not matter: a product by -10^k is the negated product.)

// Narrows such a product d; false where it lies too near a midpoint to be decided so.
inline bool narrow_fast_product(double d, float& result) {
    constexpr std::uint64_t LOW_BITS = (std::uint64_t{1} << 29) - 1;
    constexpr std::uint64_t MIDPOINT = std::uint64_t{1} << 28;
    const std::uint64_t low = std::bit_cast<std::uint64_t>(d) & LOW_BITS;
    if (low - (MIDPOINT - 2) <= 4) return false;
    result = static_cast<float>(d);
    return true;
}

// The powers of ten a double holds exactly, 10^-22 to 10^22, and their negations: a product by
// -10^k is exactly the negated product, and narrows to the negated float, so that the sign costs
// the fast path only the choice of a row. Rows of 64, so that the row is chosen by a shift.
inline constexpr std::int64_t MAX_EXACT_POWER = 22;
inline constexpr std::int64_t SIGNED_POWERS_ZERO = 32;  // where 10^0 stands in each row
inline constexpr auto SIGNED_POWERS_OF_TEN = [] {
    struct {
        double power[2][2 * SIGNED_POWERS_ZERO];
    } table{};
    for (std::int64_t k = -MAX_EXACT_POWER; k <= MAX_EXACT_POWER; ++k) {
        table.power[0][k + SIGNED_POWERS_ZERO] = power_of_ten(k);
        table.power[1][k + SIGNED_POWERS_ZERO] = -power_of_ten(k);
    }
    return table;
}();

// The value of significand * 10^exponent10 with that sign, as the program narrows it; false
// where the fast path does not decide it, and the caller takes the exact evaluation.
// The largest significand that a double holds exactly, and all below it.
inline constexpr std::uint64_t MAX_EXACT_SIGNIFICAND = std::uint64_t{1} << 53;

inline bool fast_decimal_to_float(std::uint64_t significand, std::int64_t exponent10, bool negative,
                                  float& result) {
    if (significand > MAX_EXACT_SIGNIFICAND || exponent10 < -MAX_EXACT_POWER ||
        exponent10 > MAX_EXACT_POWER) {
        return false;
    }
    return narrow_fast_product(
        static_cast<double>(significand) *
            SIGNED_POWERS_OF_TEN.power[negative][exponent10 + SIGNED_POWERS_ZERO],
        result);
}

}  // namespace caliber
