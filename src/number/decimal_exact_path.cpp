#include "number/decimal_exact_path.hpp"

#include <bit>
#include <cmath>

#include "number/big_integer.hpp"
#include "number/float_bits.hpp"
#include "number/float_narrowing.hpp"
#include "number/powers_of_ten.hpp"
#include "number/swar_digits.hpp"
#include "number/value_range.hpp"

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
// it compare the whole decimal with T exactly, in big-integer arithmetic. (Deciding a hard
// case by one exact comparison of the decimal with a boundary, after a floating-point estimate,
// is the approach of David Gay's strtod and of the digit comparison in fast_float; here the
// boundary is the chain's threshold rather than a single rounding's halfway point.)
namespace caliber {

namespace {

// The capacity of the comparison's integers (compare_with below), as bits, from the bounds it
// follows from; every log is rounded up, through log2(10) < 3.3220 and log2(5) < 2.3220.
constexpr int bits_of_power(int log2_of_base_in_thousandths, int exponent) {
    return exponent * log2_of_base_in_thousandths / 1000 + 1;
}
constexpr int LOG2_10 = 3322;
constexpr int LOG2_5 = 2322;
static_assert(LOG2_10 / 1000.0 > 3.3219280948873623 && LOG2_5 / 1000.0 > 2.3219280948873623);
// The entry's side: its kept digits and one stand-in digit, E < 10^(MAX_KEPT_DIGITS + 1), or,
// scaled up by a power of five, below 10^HIGHEST_ROUNDED_POSITION.
constexpr int ENTRY_BITS = bits_of_power(LOG2_10, DecimalEntry::MAX_KEPT_DIGITS + 1);
static_assert(HIGHEST_ROUNDED_POSITION < DecimalEntry::MAX_KEPT_DIGITS + 1);
// The threshold's side: n < 2^66, scaled up by at most 5^(MAX_KEPT_DIGITS + 1 -
// LOWEST_ROUNDED_POSITION) where the entry's exponent is negative.
constexpr int THRESHOLD_BITS =
    66 + bits_of_power(LOG2_5, DecimalEntry::MAX_KEPT_DIGITS + 1 - LOWEST_ROUNDED_POSITION);
// The shift that lines the two sides up leaves the shifted side about as large as the other
// (within a bit, the two being within 2^-40 of each other), and a limb more for the shift's
// carry across a limb.
constexpr int COMPARED_BITS = (ENTRY_BITS > THRESHOLD_BITS ? ENTRY_BITS : THRESHOLD_BITS) + 1 + 64;
using ComparedInteger = BigInteger<(COMPARED_BITS + 63) / 64>;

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
    ComparedInteger n;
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
        return {ComparedInteger(high - (borrow ? 1 : 0), shifted - OFFSET), exponent - 64};
    }
    const std::uint64_t low = shifted + OFFSET;
    return {ComparedInteger(high + (low < OFFSET ? 1 : 0), low), exponent - 64};
}

// Appends `count` decimal digits, given as byte values 0 to 9, to the integer: the first count % 8
// one by one, then sixteen at a time, each eight folded at once in a word (swar_digits.hpp).
void fold_digit_values(ComparedInteger& e, const std::uint8_t* digits, int count) {
    const int head = count % 8;
    if (head != 0) {
        std::uint64_t value = 0;
        for (int i = 0; i < head; ++i) value = value * 10 + digits[i];
        e.multiply_add(INTEGER_POWERS_OF_TEN.power[head], value);
    }
    const char* p = reinterpret_cast<const char*>(digits + head);
    const char* const end = reinterpret_cast<const char*>(digits + count);
    auto eight = [](const char* q) { return swar::fold_digit_values(swar::load(q)); };
    if ((end - p) % 16 != 0) {
        e.multiply_add(INTEGER_POWERS_OF_TEN.power[8], eight(p));
        p += 8;
    }
    for (; p != end; p += 16) {
        e.multiply_add(INTEGER_POWERS_OF_TEN.power[16],
                       std::uint64_t{eight(p)} * INTEGER_POWERS_OF_TEN.power[8] + eight(p + 8));
    }
}

