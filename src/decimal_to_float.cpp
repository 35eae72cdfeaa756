/*
 * Turns a decimal entry into a float: infinities and NaNs return at once, a short finite entry is
 * gathered into one integer for the fast path, and a longer one goes digit by digit to the exact
 * evaluation. Where the fast path declines, the integer is split into digits again for that same
 * evaluation.
 */
#include "decimal_to_float.hpp"

#include <utility>

#include "decimal_exact_path.hpp"
#include "float_bits.hpp"

namespace caliber {

float exact_short_decimal_to_float(std::uint64_t significand, std::int64_t exponent10) {
    // Zero would give no digits, but the exact evaluation needs a nonzero first one.
    if (significand == 0) return 0.0f;
    std::uint8_t digits[MAX_SHORT_SIGNIFICAND_DIGITS];
    int count = 0;
    for (std::uint64_t rest = significand; rest != 0; rest /= 10) {
        digits[count++] = static_cast<std::uint8_t>(rest % 10);
    }
    for (int i = 0, j = count - 1; i < j; ++i, --j) std::swap(digits[i], digits[j]);
    // For 1250 and exponent -2, count is 4 and the point position 2: 0.1250 * 10^2 = 12.5.
    return exact_decimal_to_float(digits, count, false, exponent10 + count);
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
        // Dropped nonzero digits can decide a rounding tie, so the flag must go along.
        magnitude = exact_decimal_to_float(entry.digits, entry.digit_count, entry.nonzero_dropped,
                                           entry.point_position);
    }
    return with_sign(magnitude, entry.negative);
}

}  // namespace caliber
