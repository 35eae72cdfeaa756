#pragma once

#include <bit>
#include <cmath>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "number/float_bits.hpp"

namespace caliber {

// Millimetres per caliber unit (a hundredth of an inch): the single-precision number nearest to
// 0.254, exactly 4261413 / 2^24. The results depend on it being this float, not 0.254 in double.
inline constexpr float MM_PER_CALIBER = std::bit_cast<float>(std::uint32_t{0x3E820C4A});

// Each conversion is one IEEE single-precision operation: the exact result rounded once to
// nearest-even (float_bits.hpp makes sure no wider format is involved). That covers every
// case: infinities pass through with their sign, and a quotient beyond the largest float
// becomes an infinity by the same rounding. Only a NaN needs a word: which sign the hardware
// gives a NaN result is not fixed, and the display shows it, so the input's sign is kept.
// Inline, since a call would cost more than the operation.
//
// The result is a NaN exactly when the input is (the factor is finite and nonzero), so it is
// the result that is tested, as a float compared with itself: one instruction on the register
// the operation has just written and a branch never taken but for a NaN, where testing the
// input's bits took three more and a branchless copysign would take four bit operations.

inline float with_nan_sign_of(float input, float result) {
    return std::isnan(result) ? signed_nan(sign_bit(input)) : result;
}

inline float caliber_to_diameter(float caliber) {
    return with_nan_sign_of(caliber, caliber * MM_PER_CALIBER);
}

inline float diameter_to_caliber(float diameter_mm) {
    return with_nan_sign_of(diameter_mm, diameter_mm / MM_PER_CALIBER);
}

#if defined(__SSE2__)
// Each conversion of four values at once, for the filter's batches (rounded_results.hpp): in
// every lane the same single operation as above, so the same result, but for a NaN's sign,
// which is the hardware's here; the batches leave NaN results to the conversions above.
template <float (*Convert)(float)>
__m128 convert_four(__m128 values) = delete;
template <>
inline __m128 convert_four<caliber_to_diameter>(__m128 values) {
    return _mm_mul_ps(values, _mm_set1_ps(MM_PER_CALIBER));
}
template <>
inline __m128 convert_four<diameter_to_caliber>(__m128 values) {
    return _mm_div_ps(values, _mm_set1_ps(MM_PER_CALIBER));
}
#endif

}  // namespace caliber
