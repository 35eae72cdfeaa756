#pragma once

#include <cstdint>

// The one home of the bounds within which a value entry's digits matter. Every other bound of
// the reading and evaluation code is derived from these, and checked here.
namespace caliber {

// An entry 0.d1d2d3... * 10^p lies in [10^(p-1), 10^p). Outside these positions the result no
// longer depends on the digits: from 10^39 up every entry becomes an infinity, and below 10^-47
// every entry becomes a zero.
inline constexpr std::int64_t HIGHEST_ROUNDED_POSITION = 39;  // rounded entries are < 10^39
inline constexpr std::int64_t LOWEST_ROUNDED_POSITION = -46;  // rounded entries are >= 10^-47

// Why: the narrowing gives an infinity from 2^128 on and a zero below 2^-149, and the roundings
// to 64 and 53 bits before it move a value by less than a factor of two; so everything from
// 2^129 up is infinite and everything below 2^-152 is zero, whatever its digits.
static_assert(1e39 > 0x1p129, "entries from 10^39 up must all be infinite");
static_assert(1e-47 < 0x1p-152, "entries below 10^-47 must all be zero");

// The decisive comparisons put an entry beside a midpoint between neighbouring 64-bit values
// in this range: m * 2^k with m < 2^66 and k >= -152 - 64. Written in decimal, such a midpoint
// has at most log10(2^66 * 5^216) < 171 significant digits (m * 2^k = m * 5^-k / 10^-k).
inline constexpr int MAX_MIDPOINT_DIGITS = 171;
static_assert(66 * 0.30103 + 216 * 0.69898 < MAX_MIDPOINT_DIGITS);

// Significands of up to this many decimal digits fit in 64 bits (10^19 - 1 < 2^64): the readers
// gather entries that short into one integer.
inline constexpr int MAX_SHORT_SIGNIFICAND_DIGITS = 19;
static_assert(9'999'999'999'999'999'999u <= UINT64_MAX);

}  // namespace caliber
