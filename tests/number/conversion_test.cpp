#include "number/conversion.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>

#include "number/conversion_table.hpp"
#include "number/display.hpp"
#include "number/float_bits.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace caliber {
namespace {

// In exact integer arithmetic, without trusting any decimal conversion: the factor is
// m * 2^e with a 24-bit significand m, and 0.254 = 127/500 lies within half a unit of its last
// place, m * 2^e, and so nearer to it than to either neighbour, (m - 1) * 2^e and (m + 1) * 2^e.
// (A tie is impossible: 127/500 is not a dyadic fraction.)
TEST(Conversion, FactorIsTheFloatNearestTo0254) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(MM_PER_CALIBER);
    ASSERT_EQ(bits >> 31, 0u);
    const int biased_exponent = static_cast<int>(bits >> 23);
    ASSERT_GT(biased_exponent, 0);  // normal, so the significand has its implicit leading bit
    const std::int64_t m = (bits & 0x7FFFFF) | 0x800000;
    // The value is m * 2^e; 0.254 < 1 means e < 0, so value = m / 2^-e.
    const int e = biased_exponent - 127 - 23;
    ASSERT_LT(e, 0);
    ASSERT_LE(-e, 40);  // keeps the products below within 64 bits
    // |m / 2^-e - 127 / 500| < 1 / (2 * 2^-e)  <=>  |500 m - 127 * 2^-e| * 2 < 500
    const std::int64_t scale = std::int64_t{1} << -e;
    const std::int64_t difference = 500 * m - 127 * scale;
    EXPECT_LT(2 * std::abs(difference), 500) << "the factor is " << m << " / 2^" << -e;
    // That float is the one whose results the program's are: 100 calibers give 25.400001525878906.
    EXPECT_EQ(static_cast<double>(100.0f * MM_PER_CALIBER), 25.400001525878906);
}

struct EdgeCase {
    int choice;
    const char* entry;
    double result;  // the single-precision result, widened
    bool negative;
    const char* shown;
};

// Entries typed at the value prompt, through reading, conversion and display.
TEST(Conversion, EdgeCasesReadConvertAndShow) {
    const EdgeCase cases[] = {
        {1, "45", 11.430000305175781, false, "11.4"},
        {1, "38", 9.652000427246094, false, "9.7"},
        {1, "22", 5.588000297546387, false, "5.6"},
        {1, "25", 6.350000381469727, false, "6.4"},
        {1, "50", 12.700000762939453, false, "12.7"},
        {1, "1", 0.2540000081062317, false, "0.3"},
        {1, "100", 25.400001525878906, false, "25.4"},
        {1, "0", 0.0, false, "0.0"},
        {1, "-0", 0.0, true, "-0.0"},
        {1, "-45", -11.430000305175781, true, "-11.4"},
        {2, "9", 35.43307113647461, false, "35"},
        {2, "11.43", 45.0, false, "45"},
        {2, "7.62", 29.999998092651367, false, "30"},
        {2, "12.7", 49.999996185302734, false, "50"},
        {2, "25.4", 99.99999237060547, false, "100"},
        {2, "-9", -35.43307113647461, true, "-35"},
        {2, "0.127", 0.5, false, "0"},
        {2, "0.381", 1.5, false, "2"},
        {2, "0.635", 2.5, false, "2"},
        {2, "1.143", 4.5, false, "4"},
        {1, "1e39", std::numeric_limits<double>::infinity(), false, "+INF"},
        {2, "1e39", std::numeric_limits<double>::infinity(), false, "+INF"},
        {1, "1e-50", 0.0, false, "0.0"},
        {2, "1e-50", 0.0, false, "0"},
    };
    for (const EdgeCase& c : cases) {
        SCOPED_TRACE(std::string(c.entry) + " with choice " + std::to_string(c.choice));
        const auto read = testing::read_value_from(c.entry);
        ASSERT_EQ(read.outcome, ReadOutcome::number);
        const float result =
            c.choice == 1 ? caliber_to_diameter(read.value) : diameter_to_caliber(read.value);
        // The table's figures are the shortest decimals of the doubles, so they convert back
        // to exactly the widened results.
        EXPECT_EQ(static_cast<double>(result), c.result);
        EXPECT_EQ(sign_bit(result), c.negative);
        char shown[DISPLAY_CAPACITY];
        const std::size_t length =
            c.choice == 1 ? format_tenths(result, shown) : format_units(result, shown);
        EXPECT_EQ(std::string(shown, length), c.shown);
    }
}

