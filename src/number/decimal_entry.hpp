#pragma once

#include <cstdint>

#include "number/value_range.hpp"

namespace caliber {

// A value entry as read, before any rounding, in the form its evaluation takes it: the first
// significant digits already folded into one 64-bit integer, as the fast path wants them, and
// only the digits after those kept one by one, for the exact path. A finite entry's magnitude is
//
//     (leading, followed by the tail digits) * 10^exponent10,
//
// plus, when `nonzero_dropped`, something below one unit of the last kept digit.
//
// Only the first MAX_KEPT_DIGITS significant digits are kept; `nonzero_dropped` records whether
// any later digit was nonzero. Why that cap suffices: every rounding that matters is decided by
// comparing the entry with a threshold of at most MAX_MIDPOINT_DIGITS significant digits (see
// value_range.hpp). An entry whose kept digits agree with such a threshold and that has a
// nonzero digit further on lies strictly above it, just like the kept digits followed by one
// extra nonzero digit; when the kept digits differ, they alone decide. So the kept digits plus
// that one flag decide every rounding exactly.
struct DecimalEntry {
    static constexpr int MAX_KEPT_DIGITS = 200;
    static_assert(MAX_KEPT_DIGITS > MAX_MIDPOINT_DIGITS);
    static constexpr int MAX_TAIL_DIGITS = MAX_KEPT_DIGITS - MAX_SHORT_SIGNIFICAND_DIGITS;
    // Exponents and digit counts saturate here; anything that large is far outside the rounded
    // positions, so saturation never changes a result, and sums of two such numbers and a digit
    // count cannot overflow.
    static constexpr std::int64_t EXPONENT_LIMIT = 4'000'000'000'000'000'000;
    static_assert(EXPONENT_LIMIT > -LOWEST_ROUNDED_POSITION + MAX_KEPT_DIGITS &&
                  EXPONENT_LIMIT < INT64_MAX / 2 - MAX_KEPT_DIGITS);

    enum class Kind : std::uint8_t { finite, infinity, nan };

    Kind kind = Kind::finite;
    bool negative = false;
    bool nonzero_dropped = false;  // only ever with a full tail
    // Up to MAX_SHORT_SIGNIFICAND_DIGITS digits, from the first significant one; 0 for a zero
    // entry. Trailing zeros may be among them.
    std::uint64_t leading = 0;
    std::int64_t exponent10 = 0;
    int tail_count = 0;  // kept digits after the leading ones, up to the last nonzero one
    std::uint8_t tail[MAX_TAIL_DIGITS];  // values 0 to 9; only the first tail_count are set
};

}  // namespace caliber
