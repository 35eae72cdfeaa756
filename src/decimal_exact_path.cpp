#include "decimal_exact_path.hpp"

#include <bit>
#include <cmath>
#include <iterator>

#include "big_integer.hpp"
#include "decimal_entry.hpp"
#include "float_bits.hpp"
#include "float_narrowing.hpp"
#include "value_range.hpp"

// Why this is written by hand: the entry must be rounded to a 64-bit significand first, then to
// 53 bits, then to 24, and that differs from one rounding to float (or to double) for entries
// close to a rounding boundary. std::from_chars, strtof and strtod round once; strtold would
// round to 64 bits only where long double happens to have them (not on MSVC, nor on AArch64).
//
// How. The chain of roundings is monotonic, so between two neighbouring results f < g there is
// one threshold T: entries below it give f, entries above it give g, and T itself gives one of
// them. Which T (with e the binary exponent of the values around T, 2^e <= T < 2^(e+1), so that
// a double's unit there is 2^(e-52) and a 64-bit unit 2^(e-63)):
//  - f and g rounded to nearest (between 2^-149 and 2^127): their midpoint M is a double, and
//    even at 53 and 64 bits. An entry reaches M after the 53-bit rounding exactly when it lies
//    within half a double unit of M, ties included (they go to the even M), and reaches that
//    interval after the 64-bit rounding exactly when it lies within a further half 64-bit unit,
//    ties included again (the interval's ends are even at 64 bits). M itself then goes to the
//    even one of f and g. So if g is even, T = M - 2^(e-53) - 2^(e-64) and T gives g; if f is
//    even, T = M + 2^(e-53) + 2^(e-64) and T gives f.
//  - g reached by truncation or by the range's ends (g from 2^127 up to the largest float, or
//    g the infinity at 2^128, or f zero and g the smallest subnormal 2^-149): the result is g
//    or above once the double reaches g, so by the same argument T = g - 2^(e-53) - 2^(e-64),
//    where e belongs to the values just below g, and T gives g.
// Every T is n * 2^(e-64) with n < 2^66. The evaluation first approximates the entry by a double
// to within a few units in its last place, which tells which results are possible; only when
// the approximation lies so close to some T's neighbourhood that the error could cross it does
// it compare the whole decimal with T exactly, in big-integer arithmetic.
namespace caliber {

namespace {

// 10^-65 to 10^38, each correctly rounded by the compiler: the scales of the first 19 digits of
// every entry between 10^-47 and 10^39.
constexpr int LOWEST_POWER = -65;
constexpr double POWERS_OF_TEN[] = {
    1e-65, 1e-64, 1e-63, 1e-62, 1e-61, 1e-60, 1e-59, 1e-58, 1e-57, 1e-56, 1e-55, 1e-54, 1e-53,
    1e-52, 1e-51, 1e-50, 1e-49, 1e-48, 1e-47, 1e-46, 1e-45, 1e-44, 1e-43, 1e-42, 1e-41, 1e-40,
    1e-39, 1e-38, 1e-37, 1e-36, 1e-35, 1e-34, 1e-33, 1e-32, 1e-31, 1e-30, 1e-29, 1e-28, 1e-27,
    1e-26, 1e-25, 1e-24, 1e-23, 1e-22, 1e-21, 1e-20, 1e-19, 1e-18, 1e-17, 1e-16, 1e-15, 1e-14,
    1e-13, 1e-12, 1e-11, 1e-10, 1e-9,  1e-8,  1e-7,  1e-6,  1e-5,  1e-4,  1e-3,  1e-2,  1e-1,
    1e0,   1e1,   1e2,   1e3,   1e4,   1e5,   1e6,   1e7,   1e8,   1e9,   1e10,  1e11,  1e12,
    1e13,  1e14,  1e15,  1e16,  1e17,  1e18,  1e19,  1e20,  1e21,  1e22,  1e23,  1e24,  1e25,
    1e26,  1e27,  1e28,  1e29,  1e30,  1e31,  1e32,  1e33,  1e34,  1e35,  1e36,  1e37,  1e38};
constexpr int HIGHEST_POWER = LOWEST_POWER + static_cast<int>(std::size(POWERS_OF_TEN)) - 1;
static_assert(LOWEST_POWER == LOWEST_ROUNDED_POSITION - MAX_SHORT_SIGNIFICAND_DIGITS);
static_assert(HIGHEST_POWER == HIGHEST_ROUNDED_POSITION - 1);

// A threshold T between the results `below` and `above`, known by the double `point` that it
// lies next to (M or g above) and by the side it lies on.
struct Threshold {
    double point;
    float below;
    float above;
    bool under_point;  // T = point - ...; T itself gives `above`. Otherwise T = point + ... and
                       // T itself gives `below`.
};

float next_float_up(float f) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) + 1);
}

float next_float_down(float f) {
    return std::bit_cast<float>(std::bit_cast<std::uint32_t>(f) - 1);
}

// The threshold between a finite f >= 0 and the next result up.
Threshold threshold_above(float f) {
    if (f == 0.0f) return {0x1p-149, 0.0f, 0x1p-149f, true};
    const float g = next_float_up(f);  // the infinity after the largest float
    if (f >= 0x1p127f) return {is_infinite(g) ? 0x1p128 : static_cast<double>(g), f, g, true};
    const double midpoint = (static_cast<double>(f) + static_cast<double>(g)) / 2;  // exact
    const bool g_even = (std::bit_cast<std::uint32_t>(g) & 1u) == 0;
    return {midpoint, f, g, g_even};
}

