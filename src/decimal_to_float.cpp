#include "decimal_to_float.hpp"

#include <utility>

#include "decimal_exact_path.hpp"
#include "float_bits.hpp"
#include "float_narrowing.hpp"

namespace caliber {

namespace {

// The magnitude 0.d1d2d3... * 10^point_position of `digit_count` decimal digits (the first one
// nonzero), with one more nonzero digit beyond them when `nonzero_dropped`.
float exact_magnitude(const std::uint8_t* digits, int digit_count, bool nonzero_dropped,
                      std::int64_t point_position) {
    if (point_position > HIGHEST_ROUNDED_POSITION) return signed_infinity(false);
    if (point_position < LOWEST_ROUNDED_POSITION) return 0.0f;
    const int exponent10 = static_cast<int>(point_position) - digit_count;
    if (!nonzero_dropped) {
        return narrow_to_float(exact_decimal_to_double(digits, digit_count, exponent10));
    }
    // Digits beyond the kept ones were dropped and one of them was nonzero: a single nonzero
    // digit right after the last kept place stands in for them all (see DecimalEntry).
    constexpr int EXTENDED_COUNT = DecimalEntry::MAX_KEPT_DIGITS + 1;
    std::uint8_t extended[EXTENDED_COUNT] = {};
    for (int i = 0; i < digit_count; ++i) extended[i] = digits[i];
    extended[EXTENDED_COUNT - 1] = 1;
    const int extended_exponent10 = static_cast<int>(point_position) - EXTENDED_COUNT;
    return narrow_to_float(exact_decimal_to_double(extended, EXTENDED_COUNT, extended_exponent10));
}

}  // namespace

float exact_short_decimal_to_float(std::uint64_t significand, std::int64_t exponent10) {
    if (significand == 0) return 0.0f;
    std::uint8_t digits[MAX_SHORT_SIGNIFICAND_DIGITS];
    int count = 0;
    for (std::uint64_t rest = significand; rest != 0; rest /= 10) {
        digits[count++] = static_cast<std::uint8_t>(rest % 10);
    }
    for (int i = 0, j = count - 1; i < j; ++i, --j) std::swap(digits[i], digits[j]);
    return exact_magnitude(digits, count, false, exponent10 + count);
}

float decimal_to_float(const DecimalEntry& entry, EvaluationPath path) {
    switch (entry.kind) {
        case DecimalEntry::Kind::infinity:
            return signed_infinity(entry.negative);
        case DecimalEntry::Kind::nan:
            return signed_nan(entry.negative);
        case DecimalEntry::Kind::finite:
            break;
    }
    float magnitude = 0.0f;
    if (entry.digit_count == 0) {
        magnitude = 0.0f;
    } else if (entry.digit_count <= MAX_SHORT_SIGNIFICAND_DIGITS && !entry.nonzero_dropped) {
        std::uint64_t significand = 0;
        for (int i = 0; i < entry.digit_count; ++i) {
            significand = significand * 10 + entry.digits[i];
        }
        magnitude =
            short_decimal_to_float(significand, entry.point_position - entry.digit_count, path);
    } else {
        magnitude = exact_magnitude(entry.digits, entry.digit_count, entry.nonzero_dropped,
                                    entry.point_position);
    }
    return with_sign(magnitude, entry.negative);
}

}  // namespace caliber
