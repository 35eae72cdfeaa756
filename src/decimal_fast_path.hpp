#pragma once

#include <cstdint>
#include <optional>

namespace caliber {

// The value of significand * 10^exponent10 as the program narrows it, for ordinary entries
// only: a significand of at most 2^53 and |exponent10| <= 22. Gives nothing where the result
// cannot be proved exact this cheaply; the caller then takes the exact path.
std::optional<float> fast_decimal_to_float(std::uint64_t significand, int exponent10);

}  // namespace caliber
