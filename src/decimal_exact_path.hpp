#pragma once

#include <cstdint>

namespace caliber {

// The magnitude of the decimal 0.d1d2d3... * 10^point_position, with `digit_count` digits
// (values 0 to 9, the first nonzero, at most DecimalEntry::MAX_KEPT_DIGITS) followed, when
// `nonzero_dropped`, by further digits of which some are nonzero: rounded to a 64-bit
// significand, then to 53 bits, then to single precision by the range rules of
// narrow_to_float. Exact for every input.
float exact_decimal_to_float(const std::uint8_t* digits, int digit_count, bool nonzero_dropped,
                             std::int64_t point_position);

}  // namespace caliber
