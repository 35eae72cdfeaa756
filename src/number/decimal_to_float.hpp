#pragma once

#include "number/decimal_entry.hpp"
#include "number/decimal_exact_path.hpp"
#include "number/decimal_fast_path.hpp"
#include "number/float_bits.hpp"

namespace caliber {

// The one way from a decimal entry to its single-precision value: rounded to nearest-even to a
// 64-bit significand, that to double precision, and that to single precision by the range rules
// of narrow_to_float. Every reader of values ends here. An entry whose digits all fit in
// `leading` goes to the fast path first; whatever it declines, and every other entry, to the
// exact path, which takes the entry as it stands. Inline, so that an ordinary entry costs no
// call.
inline float decimal_to_float(const DecimalEntry& entry) {
    float magnitude = 0.0f;
    if (entry.kind == DecimalEntry::Kind::finite && entry.tail_count == 0 &&
        fast_decimal_to_float(entry.leading, entry.exponent10, magnitude)) {
        return with_sign(magnitude, entry.negative);
    }
    return exact_decimal_to_float(entry);
}

}  // namespace caliber
