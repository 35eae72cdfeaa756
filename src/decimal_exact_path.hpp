#pragma once

#include <cstdint>

namespace caliber {

// The value of digits * 10^exponent10 (digits: the decimal digits of a nonzero integer, most
// significant first, at most 201 of them) rounded to nearest-even with a 64-bit significand,
// then to 53 bits, as a double. Exact for any such input whose value lies between 10^-48 and
// 10^40; the caller sends nothing else.
double exact_decimal_to_double(const std::uint8_t* digits, int digit_count, int exponent10);

}  // namespace caliber