// T as n * 2^exponent2.
struct ExactThreshold {
    BigInteger n;
    int exponent2;
};

ExactThreshold exact_threshold(const Threshold& t) {
    // The point is a normal double p = s * 2^(e - 52), s its 53-bit significand; e is the
    // exponent of the values just below p on the side T lies on, so for a power of two below,
    // s = 2^53 and e one less.
    const std::uint64_t bits = std::bit_cast<std::uint64_t>(t.point);
    std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
    int exponent = static_cast<int>(bits >> 52) - 1023;
    if (t.under_point && significand == std::uint64_t{1} << 52) {
        significand <<= 1;
        --exponent;
    }
    // T = (s * 2^12 -+ (2^11 + 1)) * 2^(e - 64)
    constexpr std::uint64_t OFFSET = (std::uint64_t{1} << 11) + 1;
    const std::uint64_t high = significand >> 52;
    const std::uint64_t shifted = significand << 12;
    if (t.under_point) {
        const bool borrow = shifted < OFFSET;
        return {BigInteger(high - (borrow ? 1 : 0), shifted - OFFSET), exponent - 64};
    }
    const std::uint64_t low = shifted + OFFSET;
    return {BigInteger(high + (low < OFFSET ? 1 : 0), low), exponent - 64};
}

// Compares digits * 10^exponent10 (the digits an integer, most significant first) with
// n * 2^exponent2; with `stand_in`, the digits go on beyond the last one that could be kept.
int compare_with(const std::uint8_t* digits, int digit_count, bool stand_in, int exponent10,
                 const ExactThreshold& threshold) {
    BigInteger entry;
    int i = 0;
    while (i < digit_count) {
        const int chunk = digit_count - i < 19 ? digit_count - i : 19;
        std::uint64_t value = 0;
        for (const int end = i + chunk; i < end; ++i) value = value * 10 + digits[i];
        entry.multiply_add(INTEGER_POWERS_OF_TEN.power[chunk], value);
    }
    if (stand_in) {
        // One nonzero digit right after the last place that could have been kept stands in for
        // all the dropped digits (see DecimalEntry).
        for (int zeros = DecimalEntry::MAX_KEPT_DIGITS - digit_count; zeros > 0; zeros -= 19) {
            entry.multiply_add(INTEGER_POWERS_OF_TEN.power[zeros < 19 ? zeros : 19], 0);
        }
        entry.multiply_add(10, 1);
        exponent10 -= DecimalEntry::MAX_KEPT_DIGITS - digit_count + 1;
    }
    BigInteger scaled_threshold = threshold.n;
    // entry * 5^exponent10 * 2^exponent10 against n * 2^exponent2: the power of five goes to
    // whichever side keeps it an integer, then the larger power of two is shifted in.
    if (exponent10 >= 0) {
        entry.multiply_by_power_of_five(exponent10);
    } else {
        scaled_threshold.multiply_by_power_of_five(-exponent10);
    }
    if (exponent10 > threshold.exponent2) {
        entry.shift_left(exponent10 - threshold.exponent2);
    } else {
        scaled_threshold.shift_left(threshold.exponent2 - exponent10);
    }
    return compare(entry, scaled_threshold);
}

}  // namespace

float exact_decimal_to_float(const std::uint8_t* digits, int digit_count, bool nonzero_dropped,
                             std::int64_t point_position) {
    if (point_position > HIGHEST_ROUNDED_POSITION) return signed_infinity(false);
    if (point_position < LOWEST_ROUNDED_POSITION) return 0.0f;
    const int exponent10 = static_cast<int>(point_position) - digit_count;

    // The approximation: the first (at most) 19 digits w, scaled by 10^q. Each of the three
    // conversions and products rounds once to nearest (the default rounding mode, which the
    // program never changes), by at most 2^-53 relative, and the digits left out
    // add less than 10^-18 relative (w >= 10^18 then): the double lies within 2^-51 of the
    // entry, relative, so within 4 units in its last place.
    const int leading =
        digit_count < MAX_SHORT_SIGNIFICAND_DIGITS ? digit_count : MAX_SHORT_SIGNIFICAND_DIGITS;
    std::uint64_t w = 0;
    for (int i = 0; i < leading; ++i) w = w * 10 + digits[i];
    const int q = exponent10 + (digit_count - leading);
    const double approximation = static_cast<double>(w) * POWERS_OF_TEN[q - LOWEST_POWER];
    const float candidate = narrow_to_float(approximation);

    // Thresholds more than 64 units away cannot lie between the approximation and the entry:
    // the 4 units of error and T's distance from its point (under one unit) stay far inside.
    const double window = approximation * 0x1p-46;
    Threshold nearby[2];
    int count = 0;
    if (candidate != 0.0f) nearby[count++] = threshold_above(next_float_down(candidate));
    if (!is_infinite(candidate)) nearby[count++] = threshold_above(candidate);
    for (int i = 0; i < count; ++i) {
        const Threshold& t = nearby[i];
        if (std::fabs(approximation - t.point) > window) continue;
        const int order =
            compare_with(digits, digit_count, nonzero_dropped, exponent10, exact_threshold(t));
        return order > 0 || (order == 0 && t.under_point) ? t.above : t.below;
    }
    return candidate;
}

}  // namespace caliber
