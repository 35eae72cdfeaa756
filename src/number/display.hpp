#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>
#include <cstring>

namespace caliber {

// The most digits after the point that a display may have.
inline constexpr int MAX_FRACTION_DIGITS = 9;

// Room for the longest display: a sign, the 39 integer digits of the largest float, a point and
// MAX_FRACTION_DIGITS digits (50 bytes), rounded up so that eight-byte stores stay inside.
inline constexpr std::size_t DISPLAY_CAPACITY = 56;

namespace display_detail {

// Writes a '-' at `p` for every set sign bit and returns where the digits start.
inline char* write_sign(float value, char* p) {
    *p = '-';
    return p + (std::bit_cast<std::uint32_t>(value) >> 31);
}

// The magnitude of a value times `scale` (1 or 10), exact for every finite value: a float's
// significand has 24 bits, times 10 needs at most 28, and a double holds 53 (subnormal floats
// included, since a double's exponent reaches far lower). The magnitude by std::fabs, which
// clears the sign bit as a bit operation (a NaN's too).
inline double scaled_magnitude(float value, double scale) {
    return static_cast<double>(std::fabs(value)) * scale;
}

// round_to_integer is exact below this.
inline constexpr double ROUNDED_BELOW = 0x1p51;

// An exact x with 0 <= x < 2^51, rounded to an integer, to nearest with ties to even: adding
// 2^52 rounds it once, and so, to the integer grid, which is where doubles from 2^52 to 2^53
// lie; the integer is then the low bits of the sum. This relies on the default rounding mode,
// as all of the arithmetic does (float_bits.hpp).
inline std::uint64_t round_to_integer(double x) {
    constexpr double TO_INTEGERS = 0x1p52;
    return std::bit_cast<std::uint64_t>(x + TO_INTEGERS) -
           std::bit_cast<std::uint64_t>(TO_INTEGERS);
}

// The displays below write the results under INLINE_BELOW units of their last digit wholly
// inline (sign, rounding and digits), since that is most of the cost of a conversion in the
// filter and the dialogue. Such a magnitude rounds to fewer than INLINE_LIMIT units;
// INLINE_LIMIT - 0.5 itself rounds to even, up.
inline constexpr std::uint32_t INLINE_LIMIT = 10'000;
inline constexpr double INLINE_BELOW = INLINE_LIMIT - 0.5;

// The display with `fraction_digits` 0 or 1 of the values the inline ones leave: magnitudes from
// INLINE_BELOW units of the last digit up, infinities and NaNs.
std::size_t format_beyond_inline(float value, int fraction_digits, char* out);

// Any value with `fraction_digits` (0 to MAX_FRACTION_DIGITS) digits after the point, from its
// exact value in integer arithmetic: magnitudes from ROUNDED_BELOW units of the last digit up,
// and format_fixed's other precisions.
std::size_t format_unrounded(float value, int fraction_digits, char* out);

// The inline displays' texts of the numbers of units or tenths below INLINE_LIMIT, one
// eight-byte entry each: the digits (for tenths, those of the integer part, the point and the
// tenth), in memory order, and their count in the last byte. So a number takes one load and one
// store, and its count one byte load, on any byte order, where dividing by ten and storing the
// digits and the point one by one took twice the instructions. The count's byte lands after the
// digits, in room that the line's end or nothing takes. Made once, in display.cpp; a run touches
// only the pages of the numbers it shows.
struct InlineTexts {
    static constexpr std::size_t ENTRY_SIZE = 8;
    static constexpr std::size_t COUNT_BYTE = ENTRY_SIZE - 1;
    char entry[INLINE_LIMIT][ENTRY_SIZE];
};
extern const InlineTexts INLINE_TENTHS;  // "0.0" to "999.9"
extern const InlineTexts INLINE_UNITS;   // "0" to "9999"

// Writes the text of `n` < INLINE_LIMIT from `texts` at `p` and returns the end.
inline char* write_inline(const InlineTexts& texts, std::uint32_t n, char* p) {
    const char* const entry = texts.entry[n];
    std::memcpy(p, entry, InlineTexts::ENTRY_SIZE);
    return p + static_cast<unsigned char>(entry[InlineTexts::COUNT_BYTE]);
}

// The inline displays' integer of units or tenths: round_to_integer's low 32 bits, which are
// all of it below INLINE_LIMIT, so that the sum's bits need no subtraction.
inline std::uint32_t round_inline(double x) {
    return static_cast<std::uint32_t>(round_to_integer(x));
}

}  // namespace display_detail

// Writes the value as "%.1f" would (one fraction digit: the diameter's display) and returns the
// length. Not terminated.
inline std::size_t format_tenths(float value, char* out) {
    char* const p = display_detail::write_sign(value, out);
    const double scaled = display_detail::scaled_magnitude(value, 10.0);
    // Also a NaN's way out.
    if (!(scaled < display_detail::INLINE_BELOW)) {
        return display_detail::format_beyond_inline(value, 1, out);
    }
    const std::uint32_t tenths = display_detail::round_inline(scaled);
    return static_cast<std::size_t>(
        display_detail::write_inline(display_detail::INLINE_TENTHS, tenths, p) - out);
}

// Writes the value as "%.f" would (no fraction digits: the caliber number's display) and returns
// the length.
inline std::size_t format_units(float value, char* out) {
    char* const p = display_detail::write_sign(value, out);
    const double scaled = display_detail::scaled_magnitude(value, 1.0);
    if (!(scaled < display_detail::INLINE_BELOW)) {
        return display_detail::format_beyond_inline(value, 0, out);
    }
    const std::uint32_t units = display_detail::round_inline(scaled);
    return static_cast<std::size_t>(
        display_detail::write_inline(display_detail::INLINE_UNITS, units, p) - out);
}

// Writes the value with `fraction_digits` digits after the point (0 to MAX_FRACTION_DIGITS,
// none and no point for 0): the digits of its exact value, rounded to nearest with ties to
// even, as "%.*f" would. Infinities and NaNs show as the displays above show them.
std::size_t format_fixed(float value, int fraction_digits, char* out);

}  // namespace caliber
