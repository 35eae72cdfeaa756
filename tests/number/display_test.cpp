#include "number/display.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <clocale>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <locale>
#include <random>
#include <string>
#include <string_view>
#include <vector>

#include "number/float_bits.hpp"
#include "reference/exact_decimal.hpp"

namespace caliber {
namespace {

std::string diameter(float x) {
    char out[DISPLAY_CAPACITY];
    return std::string(out, format_tenths(x, out));
}

std::string caliber_number(float x) {
    char out[DISPLAY_CAPACITY];
    return std::string(out, format_units(x, out));
}

// Both displays of x against printf's "%.1f" and "%.f".
void expect_printf_agrees(float x) {
    char expected[400];
    std::snprintf(expected, sizeof expected, "%.1f", static_cast<double>(x));
    ASSERT_EQ(diameter(x), expected);
    std::snprintf(expected, sizeof expected, "%.f", static_cast<double>(x));
    ASSERT_EQ(caliber_number(x), expected);
}

TEST(Display, RoundsTheExactValueTiesToEven) {
    struct Case {
        float value;
        const char* as_diameter;
        const char* as_caliber;
    };
    const Case cases[] = {
        {0.25f, "0.2", "0"},
        {0.75f, "0.8", "1"},
        {0.5f, "0.5", "0"},
        {1.5f, "1.5", "2"},
        {2.5f, "2.5", "2"},
        {3.5f, "3.5", "4"},
        {9.96f, "10.0", "10"},
        {99.5f, "99.5", "100"},
        {-0.0f, "-0.0", "-0"},
        {-0.3f, "-0.3", "-0"},
        {-0.03f, "-0.0", "-0"},
        {0.0f, "0.0", "0"},
        {-2.5f, "-2.5", "-2"},
        {-1.5f, "-1.5", "-2"},
        {0.05f, "0.1", "0"},
        // 0.35f is 0.3499999940395355: the exact value decides, not the shortest decimal.
        {0.35f, "0.3", "0"},
        {0.45f, "0.4", "0"},
        {1e-45f, "0.0", "0"},
        {16777216.0f, "16777216.0", "16777216"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(diameter(c.value), c.as_diameter) << c.value;
        EXPECT_EQ(caliber_number(c.value), c.as_caliber) << c.value;
    }
}

TEST(Display, LargeValuesShowTheirExactExpansion) {
    const float max = std::numeric_limits<float>::max();
    EXPECT_EQ(caliber_number(max), "340282346638528859811704183484516925440");
    EXPECT_EQ(diameter(-max), "-340282346638528859811704183484516925440.0");
    EXPECT_EQ(caliber_number(1e18f), "999999984306749440");
    EXPECT_EQ(caliber_number(0x1p63f), "9223372036854775808");
}

TEST(Display, NonFiniteValuesShowFourCharacters) {
    for (const auto& show : {diameter, caliber_number}) {
        EXPECT_EQ(show(signed_infinity(false)), "+INF");
        EXPECT_EQ(show(signed_infinity(true)), "-INF");
        EXPECT_EQ(show(signed_nan(false)), "+NAN");
        EXPECT_EQ(show(signed_nan(true)), "-NAN");
        // A NaN with another payload is still a NaN of its sign.
        EXPECT_EQ(show(std::bit_cast<float>(0xFF800001u)), "-NAN");
    }
}

// A locale whose decimal separator is a comma, set for the C library and for C++ streams alike.
// CI generates it (localedef -i de_DE -f UTF-8 de_DE.UTF-8); where it is missing the test
// reports itself as skipped, and CI fails on any skipped test.
TEST(Display, IgnoresTheLocale) {
    constexpr const char* COMMA_LOCALE = "de_DE.UTF-8";
    if (std::setlocale(LC_ALL, COMMA_LOCALE) == nullptr) {
        GTEST_SKIP() << COMMA_LOCALE << " is not installed: generate it with localedef";
    }
    std::locale::global(std::locale(COMMA_LOCALE));
    ASSERT_STREQ(std::localeconv()->decimal_point, ",") << "the check below would prove nothing";
    char printed[32];
    std::snprintf(printed, sizeof printed, "%.1f", 1234567.5);
    ASSERT_STREQ(printed, "1234567,5") << "the locale is not in effect";

    EXPECT_EQ(diameter(1234567.5f), "1234567.5");
    EXPECT_EQ(diameter(0.25f), "0.2");
    EXPECT_EQ(diameter(-std::numeric_limits<float>::max()),
              "-340282346638528859811704183484516925440.0");
    EXPECT_EQ(caliber_number(1234567.0f), "1234567");
    EXPECT_EQ(caliber_number(1e20f), "100000002004087734272");

    std::locale::global(std::locale::classic());
    std::setlocale(LC_ALL, "C");
}

// Against printf, which glibc formats exactly with ties to even: random bit patterns over the
// whole range, then random floats of the common magnitudes (exponents -40 to 40), where ties
// and near-ties of the last shown place are frequent.
TEST(Display, AgreesWithPrintfOnRandomFloats) {
    std::uint32_t state = 2024;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < 400000; ++i) {
        std::uint32_t bits = next() & 0xFF7FFFFFu;
        if (i % 2 == 1) bits = (bits & 0x807FFFFFu) | ((87u + (bits >> 23) % 80u) << 23);
        ASSERT_NO_FATAL_FAILURE(expect_printf_agrees(std::bit_cast<float>(bits)));
    }
}

// The displays take different paths: results below 1000 from a table, larger ones rounded as
// integers up to 2^51 (10 * diameter or caliber), then std::to_chars of the value; floats on
// both sides of each border, of both signs, then a sweep over all magnitudes up to 2^24 with a
// stride, against printf.
TEST(Display, AgreesWithPrintfAcrossItsPaths) {
    for (const float border : {99.95f, 100.0f, 999.5f, 999.95f, 1000.0f, 999999.95f, 1e6f,
                               99999999.5f, 1e8f, 0x1p51f / 10, 0x1p51f}) {
        const auto bits = std::bit_cast<std::uint32_t>(border);
        for (std::uint32_t b = bits - 300; b <= bits + 300; ++b) {
            ASSERT_NO_FATAL_FAILURE(expect_printf_agrees(std::bit_cast<float>(b)));
            ASSERT_NO_FATAL_FAILURE(expect_printf_agrees(-std::bit_cast<float>(b)));
        }
    }
    for (std::uint32_t b = 0; b < std::bit_cast<std::uint32_t>(0x1p24f); b += 611) {
        ASSERT_NO_FATAL_FAILURE(expect_printf_agrees(std::bit_cast<float>(b)));
    }
}

TEST(Display, OtherPrecisionsRoundTheExactValueTiesToEven) {
    std::mt19937 random(7);
    std::vector<float> floats = {0.25f,   0.125f,         2.5f,   0.0625f,   9.9996f,
                                 0.0005f, 0.00049999997f, 1e-10f, 0x1p-149f, FLT_MAX,
                                 0.1f,    11.43f,         1e9f,   0.9999999f};
    for (int i = 0; i < 20000; ++i) {
        // Mostly where digits are shown, and every exponent now and then.
        const auto exponent =
            static_cast<std::uint32_t>(i % 4 == 0 ? random() % 255 : 97 + random() % 60);
        floats.push_back(std::bit_cast<float>((exponent << 23) |
                                              static_cast<std::uint32_t>(random() & 0x7FFFFF)));
    }
    for (int digits = 0; digits <= 9; ++digits) {
        // Every tie a display of this precision can meet: k/2 units, for small k.
        for (int k = 1; k < 64; k += 2)
            floats.push_back(static_cast<float>(k * 0.5 * std::pow(10.0, -digits)));
    }
    for (const int digits : {0, 1, 3, 9}) {
        int mismatches = 0;
        for (const float f : floats) {
            for (const float value : {f, -f}) {
                char out[DISPLAY_CAPACITY];
                const std::string got(out, format_fixed(value, digits, out));
                const std::string expected = reference::rounded_exactly(value, digits);
                if (got != expected && ++mismatches <= 10) {
                    ADD_FAILURE() << std::hexfloat << value << " with " << digits
                                  << " digits: " << got << ", exactly " << expected;
                }
                // The conversions' own displays are the same digits: the filter takes either.
                if (digits <= 1) {
                    const std::size_t size =
                        digits == 0 ? format_units(value, out) : format_tenths(value, out);
                    EXPECT_EQ(std::string_view(out, size), got) << std::hexfloat << value;
                }
            }
        }
    }
}

}  // namespace
}  // namespace caliber
