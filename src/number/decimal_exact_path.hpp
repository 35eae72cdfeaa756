#pragma once

#include "number/decimal_entry.hpp"

namespace caliber {

// The single-precision value of any entry (signed, infinite and NaN ones included), exact for
// every input: rounded to a 64-bit significand, then to 53 bits, then to single precision by
// the range rules of narrow_to_float. The evaluation of decimal_to_float.hpp comes here for
// whatever its fast path declines.
float exact_decimal_to_float(const DecimalEntry& entry);

}  // namespace caliber
