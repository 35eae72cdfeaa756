#include "exhaustive/conversion_checks.hpp"

#include <bit>
#include <cmath>

#include "number/conversion.hpp"

namespace caliber::exhaustive {

namespace {

// The factor, written here apart from the program's constant: 4261413 / 2^24, the float
// nearest to 0.254.
constexpr double FACTOR = 4261413.0 / 16777216.0;

// The product in double is exact: 24 significant bits times 23 need at most 47, and the
// exponents of floats and of the factor stay far inside double's range. So its one rounding,
// to float, is the correctly rounded single-precision product, subnormal results included.
float expected_product(float caliber) {
    return static_cast<float>(caliber * FACTOR);
}

// The quotient is rounded twice, to double and then to float, and that gives the correctly
// rounded float quotient. Rounding to float can only go another way than for the exact
// quotient q if the double nearest to q lay on the other side of a rounding boundary of floats,
// or on one. Those boundaries are the midpoints between neighbouring floats (subnormal ones and
// the overflow threshold 2^128 - 2^103 included): m = c * 2^k, c an integer below 2^25. With
// both operands floats, q = A * 2^j / B for integers A and B below 2^24. If q != m, then
// q - m = (A * 2^j - c * B * 2^k) / B, whose numerator is a nonzero multiple of 2^min(j, k), so
// |q - m| >= min(2^j, 2^k) / B = min(q / A, m / (c * B)) > min(q * 2^-24, m * 2^-49). Rounding to
// double moves q by at most q * 2^-53, less than that wherever m is near q at all, so the double
// stays strictly on q's side of m. If q == m, the double is m itself, and both roundings meet
// the same tie. Infinities and zeros pass through both unchanged.
float expected_quotient(float diameter) {
    return static_cast<float>(diameter / FACTOR);
}

// Which sign a NaN result gets is the hardware's; the program keeps the input's.
float with_nan_sign(float expected, float input) {
    return std::isnan(input) ? std::copysign(expected, input) : expected;
}

}  // namespace

void check_conversions(std::uint32_t pattern, CheckTally& tally) {
    const float x = std::bit_cast<float>(pattern);
    tally.compare(CheckId::PRODUCT, pattern, "", with_nan_sign(expected_product(x), x),
                  caliber_to_diameter(x));
    tally.compare(CheckId::QUOTIENT, pattern, "", with_nan_sign(expected_quotient(x), x),
                  diameter_to_caliber(x));
}

}  // namespace caliber::exhaustive
