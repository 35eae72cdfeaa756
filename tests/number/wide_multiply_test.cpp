#include "number/wide_multiply.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <random>

namespace caliber {
namespace {

// The portable product is what processors without a 128-bit type use; hold it against the
// native one where there is one, and against products known by hand everywhere.
TEST(WideMultiply, PortableProductIsExact) {
    constexpr std::uint64_t MAX = UINT64_MAX;
    struct Case {
        std::uint64_t a, b, high, low;
    };
    const Case cases[] = {
        {0, MAX, 0, 0},
        {1, MAX, 0, MAX},
        {MAX, MAX, MAX - 1, 1},
        {std::uint64_t{1} << 32, std::uint64_t{1} << 32, 1, 0},
        {0xFFFFFFFFu, 0xFFFFFFFFu, 0, 0xFFFFFFFE00000001u},
        {7450580596923828125u, 10000000000000000000u, 0x380D4BD8A8678C1Bu, 0xB542C80DEB480000u},
    };
    for (const Case& c : cases) {
        const WideProduct p = multiply_wide_portable(c.a, c.b);
        EXPECT_EQ(p.high, c.high) << c.a << " * " << c.b;
        EXPECT_EQ(p.low, c.low) << c.a << " * " << c.b;
    }
    std::mt19937_64 random(99);
    for (int i = 0; i < 100000; ++i) {
        const std::uint64_t a = random() >> (random() % 64);
        const std::uint64_t b = random() >> (random() % 64);
        const WideProduct portable = multiply_wide_portable(a, b);
        const WideProduct native = multiply_wide(a, b);
        ASSERT_EQ(portable.high, native.high) << a << " * " << b;
        ASSERT_EQ(portable.low, native.low) << a << " * " << b;
        // Independent of both: the low half is the product wrapped modulo 2^64.
        ASSERT_EQ(portable.low, a * b);
    }
}

}  // namespace
}  // namespace caliber
