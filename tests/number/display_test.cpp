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

// The displays take different paths: results below 1000 from a table, caliber numbers below
// 9999.5 from two digit pairs, larger ones rounded as integers up to 2^51 (10 * diameter or
// caliber) and written eight digits at a time, then the exact expansion of the value; floats on
// both sides of each border, of both signs, then a sweep over all magnitudes up to 2^24 with a
// stride, against printf.
TEST(Display, AgreesWithPrintfAcrossItsPaths) {
    for (const float border :
         {99.95f, 100.0f, 999.5f, 999.95f, 1000.0f, 9999.5f, 9999.95f, 99999.95f, 999999.95f, 1e6f,
          9999999.5f, 99999999.5f, 1e8f, 1e15f, 1e16f, 0x1p51f / 10, 0x1p51f}) {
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

// A display at any precision against printf's "%.*f" of the value widened to double, which glibc
// expands exactly with ties to even: format_fixed, and the exact expansion it and the displays
// fall back on, which must hold for every finite float at every precision on its own.
void expect_printf_agrees_at_every_precision(float x) {
    for (int digits = 0; digits <= MAX_FRACTION_DIGITS; ++digits) {
        char expected[400];
        std::snprintf(expected, sizeof expected, "%.*f", digits, static_cast<double>(x));
        char out[DISPLAY_CAPACITY];
        ASSERT_EQ(std::string(out, format_fixed(x, digits, out)), expected)
            << std::hexfloat << x << " with " << digits << " digits";
        ASSERT_EQ(std::string(out, display_detail::format_unrounded(x, digits, out)), expected)
            << std::hexfloat << x << " with " << digits << " digits, expanded exactly";
    }
}

TEST(Display, ExactExpansionCases) {
    struct Case {
        float value;
        int digits;
        const char* shown;
    };
    const Case cases[] = {
        {0.125f, 2, "0.12"},  // ties to even, down and up
        {0.375f, 2, "0.38"},
        {0.5f, 0, "0"},
        {-0.5f, 0, "-0"},
        {2.5f, 0, "2"},
        {3.5f, 0, "4"},
        {9.5f, 0, "10"},
        {0x1p-10f, 9, "0.000976562"},  // 976562.5 units of the last digit
        {0x1p-10f, 3, "0.001"},
        {-0.0f, 3, "-0.000"},
        {0x1p-149f, 9, "0.000000000"},
        // Just under and over half a unit of the ninth digit, on both sides of the shift from
        // which every value rounds to zero.
        {0x1.fffffep-32f, 9, "0.000000000"},
        {0x1p-31f, 9, "0.000000000"},
        {0x1.2p-31f, 9, "0.000000001"},
        {0x1p-30f, 9, "0.000000001"},
        {1e-9f, 9, "0.000000001"},
        {0x1p-22f, 9, "0.000000238"},
        {0x1.4f8b58p-17f, 5, "0.00001"},
        {0x1.fffffep-1f, 7, "0.9999999"},
        {0x1.fffffep-1f, 6, "1.000000"},  // the carry into the integer part
        {123456.7890625f, 6, "123456.789062"},
        {-16777215.0f, 9, "-16777215.000000000"},
        // Integers on both sides of 2^64, where the expansion takes 32-bit limbs.
        {0x1p40f, 4, "1099511627776.0000"},
        {0x1p41f, 8, "2199023255552.00000000"},
        {0x1p64f, 2, "18446744073709551616.00"},
        {0x1.fffffep127f, 9, "340282346638528859811704183484516925440.000000000"},
    };
    for (const Case& c : cases) {
        char out[DISPLAY_CAPACITY];
        EXPECT_EQ(std::string(out, format_fixed(c.value, c.digits, out)), c.shown)
            << std::hexfloat << c.value << " with " << c.digits << " digits";
        EXPECT_EQ(std::string(out, display_detail::format_unrounded(c.value, c.digits, out)),
                  c.shown)
            << std::hexfloat << c.value << " with " << c.digits << " digits";
    }
}

// Every precision against printf, both signs: floats around each power of ten from 10^-10 to
// 10^38 (where the count of digits, and so each writer's words, changes), every power of two
// with its neighbours (subnormals to FLT_MAX, across 2^64 and each 32-bit limb), the ties of
// each precision (odd multiples of 2^-(digits + 1)) and their neighbours, and random floats with
// a fixed seed.
TEST(Display, EveryPrecisionAgreesWithPrintf) {
    std::vector<float> floats;
    auto with_neighbours = [&floats](float x, std::uint32_t reach) {
        const auto bits = std::bit_cast<std::uint32_t>(x);
        for (std::uint32_t b = bits > reach ? bits - reach : 0; b <= bits + reach; ++b) {
            if (b < 0x7F800000u) floats.push_back(std::bit_cast<float>(b));
        }
    };
    for (int exponent = -10; exponent <= 38; ++exponent) {
        with_neighbours(static_cast<float>(std::pow(10.0, exponent)), 40);
    }
    for (int exponent = -149; exponent <= 127; ++exponent) {
        with_neighbours(std::ldexp(1.0f, exponent), 2);
    }
    with_neighbours(FLT_MIN, 40);
    with_neighbours(FLT_MAX, 40);
    std::mt19937 random(31);
    for (int digits = 0; digits <= MAX_FRACTION_DIGITS; ++digits) {
        for (int i = 0; i < 300; ++i) {
            // Small odd multiples first, then any below 2^24.
            const std::uint64_t odd_bits =
                i < 100 ? static_cast<std::uint64_t>(2 * i + 1) : (random() & 0xFFFFFFu) | 1u;
            const auto odd = static_cast<float>(odd_bits);
            with_neighbours(std::ldexp(odd, -(digits + 1)), 1);
        }
    }
    for (int i = 0; i < 40000; ++i) {
        std::uint32_t bits = random() & 0x7F7FFFFFu;
        // Every other one of the magnitudes where the fraction digits show something.
        if (i % 2 == 1) bits = (bits & 0x7FFFFFu) | ((97u + (bits >> 23) % 60u) << 23);
        floats.push_back(std::bit_cast<float>(bits));
    }
    for (const float f : floats) {
        ASSERT_NO_FATAL_FAILURE(expect_printf_agrees_at_every_precision(f));
        ASSERT_NO_FATAL_FAILURE(expect_printf_agrees_at_every_precision(-f));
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
