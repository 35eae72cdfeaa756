#pragma once

#include <cstdint>

#include "value_range.hpp"

namespace caliber {

// A value entry as read, before any rounding: sign, kind, and for a finite entry its significant
// decimal digits d1 d2 d3 ... with value 0.d1d2d3... * 10^point_position.
//
// Only the first MAX_KEPT_DIGITS significant digits are kept; `nonzero_dropped` records whether
// any later digit was nonzero. Why that cap suffices: every rounding that matters is decided by
// comparing the entry with a midpoint of at most MAX_MIDPOINT_DIGITS significant digits (see
// value_range.hpp). An entry whose kept digits agree with such a midpoint and that has a
// nonzero digit further on lies strictly above it, just like the kept digits followed by one
// extra nonzero digit; when the kept digits differ, they alone decide. So the kept digits plus
// that one flag decide every rounding exactly.
struct DecimalEntry {
    static constexpr int MAX_KEPT_DIGITS = 200;
    static_assert(MAX_KEPT_DIGITS > MAX_MIDPOINT_DIGITS);
    // Exponents and digit counts saturate here; anything that large is far outside the rounded
    // positions, so saturation never changes a result.
    static constexpr std::int64_t EXPONENT_LIMIT = 4'000'000'000'000'000'000;
    static_assert(EXPONENT_LIMIT > -LOWEST_ROUNDED_POSITION + MAX_KEPT_DIGITS &&
                  EXPONENT_LIMIT < INT64_MAX / 2);

    enum class Kind : std::uint8_t { finite, infinity, nan };

    Kind kind = Kind::finite;
    bool negative = false;
    bool nonzero_dropped = false;
    int digit_count = 0;  // kept digits, without trailing zeros; 0 for a zero entry
    std::int64_t point_position = 0;
    std::uint8_t digits[MAX_KEPT_DIGITS];  // values 0 to 9
};

}  // namespace caliber
