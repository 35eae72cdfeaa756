#pragma once

#include <cstdint>
#include <optional>

namespace caliber {

// Significands of up to this many decimal digits fit in 64 bits (10^19 - 1 < 2^64); readers
// collect them for the fast path, which then takes those of at most 2^53.
inline constexpr int FAST_PATH_MAX_DIGITS = 19;

// The value of significand * 10^exponent10 as the program narrows it, for ordinary entries
// only: a significand of at most 2^53 and |exponent10| <= 22. Gives nothing where the result
// cannot be proved exact this cheaply; the caller then takes the exact path.
std::optional<float> fast_decimal_to_float(std::uint64_t significand, int exponent10);

}  // namespace caliber