// Compares the entry's magnitude with the threshold n * 2^exponent2: negative, zero or positive
// as the entry lies below, on or above it. Only called for a threshold within the window of
// exact_decimal_to_float, where both lie within 2^-40 of each other, relative: the capacity of
// ComparedInteger relies on that (see below, and COMPARED_BITS above).
int compare_with(const DecimalEntry& entry, const ExactThreshold& threshold) {
    // The entry's kept digits as one integer E, with E * 10^exponent10 its magnitude: the
    // leading digits as the reader folded them, then the tail, sixteen digits at a time.
    //
    // Only the digits down to the place 10^resolution take part. T = n * 2^exponent2 is a
    // multiple of 10^min(exponent2, 0), and, having at most MAX_MIDPOINT_DIGITS significant
    // digits while lying beside the entry, of the place of the last digit the entry could keep;
    // so for the entry, as for the dropped digits of DecimalEntry, the digits below such a place
    // count only as a whole, zero or not, and one nonzero digit just below it stands in for
    // them. Thresholds near 1 have some sixty digits: most of a long tail drops out here.
    int exponent10 = static_cast<int>(entry.exponent10);
    const int last_keepable_place = exponent10 - (DecimalEntry::MAX_TAIL_DIGITS - entry.tail_count);
    const int coarsest_place = threshold.exponent2 < 0 ? threshold.exponent2 : 0;
    const int resolution =
        coarsest_place > last_keepable_place ? coarsest_place : last_keepable_place;
    int tail_count = entry.tail_count;
    bool nonzero_below = entry.nonzero_dropped;
    if (resolution > exponent10) {
        const int dropped =
            resolution - exponent10 < tail_count ? resolution - exponent10 : tail_count;
        tail_count -= dropped;
        exponent10 += dropped;
        // The tail ends on a nonzero digit (DecimalEntry), so one was dropped.
        nonzero_below = nonzero_below || dropped > 0;
    }
    ComparedInteger e(0, entry.leading);
    fold_digit_values(e, entry.tail, tail_count);
    if (nonzero_below) {
        // The stand-in digit goes right below the place 10^resolution, or below the last kept
        // digit where that is lower; zeros fill in between.
        for (int zeros = exponent10 - resolution; zeros > 0; zeros -= 19) {
            e.multiply_add(INTEGER_POWERS_OF_TEN.power[zeros < 19 ? zeros : 19], 0);
            exponent10 -= zeros < 19 ? zeros : 19;
        }
        e.multiply_add(10, 1);
        exponent10 -= 1;
    }
    // E * 5^exponent10 * 2^exponent10 against n * 2^exponent2: the power of five goes to
    // whichever side keeps it an integer, then the side with the larger power of two is shifted
    // to line the two up. Sizes: E < 10^(MAX_KEPT_DIGITS + 1); E * 5^exponent10 (exponent10 >=
    // 0) stays below 10^39, the largest entry; n * 5^-exponent10 (exponent10 < 0) below
    // 2^66 * 5^(MAX_KEPT_DIGITS + 1 - LOWEST_ROUNDED_POSITION), under 2^650. The shift then makes
    // the shifted side about as large as the other one, because entry and threshold are nearly
    // equal; so neither exceeds the larger of these bounds by more than a bit. Far from the
    // threshold the shifted side could outgrow the capacity: hence the window.
    ComparedInteger t = threshold.n;
    if (exponent10 >= 0) {
        e.multiply_by_power_of_five(exponent10);
    } else {
        t.multiply_by_power_of_five(-exponent10);
    }
    if (exponent10 > threshold.exponent2) {
        e.shift_left(exponent10 - threshold.exponent2);
    } else {
        t.shift_left(threshold.exponent2 - exponent10);
    }
    return compare(e, t);
}

// How many decimal digits n > 0 has: from the most, which long entries have.
int digit_count(std::uint64_t n) {
    int count = MAX_SHORT_SIGNIFICAND_DIGITS;
    while (n < INTEGER_POWERS_OF_TEN.power[count - 1]) --count;
    return count;
}

float finite_magnitude(const DecimalEntry& entry) {
    if (entry.leading == 0) return 0.0f;
    // The entry lies in [10^(p-1), 10^p).
    const std::int64_t position = entry.exponent10 + entry.tail_count + digit_count(entry.leading);
    if (position > HIGHEST_ROUNDED_POSITION) return signed_infinity(false);
    if (position < LOWEST_ROUNDED_POSITION) return 0.0f;

    // The approximation: the leading digits w, scaled by 10^q. Each of the three conversions and
    // products rounds once to nearest, by at most 2^-53 relative (the power of ten is correctly
    // rounded: see powers_of_ten.hpp), and the tail digits left out add less than 10^-18
    // relative (w >= 10^18 whenever there is a tail): the double lies within 2^-51 of the
    // entry, relative, so within 4 units in its last place.
    const std::int64_t q = entry.exponent10 + entry.tail_count;
    const double approximation = static_cast<double>(entry.leading) * power_of_ten(q);

    // Which thresholds can matter. The approximation is a double, and the 64- and 53-bit
    // roundings leave a double as it is, so the chain maps it to `candidate`. The chain is
    // monotonic, so the entry gets another result only if a threshold lies between it and the
    // approximation, ties as T's rule says. Thresholds lie at least 2^28 double units apart
    // (neighbouring floats are 2^29 units apart, more among subnormals), and the entry is within
    // 4 units of the approximation: so at most one threshold can lie between them, and it is
    // one of the two that bound the candidate's results, T_low (between the float below and
    // the candidate) or T_high (between the candidate and the float above). Each T lies less
    // than one unit from its point (M or g), so a point more than 64 units away (the window)
    // rules its T out; both points never fit in the window together.
    const float candidate = narrow_to_float(approximation);
    const double window = approximation * 0x1p-46;
    Threshold nearby[2];
    int count = 0;
    if (candidate != 0.0f) nearby[count++] = threshold_above(next_float_down(candidate));
    if (!is_infinite(candidate)) nearby[count++] = threshold_above(candidate);
    for (int i = 0; i < count; ++i) {
        const Threshold& t = nearby[i];
        if (std::fabs(approximation - t.point) > window) continue;
        const int order = compare_with(entry, exact_threshold(t));
        return order > 0 || (order == 0 && t.under_point) ? t.above : t.below;
    }
    return candidate;
}

}  // namespace

float exact_decimal_to_float(const DecimalEntry& entry) {
    switch (entry.kind) {
        case DecimalEntry::Kind::infinity:
            return signed_infinity(entry.negative);
        case DecimalEntry::Kind::nan:
            return signed_nan(entry.negative);
        case DecimalEntry::Kind::finite:
            break;
    }
    return with_sign(finite_magnitude(entry), entry.negative);
}

float exact_short_decimal_to_float(std::uint64_t significand, std::int64_t exponent10,
                                   bool negative) {
    DecimalEntry entry;
    entry.negative = negative;
    entry.leading = significand;
    entry.exponent10 = exponent10;
    return exact_decimal_to_float(entry);
}

}  // namespace caliber
