#pragma once

#include <cstdint>

#include "number/decimal_entry.hpp"
#include "number/decimal_exact_path.hpp"
#include "number/decimal_fast_path.hpp"
#include "number/float_bits.hpp"

namespace caliber {

// The one way from a decimal entry to its single-precision value: rounded to nearest-even to a
// 64-bit significand, that to double precision, and that to single precision by the range rules
// of narrow_to_float. Every reader of values ends here.
//
// The fast-or-exact decision, made once: an entry whose digits all fit in one integer goes to
// the fast path first; whatever it declines goes to the exact path. Inline, so that an ordinary
// entry costs no call; the exact path is out of line, so that a reader that folds a short
// significand itself keeps no DecimalEntry in its frame.
inline float short_decimal_to_float(std::uint64_t significand, std::int64_t exponent10,
                                    bool negative) {
    // An integer that a double holds exactly needs no power of ten and no check of its product:
    // the double is the entry itself, so its one rounding to single precision is the result.
    // That is half of the usual entries, and the filter's integer tokens know their exponent
    // is zero at compile time.
    if (exponent10 == 0 && significand <= MAX_EXACT_SIGNIFICAND) {
        const float magnitude = static_cast<float>(static_cast<double>(significand));
        return negative ? -magnitude : magnitude;
    }
    float value = 0.0f;
    if (fast_decimal_to_float(significand, exponent10, negative, value)) return value;
    return exact_short_decimal_to_float(significand, exponent10, negative);
}

inline float decimal_to_float(const DecimalEntry& entry) {
    // All its digits in `leading`: no tail, and no nonzero digit dropped after a tail of zeros.
    if (entry.kind == DecimalEntry::Kind::finite && entry.tail_count == 0 &&
        !entry.nonzero_dropped) {
        return short_decimal_to_float(entry.leading, entry.exponent10, entry.negative);
    }
    return exact_decimal_to_float(entry);
}

}  // namespace caliber
