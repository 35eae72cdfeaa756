// Holds the two paths of the evaluation against the long division kept as a reference, on the
// same short entries: the fast path wherever it takes the entry, the exact path always, and the
// evaluation that chooses between them. Where they differ
// most easily: next to the midpoints between neighbouring floats, where the fast path must get
// the triple rounding right or decline, and the exact one must compare with the right threshold.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <random>
#include <string>
#include <string_view>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "number/decimal_exact_path.hpp"
#include "number/decimal_fast_path.hpp"
#include "number/decimal_to_float.hpp"
#include "reference/long_division_evaluation.hpp"
#include "stream/stream_reading.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace caliber {
namespace {

struct Comparison {
    long compared = 0;
    long fast_path_taken = 0;
    long mismatches = 0;

    // One entry, significand * 10^exponent10, read from text as the program reads it.
    void check(std::uint64_t significand, int exponent10) {
        ++compared;
        const std::string text = std::to_string(significand) + "e" + std::to_string(exponent10);
        const std::uint32_t reference =
            std::bit_cast<std::uint32_t>(reference::long_division_entry_to_float(text));
        testing::StringSource source(text);
        InputStream in(source);
        DecimalEntry entry;
        ASSERT_EQ(read_decimal_entry(in, entry), ReadOutcome::number) << text;
        std::uint32_t results[3] = {
            std::bit_cast<std::uint32_t>(exact_decimal_to_float(entry)),
            std::bit_cast<std::uint32_t>(decimal_to_float(entry)),
            reference,
        };
        float fast = 0.0f;
        if (fast_decimal_to_float(significand, exponent10, false, fast)) {
            ++fast_path_taken;
            results[2] = std::bit_cast<std::uint32_t>(fast);
            // The negative entry takes the other row of powers, and must give the negated float.
            float negative = 0.0f;
            EXPECT_TRUE(fast_decimal_to_float(significand, exponent10, true, negative)) << text;
            if (std::bit_cast<std::uint32_t>(negative) != (reference | 0x80000000u) &&
                ++mismatches <= 10) {
                ADD_FAILURE() << "-" << text << ": " << std::hex
                              << std::bit_cast<std::uint32_t>(negative);
            }
        }
        for (const std::uint32_t result : results) {
            if (result != reference && ++mismatches <= 10) {
                ADD_FAILURE() << text << ": " << std::hex << result << " against long division "
                              << reference;
            }
        }
    }
};

// Decimal neighbours of float midpoints over the fast path's range: the midpoint written with 15
// to 17 significant digits, then moved by up to three units in the last digit.
TEST(EvaluationPaths, FastAndExactAgreeNextToFloatMidpoints) {
    Comparison comparison;
    std::mt19937_64 random(20261214);
    for (int i = 0; i < 300000; ++i) {
        // Float exponents from -60 to 100: values from about 10^-18 to 10^30.
        const auto biased = static_cast<std::uint32_t>(67 + random() % 161);
        const float f =
            std::bit_cast<float>((biased << 23) | static_cast<std::uint32_t>(random() & 0x7FFFFF));
        const double midpoint =
            (static_cast<double>(f) + static_cast<double>(std::nextafter(f, INFINITY))) / 2;
        const int digits = 15 + static_cast<int>(random() % 3);
        char text[64];
        std::snprintf(text, sizeof text, "%.*e", digits - 1, midpoint);
        std::string mantissa(text, std::string_view(text).find('e'));
        mantissa.erase(1, 1);  // the point
        const int exponent10 = std::atoi(std::strchr(text, 'e') + 1) - (digits - 1);
        const auto nudge = static_cast<std::int64_t>(random() % 7) - 3;
        comparison.check(std::stoull(mantissa) + static_cast<std::uint64_t>(nudge), exponent10);
    }
    std::printf("[ paths    ] %ld entries near float midpoints, fast path took %ld\n",
                comparison.compared, comparison.fast_path_taken);
    EXPECT_EQ(comparison.mismatches, 0);
    EXPECT_GT(comparison.fast_path_taken, comparison.compared / 4)
        << "the fast path was hardly met";
}

#if defined(__SSE2__)
// The premises of the evaluation of two entries at once: the factors for 10^-1 to 10^-8 are off
// by less than 2^-53.4 of 10^-q, and those for 10^-1 to 10^-4 by at most 2^-54. A factor's
// relative error, P * 10^q - 1, is computed exactly by one fused multiply-add: its exact value
// is an integer over the power of two of P's last place, with fewer than 53 significant bits.
TEST(EvaluationPaths, PairFactorsAreNearEnough) {
    double exact_power = 1.0;
    for (int q = 1; q <= 8; ++q) {
        exact_power *= 10.0;
        const double factor = SIGNED_POWERS_OF_TEN.power[0][SIGNED_POWERS_ZERO - q];
        const double error = std::fabs(std::fma(factor, exact_power, -1.0));
        EXPECT_LT(error, std::exp2(-53.4)) << "10^-" << q;
        if (q <= 4) {
            EXPECT_LE(error, std::exp2(-54.0)) << "10^-" << q;
        }
    }
}

// Two entries at once, as the filter reads its tokens: significands below 2^31 over 10^0 to
// 10^7 next to float midpoints (the decimal nearest each, moved by up to three units in its last
// digit), and midpoints themselves, paired at random, integers among them, and half of them with
// a 0 appended as the reader appends one; each result must be the reference's, in either half.
TEST(EvaluationPaths, PairAgreesNextToFloatMidpoints) {
    std::mt19937_64 random(20261217);
    const auto entry_near_midpoint = [&random](std::uint64_t& significand, int& decimals) {
        for (;;) {
            decimals = static_cast<int>(random() % 8);
            const double scale = std::pow(10.0, decimals);
            const auto biased = static_cast<std::uint32_t>(100 + random() % 60);
            const float f = std::bit_cast<float>((biased << 23) |
                                                 static_cast<std::uint32_t>(random() & 0x7FFFFF));
            const double midpoint =
                (static_cast<double>(f) + static_cast<double>(std::nextafter(f, INFINITY))) / 2;
            const double scaled = midpoint * scale;
            if (!(scaled < 2147483000.0)) continue;
            const auto nudged = std::llround(scaled) + static_cast<long long>(random() % 7) - 3;
            if (nudged < 0) continue;
            significand = static_cast<std::uint64_t>(nudged);
            return;
        }
    };
    // A midpoint itself, of 1 or 2 decimals, where the product must land on the tie itself.
    // Floats from 2^(24 - q) up have such midpoints, and those below 2^31 / 10^q fit (none with 3
    // decimals does).
    const auto exact_midpoint = [&random](std::uint64_t& significand, int& decimals) {
        decimals = 1 + static_cast<int>(random() % 2);
        const int lowest = 24 - decimals;
        const int highest = decimals == 1 ? 26 : 23;
        const int exponent =
            lowest + static_cast<int>(random() % static_cast<unsigned>(highest - lowest + 1));
        const std::uint64_t odd = (std::uint64_t{1} << 24) | (random() & 0xFFFFFF) | 1;
        // The midpoint is odd * 2^(exponent - 24): 24 - exponent binary places (at most q), or
        // none, an even integer.
        std::uint64_t scaled = odd;
        for (int i = 0; i < decimals; ++i) scaled *= 10;
        significand = exponent <= 24 ? scaled >> (24 - exponent) : scaled << (exponent - 24);
    };
    const auto reference = [](std::uint64_t significand, int decimals) {
        return std::bit_cast<std::uint32_t>(reference::long_division_entry_to_float(
            std::to_string(significand) + "e-" + std::to_string(decimals)));
    };
    long mismatches = 0;
    for (int i = 0; i < 150000; ++i) {
        std::uint64_t significands[2];
        int decimals[2];
        for (int half = 0; half < 2; ++half) {
            if (random() % 4 == 0) {
                exact_midpoint(significands[half], decimals[half]);
            } else {
                entry_near_midpoint(significands[half], decimals[half]);
            }
            if (decimals[half] > 0 && significands[half] < 214748364 && random() % 2 == 0) {
                significands[half] *= 10;
                ++decimals[half];
            }
        }
        const __m128i packed = _mm_set_epi32(0, 0, static_cast<int>(significands[1]),
                                             static_cast<int>(significands[0]));
        float results[2] = {};
        short_decimal_pair_to_floats(packed, -decimals[0], -decimals[1], results);
        for (int half = 0; half < 2; ++half) {
            const std::uint32_t expected = reference(significands[half], decimals[half]);
            if (std::bit_cast<std::uint32_t>(results[half]) != expected && ++mismatches <= 10) {
                ADD_FAILURE() << significands[half] << "e-" << decimals[half] << " in half " << half
                              << ": " << std::hex << std::bit_cast<std::uint32_t>(results[half])
                              << " against long division " << expected;
            }
        }
    }
    EXPECT_EQ(mismatches, 0);
}
#endif

// Random significands up to 2^53 and beyond, with every exponent the fast path takes.
TEST(EvaluationPaths, FastAndExactAgreeOnRandomShortEntries) {
    Comparison comparison;
    std::mt19937_64 random(77);
    for (int i = 0; i < 300000; ++i) {
        const int bits = 1 + static_cast<int>(random() % 56);
        const std::uint64_t significand = random() >> (64 - bits);
        const int exponent10 = static_cast<int>(random() % 51) - 25;
        comparison.check(significand, exponent10);
    }
    EXPECT_EQ(comparison.mismatches, 0);
    EXPECT_GT(comparison.fast_path_taken, comparison.compared / 2)
        << "the fast path was hardly met";
}

}  // namespace
}  // namespace caliber
