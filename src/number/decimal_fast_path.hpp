#pragma once

#include <bit>
#include <cassert>
#include <cstdint>

#include "number/float_bits.hpp"
#include "number/powers_of_ten.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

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

#if defined(__SSE2__)
// Two short entries at once, as the filter reads most of its tokens: each a significand s below
// 2^31 (in the two low 32-bit lanes of `significands`) times 10^k with -8 <= k <= 0, without
// sign, whose value v has at most 7 decimals (so s is a multiple of 10 where k = -8). Both
// products d = s * power_of_ten(k) in one vector, each narrowed as it is: for these entries no
// check is needed, and an integer and a decimal take the same steps, with no branch between
// them (for an integer the factor is 1, and the product the entry itself).
//  - For k < 0 the factor power_of_ten(k) is off from 10^k by less than 2^-53.4 of it (the test
//    EvaluationPaths.PairFactorsAreNearEnough holds each to its bound), so d lies within
//    2^-53.4 + 2^-53 < 2^-52.1 of v, and the program's r within 2^-52.99 of v.
//  - Write v = t / 10^q, q <= 7 its decimals (t = s, or s / 10 where the reader appended a 0).
//    A midpoint m = M * 2^e between two floats (M odd, 2^24 <= M < 2^25) that v is not on lies
//    further from it than that. Where e <= 0, v - m = (t * 2^-e - M * 10^q) * 2^e / 10^q with a
//    nonzero integer in the brackets, and 2^e > m * 2^-25, so |v - m| > m * 2^-25 * 10^-7, more
//    than m * 2^-48.3. Where e > 0, v - m = (t - M * 2^e * 10^q) / 10^q, so |v - m| >= 10^-q =
//    v / t > v * 2^-31. So d and r narrow to the same float.
//  - Where v is such a midpoint, t = v * 10^q = M * 2^(e + q) * 5^q is below 2^31, so 5^q < 2^7
//    and q <= 3 (k >= -4). The factors for those k are off by at most 2^-54, less than half a
//    unit of m (2^-29 / M of it, more than 2^-54): so d = m, and narrowing takes the tie to
//    even, as r = m does.
inline void short_decimal_pair_to_floats(__m128i significands, std::int64_t exponent0,
                                         std::int64_t exponent1, float* results) {
    assert(exponent0 >= -8 && exponent0 <= 0 && exponent1 >= -8 && exponent1 <= 0);
    const __m128d powers =
        _mm_loadh_pd(_mm_load_sd(&SIGNED_POWERS_OF_TEN.power[0][SIGNED_POWERS_ZERO + exponent0]),
                     &SIGNED_POWERS_OF_TEN.power[0][SIGNED_POWERS_ZERO + exponent1]);
    const __m128d products = _mm_mul_pd(_mm_cvtepi32_pd(significands), powers);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(results), _mm_castps_si128(_mm_cvtpd_ps(products)));
}
#endif

}  // namespace caliber
