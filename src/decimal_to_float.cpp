#include "decimal_to_float.hpp"

#include <cstdint>

#include "decimal_exact_path.hpp"
#include "decimal_fast_path.hpp"
#include "float_bits.hpp"
#include "float_narrowing.hpp"

namespace caliber {

namespace {

// Beyond these decimal orders of magnitude the result no longer depends on the digits:
// 10^39 > 2^129, so every entry from there up becomes infinite, and 10^-47 < 2^-152, so every
// entry below that becomes zero. (An entry 0.d1d2... * 10^p lies in [10^(p-1), 10^p).)
constexpr std::int64_t LOWEST_ROUNDED_POSITION = -46;  // value >= 10^-47
constexpr std::int64_t HIGHEST_ROUNDED_POSITION = 39;  // value < 10^39

float magnitude_of(const DecimalEntry& entry, EvaluationPath path) {
    if (entry.digit_count == 0) return 0.0f;
    if (entry.point_position > HIGHEST_ROUNDED_POSITION) return signed_infinity(false);
    if (entry.point_position < LOWEST_ROUNDED_POSITION) return 0.0f;
    const int exponent10 = static_cast<int>(entry.point_position) - entry.digit_count;

    if (path == EvaluationPath::fastest && entry.digit_count <= FAST_PATH_MAX_DIGITS &&
        !entry.nonzero_dropped) {
        std::uint64_t significand = 0;
        for (int i = 0; i < entry.digit_count; ++i)
            significand = significand * 10 + entry.digits[i];
        if (const auto fast = fast_decimal_to_float(significand, exponent10)) return *fast;
    }

    if (!entry.nonzero_dropped) {
        return narrow_to_float(
            exact_decimal_to_double(entry.digits, entry.digit_count, exponent10));
    }
    // Digits beyond the kept ones were dropped and one of them was nonzero: a single nonzero
    // digit right after the last kept place stands in for them all (see DecimalEntry).
    constexpr int EXTENDED_COUNT = DecimalEntry::MAX_KEPT_DIGITS + 1;
    std::uint8_t extended[EXTENDED_COUNT] = {};
    for (int i = 0; i < entry.digit_count; ++i) extended[i] = entry.digits[i];
    extended[EXTENDED_COUNT - 1] = 1;
    const int extended_exponent10 = static_cast<int>(entry.point_position) - EXTENDED_COUNT;
    return narrow_to_float(exact_decimal_to_double(extended, EXTENDED_COUNT, extended_exponent10));
}

}  // namespace

float decimal_to_float(const DecimalEntry& entry, EvaluationPath path) {
    switch (entry.kind) {
        case DecimalEntry::Kind::infinity:
            return signed_infinity(entry.negative);
        case DecimalEntry::Kind::nan:
            return signed_nan(entry.negative);
        case DecimalEntry::Kind::finite:
            break;
    }
    return with_sign(magnitude_of(entry, path), entry.negative);
}

}  // namespace caliber