TEST(Conversion, NonFiniteValuesKeepTheirSign) {
    for (const bool negative : {false, true}) {
        EXPECT_EQ(std::bit_cast<std::uint32_t>(caliber_to_diameter(signed_nan(negative))),
                  std::bit_cast<std::uint32_t>(signed_nan(negative)));
        EXPECT_EQ(std::bit_cast<std::uint32_t>(diameter_to_caliber(signed_nan(negative))),
                  std::bit_cast<std::uint32_t>(signed_nan(negative)));
        EXPECT_EQ(caliber_to_diameter(signed_infinity(negative)), signed_infinity(negative));
        EXPECT_EQ(diameter_to_caliber(signed_infinity(negative)), signed_infinity(negative));
    }
}

// The smallest diameter whose quotient lies beyond the largest float: 2^128 * MM_PER_CALIBER,
// itself a float (4261413 * 2^104). Plain IEEE division rounds it and everything above to an
// infinity, and everything below to a finite caliber.
constexpr float FIRST_OVERFLOWING_DIAMETER = 4261413.0f * 0x1p104f;

TEST(Conversion, DiameterQuotientOverflowsExactlyFromTheBound) {
    const float bound = FIRST_OVERFLOWING_DIAMETER;
    const float below = std::nextafter(bound, 0.0f);
    EXPECT_EQ(diameter_to_caliber(bound), signed_infinity(false));
    EXPECT_EQ(diameter_to_caliber(-bound), signed_infinity(true));
    EXPECT_EQ(diameter_to_caliber(std::numeric_limits<float>::max()), signed_infinity(false));
    EXPECT_FALSE(is_infinite(diameter_to_caliber(below)));
    EXPECT_FALSE(is_infinite(diameter_to_caliber(-below)));
}

// Both conversions against independent arithmetic. A float times 4261413 / 2^24 is exact in
// double (24 + 23 bits), so one rounding of it to float is the correct product. The quotient is
// formed as the definition says, with a 64-bit significand (x86-64 long double) and rounded from
// there to float.
TEST(Conversion, AgreesWithWiderArithmeticOnRandomFloats) {
    std::uint32_t state = 12345;
    auto next = [&state] { return state = state * 1664525u + 1013904223u; };
    for (int i = 0; i < 500000; ++i) {
        const float x = std::bit_cast<float>(next() & 0x7F7FFFFFu);  // finite, positive
        const double exact_product = static_cast<double>(x) * (4261413.0 / 16777216.0);
        ASSERT_EQ(caliber_to_diameter(x), static_cast<float>(exact_product)) << x;
#if defined(__x86_64__) && defined(__GNUC__)
        if (x >= FIRST_OVERFLOWING_DIAMETER) continue;
        const long double quotient =
            static_cast<long double>(x) / static_cast<long double>(MM_PER_CALIBER);
        ASSERT_EQ(diameter_to_caliber(x), static_cast<float>(quotient)) << x;
#endif
    }
}

// Each row of the table holds together: its display writes the digits its format names, as
// printf does with that format, on random floats of every exponent (fixed seed); and its
// arithmetic is the function of its conversion.
TEST(ConversionTable, EachRowsDisplayIsItsFormat) {
    std::mt19937 random(20261214);
    for (const ConversionRow& row : CONVERSIONS) {
        const std::string format = row.fraction_digits == 0
                                       ? std::string("%.f")
                                       : "%." + std::to_string(row.fraction_digits) + "f";
        EXPECT_EQ(row.display_format, format);
        for (int i = 0; i < 20000; ++i) {
            const float value = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
            if (!std::isfinite(value)) continue;
            char shown[DISPLAY_CAPACITY];
            char expected[400];
            std::snprintf(expected, sizeof expected, format.c_str(), static_cast<double>(value));
            ASSERT_EQ(std::string(shown, row.display(value, shown)), expected)
                << std::hexfloat << value;
        }
    }
    EXPECT_EQ(conversion_row(Conversion::to_mm).convert(45.0f), caliber_to_diameter(45.0f));
    EXPECT_EQ(conversion_row(Conversion::to_caliber).convert(11.43f), diameter_to_caliber(11.43f));
}

}  // namespace
}  // namespace caliber
