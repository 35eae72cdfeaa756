#pragma once

#include <cstddef>

namespace caliber {

// Room for the longest display: a sign, the 39 integer digits of the largest float, a point and
// a fraction digit.
inline constexpr std::size_t DISPLAY_CAPACITY = 48;

// Writes the diameter as "%.1f" would (one fraction digit) and returns the length. Not
// terminated.
std::size_t format_diameter(float diameter_mm, char* out);

// Writes the caliber number as "%.f" would (no fraction digits) and returns the length.
std::size_t format_caliber(float caliber, char* out);

}  // namespace caliber
