#pragma once

#include <bit>
#include <cmath>
#include <cstddef>
#include <cstdint>

#include "number/digit_pairs.hpp"
#include "number/float_bits.hpp"
#include "number/swar_digits.hpp"

namespace caliber {

// The most digits after the point that a display may have.
inline constexpr int MAX_FRACTION_DIGITS = 9;

// Room for the longest display: a sign, the 39 integer digits of the largest float, a point and
// MAX_FRACTION_DIGITS digits (50 bytes), rounded up so that eight-byte stores stay inside.
inline constexpr std::size_t DISPLAY_CAPACITY = 56;

namespace display_detail {

// The magnitude of a finite value times `scale` (1 or 10), rounded to an integer, to nearest
// with ties to even, for every such product below 2^51; the sign, a '-' for every set sign bit,
// is written first. False for larger values and those that are no finite number.
//  - The product is exact: a float's significand has 24 bits, times 10 needs at most 28, and a
//    double holds 53 (subnormal floats included, since a double's exponent reaches far lower).
//  - Adding 2^52 to an exact x with 0 <= x < 2^51 rounds it, once and to nearest-even, to the
//    integer grid, which is where doubles from 2^52 to 2^53 lie; the integer is then the low
//    bits of the sum. This relies on the default rounding mode, as all of the arithmetic does
//    (float_bits.hpp).
// Inline, with the usual results' digits below: it is most of the cost of a conversion in the
// filter and the dialogue.
inline bool write_sign_and_round(float value, double scale, char*& p, std::uint64_t& rounded) {
    *p = '-';
    p += std::bit_cast<std::uint32_t>(value) >> 31;
    // The magnitude by std::fabs, which clears the sign bit as a bit operation (a NaN's too).
    const double scaled = static_cast<double>(std::fabs(value)) * scale;
    constexpr double TO_INTEGERS = 0x1p52;
    if (!(scaled < TO_INTEGERS / 2)) return false;  // also a NaN's way out
    rounded = std::bit_cast<std::uint64_t>(scaled + TO_INTEGERS) -
              std::bit_cast<std::uint64_t>(TO_INTEGERS);
    return true;
}

// The digits of `rounded` after the sign at `p`, with a point before the last one for one
// fraction digit; returns the length from `out`. For the results the tables below leave.
std::size_t format_rounded_digits(std::uint64_t rounded, int fraction_digits, char* p, char* out);

// Any value with `fraction_digits` (0 to MAX_FRACTION_DIGITS) digits after the point, from its
// exact value in integer arithmetic: the values write_sign_and_round leaves (an infinity, a NaN,
// or a magnitude from 2^51 / scale up), and format_fixed's other precisions.
std::size_t format_unrounded(float value, int fraction_digits, char* out);

// The digits of 0 to 999 without leading zeros, in memory order from the lowest byte up, and
// their count in the top byte: the usual results' integer parts take one load so.
inline constexpr auto SHORT_INTEGERS = [] {
    struct {
        std::uint32_t text[1000];
    } table{};
    for (std::uint32_t n = 0; n < 1000; ++n) {
        const std::uint32_t count = 1 + (n >= 10 ? 1 : 0) + (n >= 100 ? 1 : 0);
        std::uint32_t text = count << 24;
        for (std::uint32_t i = 0, rest = n; i < count; ++i, rest /= 10) {
            text |= ('0' + rest % 10) << (8 * (count - 1 - i));
        }
        table.text[n] = text;
    }
    return table;
}();

}  // namespace display_detail

// Writes the value as "%.1f" would (one fraction digit: the diameter's display) and returns the
// length. Not terminated.
inline std::size_t format_tenths(float value, char* out) {
    char* p = out;
    std::uint64_t tenths = 0;
    if (!display_detail::write_sign_and_round(value, 10.0, p, tenths)) {
        return display_detail::format_unrounded(value, 1, out);
    }
    if (tenths >= 10'000) return display_detail::format_rounded_digits(tenths, 1, p, out);
    const auto units = static_cast<std::uint32_t>(tenths / 10);
    const std::uint32_t integer = display_detail::SHORT_INTEGERS.text[units];
    const std::uint32_t count = integer >> 24;
    const std::uint64_t text = (integer & 0xFFFFFFu) | (std::uint64_t{'.'} << (8 * count)) |
                               ((tenths % 10 + '0') << (8 * count + 8));
    swar::store(p, text);
    return static_cast<std::size_t>(p + count + 2 - out);
}

// Writes the value as "%.f" would (no fraction digits: the caliber number's display) and returns
// the length.
inline std::size_t format_units(float value, char* out) {
    char* p = out;
    std::uint64_t units = 0;
    if (!display_detail::write_sign_and_round(value, 1.0, p, units)) {
        return display_detail::format_unrounded(value, 0, out);
    }
    if (units < 1000) {
        const std::uint32_t integer = display_detail::SHORT_INTEGERS.text[units];
        swar::store(p, integer & 0xFFFFFFu);
        return static_cast<std::size_t>(p + (integer >> 24) - out);
    }
    if (units < 10'000) {  // four digits, none of them a leading zero
        swar::store(p, digit_pairs::four_digits(static_cast<std::uint32_t>(units)));
        return static_cast<std::size_t>(p + 4 - out);
    }
    return display_detail::format_rounded_digits(units, 0, p, out);
}

// Writes the value with `fraction_digits` digits after the point (0 to MAX_FRACTION_DIGITS,
// none and no point for 0): the digits of its exact value, rounded to nearest with ties to
// even, as "%.*f" would. Infinities and NaNs show as the displays above show them.
std::size_t format_fixed(float value, int fraction_digits, char* out);

}  // namespace caliber
