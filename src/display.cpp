#include "display.hpp"

#include <bit>
#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "float_bits.hpp"

namespace caliber {

namespace {

std::size_t format_non_finite(float value, char* out) {
    // Both displays show the same four characters, always with an explicit sign.
    const std::string_view text =
        is_nan(value) ? (sign_bit(value) ? "-NAN" : "+NAN") : (sign_bit(value) ? "-INF" : "+INF");
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

// Exact formatting of the larger results with integer arithmetic, because std::to_chars with a
// precision costs several times more than the rest of a conversion. A finite float is M * 2^E
// with M < 2^24, so its value times 10 (or 1) is S * 2^E with S = 10M < 2^28: an integer shifted
// by E. For E <= 30 the rounded result fits easily in 64 bits. Returns 0 for the values it leaves
// to std::to_chars.
std::size_t format_by_integers(float value, int fraction_digits, char* out) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const int biased_exponent = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t fraction = bits & 0x7FFFFF;
    const std::uint64_t significand = biased_exponent == 0 ? fraction : fraction | 0x800000u;
    const int exponent = (biased_exponent == 0 ? 1 : biased_exponent) - 150;
    if (exponent > 30) return 0;

    const std::uint64_t scaled = significand * (fraction_digits == 1 ? 10u : 1u);
    std::uint64_t rounded = 0;
    if (exponent >= 0) {
        rounded = scaled << exponent;
    } else if (exponent > -29) {
        // Round the shifted-out bits to nearest, ties to even. (From -29 down, the value is
        // below one half of the last place and rounds to 0.)
        const int shift = -exponent;
        const std::uint64_t dropped = scaled & ((std::uint64_t{1} << shift) - 1);
        const std::uint64_t half = std::uint64_t{1} << (shift - 1);
        rounded = scaled >> shift;
        rounded +=
            static_cast<std::uint64_t>(dropped > half || (dropped == half && (rounded & 1u) != 0));
    }

    char* p = out;
    if (sign_bit(value)) *p++ = '-';
    if (fraction_digits == 0)
        return static_cast<std::size_t>(std::to_chars(p, out + DISPLAY_CAPACITY, rounded).ptr -
                                        out);
    p = std::to_chars(p, out + DISPLAY_CAPACITY, rounded / 10).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + rounded % 10);
    return static_cast<std::size_t>(p - out);
}

}  // namespace

std::size_t display_detail::format_rounded(float value, int fraction_digits, char* out) {
    if (const std::size_t length = format_by_integers(value, fraction_digits, out)) return length;
    if (is_nan(value) || is_infinite(value)) return format_non_finite(value, out);
    // std::to_chars with a precision expands the widened value exactly and rounds ties to even,
    // writes '-' for every set sign bit, and ignores the locale.
    const auto result = std::to_chars(out, out + DISPLAY_CAPACITY, static_cast<double>(value),
                                      std::chars_format::fixed, fraction_digits);
    return static_cast<std::size_t>(result.ptr - out);
}

std::size_t format_fixed(float value, int fraction_digits, char* out) {
    if (fraction_digits == 0) return format_caliber(value, out);
    if (fraction_digits == 1) return format_diameter(value, out);
    if (is_nan(value) || is_infinite(value)) return format_non_finite(value, out);
    // Other precisions are only asked for on the command line, where std::to_chars's speed is
    // plenty.
    const auto result = std::to_chars(out, out + DISPLAY_CAPACITY, static_cast<double>(value),
                                      std::chars_format::fixed, fraction_digits);
    return static_cast<std::size_t>(result.ptr - out);
}

}  // namespace caliber
