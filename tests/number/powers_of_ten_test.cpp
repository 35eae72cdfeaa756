// The table of powers of ten against exact rational arithmetic: each entry must be the double
// nearest to its power, ties to even, since both evaluation paths count on an error of at most
// half a unit. (The reference big integer of the tests does the arithmetic.)
#include "number/powers_of_ten.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>

#include "reference/reference_big_integer.hpp"

namespace caliber {
namespace {

using reference::BigInteger;

// 10^k = numerator / denominator, both 5^j * 2^j.
struct Power {
    BigInteger numerator{1};
    BigInteger denominator{1};
};

Power exact_power(int k) {
    Power p;
    BigInteger& scaled = k >= 0 ? p.numerator : p.denominator;
    scaled.multiply_by_power_of_five(k >= 0 ? k : -k);
    scaled.shift_left(k >= 0 ? k : -k);
    return p;
}

// Compares 10^k with n * 2^g: negative, zero or positive as 10^k lies below, on or above it.
int compare_power(const Power& p, std::uint64_t n, int g) {
    // numerator / denominator against n * 2^g is numerator * 2^-g against denominator * n, with
    // denominator * n formed as high + low from the two 32-bit halves of n.
    BigInteger left = p.numerator;
    BigInteger high = p.denominator;
    high.multiply_add(static_cast<std::uint32_t>(n >> 32), 0);
    high.shift_left(32);
    BigInteger low = p.denominator;
    low.multiply_add(static_cast<std::uint32_t>(n & 0xFFFFFFFFu), 0);
    if (g >= 0) {
        high.shift_left(g);
        low.shift_left(g);
    } else {
        left.shift_left(-g);
    }
    // left against high + low, without an addition: left - high against low.
    if (compare(left, high) < 0) return -1;
    left.subtract(high);
    return compare(left, low);
}

TEST(PowersOfTen, EachIsTheNearestDoubleTiesToEven) {
    for (int k = LOWEST_POWER_OF_TEN; k <= HIGHEST_POWER_OF_TEN; ++k) {
        const double d = power_of_ten(k);
        const std::uint64_t bits = std::bit_cast<std::uint64_t>(d);
        const std::uint64_t m = (bits & ((std::uint64_t{1} << 52) - 1)) | (std::uint64_t{1} << 52);
        const int e = static_cast<int>(bits >> 52) - 1075;  // d = m * 2^e
        const Power p = exact_power(k);
        // The midpoints to the neighbours; below a power of two the lower one is nearer.
        const bool power_of_two = m == std::uint64_t{1} << 52;
        const int below =
            power_of_two ? compare_power(p, 4 * m - 1, e - 2) : compare_power(p, 2 * m - 1, e - 1);
        const int above = compare_power(p, 2 * m + 1, e - 1);
        const bool even = (m & 1u) == 0;
        EXPECT_TRUE(below > 0 || (below == 0 && even)) << "10^" << k << " lies below";
        EXPECT_TRUE(above < 0 || (above == 0 && even)) << "10^" << k << " lies above";
        if (k >= 0 && k <= 22) {
            EXPECT_EQ(compare_power(p, m, e), 0) << "10^" << k << " is exact";
        }
    }
}

}  // namespace
}  // namespace caliber
