#pragma once

#include <cstdint>

#include "number/decimal_entry.hpp"

namespace caliber {

// The single-precision value of any entry (signed, infinite and NaN ones included), exact for
// every input: rounded to a 64-bit significand, then to 53 bits, then to single precision by
// the range rules of narrow_to_float. The evaluation of decimal_to_float.hpp comes here for
// whatever its fast path declines.
float exact_decimal_to_float(const DecimalEntry& entry);

// The same for the finite entry significand * 10^exponent10 with that sign, whose digits all
// fit in one integer.
float exact_short_decimal_to_float(std::uint64_t significand, std::int64_t exponent10,
                                   bool negative);

}  // namespace caliber
