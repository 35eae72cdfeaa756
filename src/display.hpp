#pragma once

#include <cstddef>

namespace caliber {

// The most digits after the point that a display may have.
inline constexpr int MAX_FRACTION_DIGITS = 9;

// Room for the longest display: a sign, the 39 integer digits of the largest float, a point and
// MAX_FRACTION_DIGITS digits (50 bytes), rounded up so that eight-byte stores stay inside.
inline constexpr std::size_t DISPLAY_CAPACITY = 56;

// Writes the diameter as "%.1f" would (one fraction digit) and returns the length. Not
// terminated.
std::size_t format_diameter(float diameter_mm, char* out);

// Writes the caliber number as "%.f" would (no fraction digits) and returns the length.
std::size_t format_caliber(float caliber, char* out);

// Writes the value with `fraction_digits` digits after the point (0 to MAX_FRACTION_DIGITS,
// none and no point for 0): the digits of its exact value, rounded to nearest with ties to
// even, as "%.*f" would. Infinities and NaNs show as the displays above show them.
std::size_t format_fixed(float value, int fraction_digits, char* out);

}  // namespace caliber
