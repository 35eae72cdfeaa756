#include "number/rounded_results.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include "number/conversion_table.hpp"
#include "number/display.hpp"

namespace caliber {
namespace {

using RoundResults = void (*)(const float*, std::size_t, std::uint32_t*);

// Each rounding the build has, called directly.
struct Rounding {
    const char* name;
    RoundResults to_mm;
    RoundResults to_caliber;
};
const std::vector<Rounding>& roundings() {
    static const std::vector<Rounding> all = {
        {"portable", round_results_portable<0>, round_results_portable<1>},
#if defined(__SSE2__)
        {"sse2", round_results_sse2<0>, round_results_sse2<1>},
#endif
    };
    return all;
}

// The factor apart from the program's: 4261413 / 2^24. A product or a quotient of floats in
// double, rounded to float, is the float operation's result (the exhaustive check says why).
constexpr double FACTOR = 4261413.0 / 16777216.0;

// What a result line must show: printf's rounding of the exact result; a signed INF or NAN.
std::string expected_line(float result, int fraction_digits) {
    char text[64];
    if (std::isnan(result) || std::isinf(result)) {
        std::snprintf(text, sizeof text, "%c%s", std::signbit(result) ? '-' : '+',
                      std::isnan(result) ? "NAN" : "INF");
    } else {
        std::snprintf(text, sizeof text, "%.*f", fraction_digits, static_cast<double>(result));
    }
    return text;
}

// The lines of `inputs` as the filter writes them: from the rounded integer, or by the row's
// display where the rounding declined. Counts the declined results in `declined`.
template <std::size_t Row>
std::vector<std::string> lines_of(RoundResults round, const std::vector<float>& inputs,
                                  int& declined) {
    constexpr ConversionRow ROW = CONVERSIONS[Row];
    std::vector<std::uint32_t> rounded(inputs.size());
    round(inputs.data(), inputs.size(), rounded.data());
    std::vector<std::string> lines;
    for (std::size_t i = 0; i < inputs.size(); ++i) {
        char out[DISPLAY_CAPACITY];
        std::size_t length = 0;
        if (rounded[i] == NOT_INLINE) {
            ++declined;
            length = ROW.display(ROW.convert(inputs[i]), out);
        } else {
            EXPECT_LT(rounded[i], 10'000u);
            length = write_inline_display<ROW.fraction_digits>(rounded[i], out);
        }
        lines.emplace_back(out, length);
    }
    return lines;
}

void expect_lines_agree(const std::vector<float>& inputs, int& declined) {
    for (const Rounding& rounding : roundings()) {
        SCOPED_TRACE(rounding.name);
        const auto diameters = lines_of<0>(rounding.to_mm, inputs, declined);
        const auto calibers = lines_of<1>(rounding.to_caliber, inputs, declined);
        for (std::size_t i = 0; i < inputs.size(); ++i) {
            const double x = inputs[i];
            SCOPED_TRACE(testing::Message() << "input " << std::hexfloat << x << " at " << i
                                            << " of " << inputs.size());
            // The NaN's sign is the input's.
            const float diameter =
                std::isnan(inputs[i]) ? inputs[i] : static_cast<float>(x * FACTOR);
            const float caliber =
                std::isnan(inputs[i]) ? inputs[i] : static_cast<float>(x / FACTOR);
            ASSERT_EQ(diameters[i], expected_line(diameter, 1));
            ASSERT_EQ(calibers[i], expected_line(caliber, 0));
        }
    }
}

// Results at the edges of what is rounded ahead: ties of the last digit, the last results below
// 9999.5 units and the first at it, zeros of both signs, negatives, the special values and the
// extremes; each in every lane and in the last, odd lanes of a batch.
TEST(RoundedResults, EdgesInEveryLaneAgreeWithPrintf) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    std::vector<float> edges = {0.0f,
                                -0.0f,
                                inf,
                                -inf,
                                nan,
                                -nan,
                                std::numeric_limits<float>::denorm_min(),
                                std::numeric_limits<float>::max(),
                                -1.0f,
                                -1000.0f,
                                1.0f};
    // Inputs whose results lie next to 9999.5 units (999.95 mm, 9999.5 calibers), next to
    // ties (x.x5 mm, x.5 calibers), and next to 0.05 mm and 0.5 calibers.
    for (const double result_mm : {999.95, 0.25, 0.05, 12.35, 999.85}) {
        const float input = static_cast<float>(result_mm / FACTOR);
        for (float x = std::nextafter(input, 0.0f), i = 0; i < 5; ++i) {
            edges.push_back(x);
            x = std::nextafter(x, inf);
        }
    }
    for (const double result_caliber : {9999.5, 0.5, 2.5, 9998.5}) {
        const float input = static_cast<float>(result_caliber * FACTOR);
        for (float x = std::nextafter(input, 0.0f), i = 0; i < 5; ++i) {
            edges.push_back(x);
            x = std::nextafter(x, inf);
        }
    }
    int declined = 0;
    for (std::size_t length = 1; length <= 9; ++length) {
        for (const float edge : edges) {
            for (std::size_t lane = 0; lane < length; ++lane) {
                std::vector<float> inputs(length, 250.0f);
                for (std::size_t i = 0; i < length; ++i) inputs[i] = 100.0f + static_cast<float>(i);
                inputs[lane] = edge;
                expect_lines_agree(inputs, declined);
            }
        }
    }
    EXPECT_GT(declined, 0);
}

// Random bit patterns of every kind, and the filter's ordinary inputs, whose results the
// rounding must take itself: a rounding that declined everything would still write the right
// lines.
TEST(RoundedResults, RandomInputsAgreeWithPrintfAndOrdinaryOnesAreRoundedAhead) {
    std::mt19937 random(20261214);
    std::vector<float> patterns(100'003);
    for (float& x : patterns) x = std::bit_cast<float>(static_cast<std::uint32_t>(random()));
    int declined = 0;
    expect_lines_agree(patterns, declined);

    std::uniform_int_distribution<int> thousandths(100, 30'000);
    std::vector<float> ordinary(4'099);
    for (std::size_t i = 0; i < ordinary.size(); ++i) {
        ordinary[i] = i % 2 == 0 ? static_cast<float>(1 + i % 1000)
                                 : static_cast<float>(thousandths(random) / 1000.0);
    }
    declined = 0;
    expect_lines_agree(ordinary, declined);
    EXPECT_EQ(declined, 0);
}

}  // namespace
}  // namespace caliber
