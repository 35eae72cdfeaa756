#pragma once

#include <cstdint>

#include "decimal_entry.hpp"
#include "decimal_fast_path.hpp"

// The one way from a decimal entry to its single-precision value: rounded to nearest-even to a
// 64-bit significand, that to double precision, and that to single precision by the range rules
// of narrow_to_float. Both readers of values end here.
namespace caliber {

// Which evaluation to use: the fast path where it applies, or always the exact one (so that
// tests and fuzzers can hold the two against each other).
enum class EvaluationPath { fastest, exact_only };

float decimal_to_float(const DecimalEntry& entry, EvaluationPath path = EvaluationPath::fastest);

// The magnitude significand * 10^exponent10 of an entry of at most MAX_SHORT_SIGNIFICAND_DIGITS
// significant digits, as a reader gathers it in one integer. Inline, so that the fast path of
// ordinary entries costs no call.
float exact_short_decimal_to_float(std::uint64_t significand, std::int64_t exponent10);

inline float short_decimal_to_float(std::uint64_t significand, std::int64_t exponent10,
                                    EvaluationPath path = EvaluationPath::fastest) {
    float fast = 0.0f;
    if (path == EvaluationPath::fastest && fast_decimal_to_float(significand, exponent10, fast)) {
        return fast;
    }
    return exact_short_decimal_to_float(significand, exponent10);
}

}  // namespace caliber
