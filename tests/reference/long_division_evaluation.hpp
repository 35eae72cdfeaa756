#pragma once

#include <cstdint>
#include <string_view>

namespace caliber::reference {

// The evaluation that the program used before its decisive-comparison path, kept for the tests
// and fuzzers as a second, independent exact evaluation: big-integer long division, one
// quotient bit at a time.
//
// The value of digits * 10^exponent10 (digits: the decimal digits of a nonzero integer, most
// significant first, at most 201 of them) rounded to nearest-even with a 64-bit significand,
// then to 53 bits, as a double. Exact for any such input whose value lies between 10^-48 and
// 10^40; the caller sends nothing else.
double long_division_decimal_to_double(const std::uint8_t* digits, int digit_count, int exponent10);

// The single-precision value of a value entry written out as text (an optional sign, digits
// with at most one point and an optional exponent, or INF or NAN after a sign; nothing else),
// through the long division above and the range rules. Read here from the text on its own,
// without the program's readers.
float long_division_entry_to_float(std::string_view entry);

}  // namespace caliber::reference
