#include "exhaustive/display_checks.hpp"

#include <bit>
#include <cmath>
#include <cstdio>
#include <limits>
#include <string_view>

#include "number/display.hpp"

namespace caliber::exhaustive {

namespace {

constexpr int CAPACITY = 64;

struct Text {
    char bytes[CAPACITY];
    int length;
    std::string_view view() const { return {bytes, static_cast<std::size_t>(length)}; }
};

// What the program must write: printf's exact expansion, rounded to nearest-even, for a finite
// value (glibc's printf expands every binary value exactly); an explicitly signed INF or NAN for
// the rest, whatever the precision.
Text expected_display(float value, int fraction_digits) {
    Text text{};
    if (std::isfinite(value)) {
        text.length = std::snprintf(text.bytes, CAPACITY, "%.*f", fraction_digits,
                                    static_cast<double>(value));
    } else {
        text.length = std::snprintf(text.bytes, CAPACITY, "%c%s", std::signbit(value) ? '-' : '+',
                                    std::isnan(value) ? "NAN" : "INF");
    }
    return text;
}

// Whether |value| * 10^digits lies within TIE_NEIGHBOURHOOD units in the last place of the
// value (scaled alike) from a half-integer other than itself, that is, from a tie of the
// display at that precision; or is one. |value| * 5^digits is exact in double (24 + 21 bits at
// most), and so is the scaling by 2^digits; so are the fraction and its distance from one half.
bool near_tie(float value, int digits) {
    if (!std::isfinite(value) || value == 0.0f) return false;
    const float magnitude = std::fabs(value);
    const float next = std::nextafter(magnitude, std::numeric_limits<float>::infinity());
    const double unit = std::isinf(next) ? 0x1p104 : static_cast<double>(next) - magnitude;
    double power_of_five = 1;
    for (int i = 0; i < digits; ++i) power_of_five *= 5;  // exact: 5^9 < 2^21
    const double scaled = std::ldexp(static_cast<double>(magnitude) * power_of_five, digits);
    const double distance = std::fabs(scaled - std::floor(scaled) - 0.5);
    // An integer is as far from any tie as a value can be, whatever its unit.
    return distance < 0.5 &&
           distance <= TIE_NEIGHBOURHOOD * std::ldexp(unit * power_of_five, digits);
}

void compare_display(CheckTally& tally, int check, std::uint32_t pattern, const Text& expected,
                     std::size_t (*format)(float, char*), float value) {
    char written[DISPLAY_CAPACITY];
    const std::size_t length = format(value, written);
    tally.compare(check, pattern, "", expected.view(), {written, length});
}

}  // namespace

void check_displays(std::uint32_t pattern, CheckTally& tally) {
    const float value = std::bit_cast<float>(pattern);
    const bool sampled = pattern % DISPLAY_SAMPLE_STRIDE == 0;
    for (int digits = 0; digits < PRECISION_COUNT; ++digits) {
        if (digits > 1 && !sampled && !near_tie(value, digits)) continue;
        const Text expected = expected_display(value, digits);
        char written[DISPLAY_CAPACITY];
        const std::size_t length = format_fixed(value, digits, written);
        tally.compare(CheckId::precision(digits), pattern, "", expected.view(), {written, length});
        if (digits == 0) {
            compare_display(tally, CheckId::CALIBER_DISPLAY, pattern, expected, format_units,
                            value);
        } else if (digits == 1) {
            compare_display(tally, CheckId::DIAMETER_DISPLAY, pattern, expected, format_tenths,
                            value);
        }
    }
}

}  // namespace caliber::exhaustive
