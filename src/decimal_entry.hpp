#pragma once

#include <cstdint>

namespace caliber {

// A value entry as read, before any rounding: sign, kind, and for a finite entry its significant
// decimal digits d1 d2 d3 ... with value 0.d1d2d3... * 10^point_position.
//
// Only the first MAX_KEPT_DIGITS significant digits are kept; `nonzero_dropped` records whether
// any later digit was nonzero. Why that cap suffices: an entry is rounded exactly only when its
// magnitude lies between 10^-47 and 10^39 (outside, the result is 0 or infinity whatever the
// digits). There the rounding to a 64-bit significand is decided by comparing the entry with
// midpoints between neighbouring 64-bit values, and such a midpoint is m * 2^k with m < 2^65 and
// k >= -221 (10^-47 > 2^-157). In decimal it has at most log10(2^65 * 5^221) < 175 significant
// digits. An
// entry whose first 200 digits agree with a midpoint and that has a nonzero digit further on
// lies strictly above it, just like the kept digits followed by one extra nonzero digit; below
// it when they differ. So the kept digits plus that one flag decide every rounding exactly.
struct DecimalEntry {
    static constexpr int MAX_KEPT_DIGITS = 200;
    // Exponents and digit counts saturate here; anything that large is far outside the range
    // above, so saturation never changes a result.
    static constexpr std::int64_t EXPONENT_LIMIT = 4'000'000'000'000'000'000;

    enum class Kind : std::uint8_t { finite, infinity, nan };

    Kind kind = Kind::finite;
    bool negative = false;
    bool nonzero_dropped = false;
    int digit_count = 0;  // kept digits, without trailing zeros; 0 for a zero entry
    std::int64_t point_position = 0;
    std::uint8_t digits[MAX_KEPT_DIGITS];  // values 0 to 9
};

}  // namespace caliber
