#include "display.hpp"

#include <charconv>
#include <cstring>
#include <string_view>

#include "float_bits.hpp"

namespace caliber {

namespace {

std::size_t format_fixed(float value, int fraction_digits, char* out) {
    if (is_nan(value) || is_infinite(value)) {
        // Both displays show the same four characters, always with an explicit sign.
        const std::string_view text = is_nan(value) ? (sign_bit(value) ? "-NAN" : "+NAN")
                                                    : (sign_bit(value) ? "-INF" : "+INF");
        std::memcpy(out, text.data(), text.size());
        return text.size();
    }
    // std::to_chars with a precision expands the widened value exactly and rounds ties to even,
    // writes '-' for every set sign bit (so -0.0 and -0.03 give "-0.0"), and ignores the locale.
    const auto result = std::to_chars(out, out + DISPLAY_CAPACITY, static_cast<double>(value),
                                      std::chars_format::fixed, fraction_digits);
    return static_cast<std::size_t>(result.ptr - out);
}

}  // namespace

std::size_t format_diameter(float diameter_mm, char* out) {
    return format_fixed(diameter_mm, 1, out);
}

std::size_t format_caliber(float caliber, char* out) {
    return format_fixed(caliber, 0, out);
}

}  // namespace caliber
