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
inline constexpr double TO_INTEGERS = 0x1p52;
inline std::uint64_t round_to_integer(double x) {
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

// The inline displays' texts, by tens: for each q below INLINE_LIMIT / 10, eight bytes with
// what a number n = 10q + r shows before its last digit (for units the digits of q, none for 0;
// for tenths the digits of q, at least a 0, and the point), then ('0' - 10q) mod 256 in the
// last digit's place, and in the last byte the count with that digit. One store of the entry
// and one byte addition of n ('0' - 10q + n = '0' + r, mod 256) write the text of n, with no
// remainder taken and on any byte order. The count's byte lands after the digits, in room that
// the line's end or nothing takes. 8 KiB a table: entries for every n would take 80 KiB, and
// the file's pages around those a run touches come into its memory too. Made in display.cpp.
struct TextsByTens {
    static constexpr std::size_t ENTRY_SIZE = 8;
    static constexpr std::size_t COUNT_BYTE = ENTRY_SIZE - 1;
    char entry[INLINE_LIMIT / 10][ENTRY_SIZE];
};
extern const TextsByTens UNITS_BY_TENS;   // "" to "999", then the last digit
extern const TextsByTens TENTHS_BY_TENS;  // "0." to "999.", then the tenth

// n / 10 for n < INLINE_LIMIT, by one multiplication and a shift: 52429 / 2^19 is 1/10 plus
// 4 / (10 * 2^19), which adds less than a tenth below 2^17, and n * 52429 stays in 32 bits
// below 81920 (checked in display.cpp). The compiler, not knowing the bound, would need more.
constexpr std::uint32_t tens_of(std::uint32_t n) {
    return (n * 52429u) >> 19;
}

// Writes the text of `n` < INLINE_LIMIT from `texts` at `p` and returns the end.
inline char* write_by_tens(const TextsByTens& texts, std::uint32_t n, char* p) {
    const char* const entry = texts.entry[tens_of(n)];
    std::memcpy(p, entry, TextsByTens::ENTRY_SIZE);
    char* const end = p + static_cast<unsigned char>(entry[TextsByTens::COUNT_BYTE]);
    end[-1] = static_cast<char>(static_cast<unsigned char>(end[-1]) + (n & 0xFFu));
    return end;
}

// round_to_integer for the inline displays, whose integers lie below INLINE_LIMIT: the sum's low
// 32 bits alone, where 2^52's own bits are zeros, so no subtraction is needed.
inline std::uint32_t round_inline(double x) {
    return static_cast<std::uint32_t>(std::bit_cast<std::uint64_t>(x + TO_INTEGERS));
}

}  // namespace display_detail

// The inline displays, with FractionDigits 0 or 1: a magnitude below INLINE_BELOW units of the
// last digit is rounded to an integer of those units, then written from it. NOT_INLINE stands
// for what they do not take so: a NaN, or INLINE_BELOW units or more (and, for results rounded
// ahead a batch at a time, rounded_results.hpp, a set sign bit).
inline constexpr std::uint32_t NOT_INLINE = 0xFFFF'FFFFu;
namespace display_detail {

template <int FractionDigits>
inline constexpr double INLINE_SCALE = FractionDigits == 0 ? 1.0 : 10.0;
template <int FractionDigits>
inline constexpr const TextsByTens& INLINE_TEXTS =
    FractionDigits == 0 ? UNITS_BY_TENS : TENTHS_BY_TENS;

// The one rounding of the inline displays: |value| in units of the last digit, rounded and handed
// to `rounded`, or where the inline displays do not take it, `beyond()`. In this form each
// caller's branch is the comparison itself, with no mark to test after it.
template <int FractionDigits, class Rounded, class Beyond>
auto round_magnitude_inline(float value, Rounded rounded, Beyond beyond) {
    static_assert(FractionDigits == 0 || FractionDigits == 1);
    const double scaled = scaled_magnitude(value, INLINE_SCALE<FractionDigits>);
    // Also a NaN's way out.
    if (!(scaled < INLINE_BELOW)) return beyond();
    return rounded(round_inline(scaled));
}

}  // namespace display_detail

// What the inline display writes for a magnitude that rounds to `units`, other than NOT_INLINE;
// returns the length.
template <int FractionDigits>
std::size_t write_inline_display(std::uint32_t units, char* out) {
    return static_cast<std::size_t>(
        display_detail::write_by_tens(display_detail::INLINE_TEXTS<FractionDigits>, units, out) -
        out);
}

// The value as "%.*f" would write it with FractionDigits 0 or 1: inline, or beyond. Always
// inlined, as the two displays were before they shared it: it is most of a conversion's cost in
// the dialogue and the filter, and GCC otherwise keeps it out of line behind them.
template <int FractionDigits>
[[gnu::always_inline]] inline std::size_t format_inline(float value, char* out) {
    char* const p = display_detail::write_sign(value, out);
    return display_detail::round_magnitude_inline<FractionDigits>(
        value,
        [&](std::uint32_t units) {
            return static_cast<std::size_t>(
                display_detail::write_by_tens(display_detail::INLINE_TEXTS<FractionDigits>, units,
                                              p) -
                out);
        },
        [&] { return display_detail::format_beyond_inline(value, FractionDigits, out); });
}

// Writes the value as "%.1f" would (one fraction digit: the diameter's display) and returns the
// length. Not terminated.
inline std::size_t format_tenths(float value, char* out) {
    return format_inline<1>(value, out);
}

// Writes the value as "%.f" would (no fraction digits: the caliber number's display) and returns
// the length.
inline std::size_t format_units(float value, char* out) {
    return format_inline<0>(value, out);
}

// The rounding of format_units (0) or format_tenths (1) for a result rounded ahead, or
// NOT_INLINE, also for any result with its sign bit set.
template <int FractionDigits>
std::uint32_t round_for_inline_display(float result) {
    const bool negative = (std::bit_cast<std::uint32_t>(result) >> 31) != 0;
    if (negative) return NOT_INLINE;
    return display_detail::round_magnitude_inline<FractionDigits>(
        result, [](std::uint32_t units) { return units; }, [] { return NOT_INLINE; });
}

// Writes the value with `fraction_digits` digits after the point (0 to MAX_FRACTION_DIGITS,
// none and no point for 0): the digits of its exact value, rounded to nearest with ties to
// even, as "%.*f" would. Infinities and NaNs show as the displays above show them.
std::size_t format_fixed(float value, int fraction_digits, char* out);

}  // namespace caliber
