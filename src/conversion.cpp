#include "conversion.hpp"

#include <cfloat>
#include <cmath>

#include "float_bits.hpp"

// The product and quotient are meant as single IEEE binary32 operations: one rounding of the
// exact result to nearest-even. Evaluating them in a wider format (x87) would round twice.
static_assert(FLT_EVAL_METHOD == 0, "float arithmetic must be evaluated in single precision");

namespace caliber {

namespace {

// Every finite diameter of at least this magnitude gives a quotient beyond the largest float:
// 2^128 * MM_PER_CALIBER, itself a float (4261413 * 2^104). Below it every quotient is finite.
constexpr float DIAMETER_OVERFLOW_BOUND = 4261413.0f * 0x1p104f;

}  // namespace

float caliber_to_diameter(float caliber) {
    // Finite values, the usual case, first (a NaN fails every comparison). A single rounding to
    // nearest-even; the factor is below 1, so no finite input overflows.
    if (std::fabs(caliber) <= FLT_MAX) return caliber * MM_PER_CALIBER;
    if (is_nan(caliber)) return signed_nan(sign_bit(caliber));
    return caliber;  // an infinity
}

float diameter_to_caliber(float diameter_mm) {
    if (std::fabs(diameter_mm) < DIAMETER_OVERFLOW_BOUND) return diameter_mm / MM_PER_CALIBER;
    if (is_nan(diameter_mm)) return signed_nan(sign_bit(diameter_mm));
    if (is_infinite(diameter_mm)) return diameter_mm;
    return signed_infinity(sign_bit(diameter_mm));
}

}  // namespace caliber
