#include "number/display.hpp"

#include <charconv>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "number/float_bits.hpp"

namespace caliber {

namespace {

std::size_t format_non_finite(float value, char* out) {
    // Both displays show the same four characters, always with an explicit sign.
    const std::string_view text =
        is_nan(value) ? (sign_bit(value) ? "-NAN" : "+NAN") : (sign_bit(value) ? "-INF" : "+INF");
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

}  // namespace

std::size_t display_detail::format_rounded_digits(std::uint64_t rounded, int fraction_digits,
                                                  char* p, char* out) {
    char* const end = out + DISPLAY_CAPACITY;
    if (fraction_digits == 0)
        return static_cast<std::size_t>(std::to_chars(p, end, rounded).ptr - out);
    p = std::to_chars(p, end, rounded / 10).ptr;
    *p++ = '.';
    *p++ = static_cast<char>('0' + rounded % 10);
    return static_cast<std::size_t>(p - out);
}

std::size_t display_detail::format_unrounded(float value, int fraction_digits, char* out) {
    if (is_nan(value) || is_infinite(value)) return format_non_finite(value, out);
    // std::to_chars with a precision expands the widened value exactly and rounds ties to even,
    // writes '-' for every set sign bit, and ignores the locale. It costs several times more
    // than the rest of a conversion, so the displays only leave it the largest values.
    const auto result = std::to_chars(out, out + DISPLAY_CAPACITY, static_cast<double>(value),
                                      std::chars_format::fixed, fraction_digits);
    return static_cast<std::size_t>(result.ptr - out);
}

std::size_t format_fixed(float value, int fraction_digits, char* out) {
    if (fraction_digits == 0) return format_units(value, out);
    if (fraction_digits == 1) return format_tenths(value, out);
    // Other precisions are only asked for on the command line, where std::to_chars's speed is
    // plenty.
    return display_detail::format_unrounded(value, fraction_digits, out);
}

}  // namespace caliber
