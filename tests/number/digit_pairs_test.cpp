#include "number/digit_pairs.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace caliber {
namespace {

// Room for the 20 digits of the largest number and the seven bytes a word's store may write
// past them.
std::string written(std::uint64_t n) {
    char out[32];
    return std::string(out, digit_pairs::write(n, out));
}

// Against std::to_string: each power of ten and its neighbours (every count of digits from 1 to
// 20, so each number of words and each count of leading zeros in the first), zeros inside the
// later words, the largest 64-bit number, and random numbers of every length (fixed seed).
TEST(DigitPairs, WriteAgreesWithToString) {
    std::vector<std::uint64_t> numbers = {0, 7, 10'000'000'000'000'000'001u,
                                          100'000'000'000'000'000u + 5,
                                          std::numeric_limits<std::uint64_t>::max()};
    for (std::uint64_t power = 1; power <= 10'000'000'000'000'000'000u / 10; power *= 10) {
        for (const std::uint64_t n : {power - 1, power, power + 1, 10 * power - 1, 10 * power}) {
            numbers.push_back(n);
        }
    }
    std::mt19937_64 random(8);
    for (int i = 0; i < 20000; ++i) numbers.push_back(random() >> (random() % 64));
    for (const std::uint64_t n : numbers) EXPECT_EQ(written(n), std::to_string(n));
}

TEST(DigitPairs, EightDigitsKeepTheirLeadingZeros) {
    char out[8];
    digit_pairs::write_eight(4'050'607, out);
    EXPECT_EQ(std::string(out, 8), "04050607");
    digit_pairs::write_eight(0, out);
    EXPECT_EQ(std::string(out, 8), "00000000");
    digit_pairs::write_eight(99'999'999, out);
    EXPECT_EQ(std::string(out, 8), "99999999");
}

}  // namespace
}  // namespace caliber
