#include "long_division_evaluation.hpp"

#include <bit>
#include <cmath>

#include "float_bits.hpp"
#include "float_narrowing.hpp"
#include "reference_big_integer.hpp"

// Why this is written by hand: the entry must be rounded to a 64-bit significand first, then to
// 53 bits, then to 24, and that differs from one rounding to float (or to double) for entries
// close to a rounding boundary. std::from_chars, strtof and strtod round once; strtold would
// round to 64 bits only where long double happens to have them (not on MSVC, nor on AArch64).
namespace caliber::reference {

namespace {

struct Binary {
    std::uint64_t significand;
    int exponent2;  // value = significand * 2^exponent2
};

BigInteger digits_to_integer(const std::uint8_t* digits, int digit_count) {
    BigInteger n;
    for (int i = 0; i < digit_count; ++i) n.multiply_add(10, digits[i]);
    return n;
}

// Rounds n * 2^exponent2 (plus less than one unit of n when `sticky`) to 64 significant bits.
Binary round_to_64_bits(const BigInteger& n, int exponent2, bool sticky) {
    const int length = n.bit_length();
    if (length <= 64) return {n.bits_from(0), exponent2};  // exact; `sticky` is never set here
    const int shift = length - 64;
    std::uint64_t significand = n.bits_from(shift);
    const bool half = n.bit(shift - 1);
    const bool rest = sticky || n.any_bit_below(shift - 1);
    int exponent = exponent2 + shift;
    if (half && (rest || (significand & 1u) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {significand, exponent};
}

// Rounds an exact 64-bit value to 53 bits, ties to even, and builds the double.
double round_to_double(Binary value) {
    const int length = std::bit_width(value.significand);
    std::uint64_t significand = value.significand;
    int exponent = value.exponent2;
    if (length > 53) {
        const int drop = length - 53;
        const std::uint64_t dropped = significand & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        significand >>= drop;
        exponent += drop;
        if (dropped > half || (dropped == half && (significand & 1u) != 0)) ++significand;
    }
    // At most 2^53 and far inside the normal range of double: exact.
    return std::ldexp(static_cast<double>(significand), exponent);
}

}  // namespace

double long_division_decimal_to_double(const std::uint8_t* digits, int digit_count,
                                       int exponent10) {
    BigInteger n = digits_to_integer(digits, digit_count);
    if (exponent10 >= 0) {
        // n * 10^e = (n * 5^e) * 2^e, an integer below 10^40.
        n.multiply_by_power_of_five(exponent10);
        return round_to_double(round_to_64_bits(n, exponent10, false));
    }
    // n * 10^e = n * 2^e / 5^-e. Scale n by 2^s so that the quotient q = floor(n * 2^s / 5^-e)
    // lies in (2^64, 2^66): then q holds the 64 bits and the rounding bit, and the remainder
    // only tells whether anything lies below them.
    BigInteger divisor(1);
    divisor.multiply_by_power_of_five(-exponent10);
    const int scale = 65 + divisor.bit_length() - n.bit_length();
    if (scale >= 0) {
        n.shift_left(scale);
    } else {
        divisor.shift_left(-scale);
    }
    // Long division, one quotient bit at a time.
    constexpr int QUOTIENT_BITS = 66;
    BigInteger quotient;
    divisor.shift_left(QUOTIENT_BITS - 1);
    for (int bit = QUOTIENT_BITS - 1; bit >= 0; --bit) {
        if (compare(n, divisor) >= 0) {
            n.subtract(divisor);
            quotient.set_bit(bit);
        }
        divisor.shift_right_one();
    }
    return round_to_double(round_to_64_bits(quotient, exponent10 - scale, !n.is_zero()));
}

float long_division_decimal_to_float(const DecimalEntry& entry) {
    if (entry.kind == DecimalEntry::Kind::infinity) return signed_infinity(entry.negative);
    if (entry.kind == DecimalEntry::Kind::nan) return signed_nan(entry.negative);
    float magnitude = 0.0f;
    if (entry.digit_count == 0 || entry.point_position < LOWEST_ROUNDED_POSITION) {
        magnitude = 0.0f;
    } else if (entry.point_position > HIGHEST_ROUNDED_POSITION) {
        magnitude = signed_infinity(false);
    } else {
        // A nonzero digit right after the last kept place stands in for the dropped ones.
        constexpr int EXTENDED_COUNT = DecimalEntry::MAX_KEPT_DIGITS + 1;
        std::uint8_t digits[EXTENDED_COUNT] = {};
        for (int i = 0; i < entry.digit_count; ++i) digits[i] = entry.digits[i];
        const int count = entry.nonzero_dropped ? EXTENDED_COUNT : entry.digit_count;
        if (entry.nonzero_dropped) digits[EXTENDED_COUNT - 1] = 1;
        const int exponent10 = static_cast<int>(entry.point_position) - count;
        magnitude = narrow_to_float(long_division_decimal_to_double(digits, count, exponent10));
    }
    return with_sign(magnitude, entry.negative);
}

}  // namespace caliber::reference
