#pragma once

#include <cstddef>
#include <cstdint>
#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "number/conversion.hpp"
#include "number/conversion_table.hpp"
#include "number/display.hpp"

// The filter's results a batch at a time: each value converted by a row of the conversion table
// and rounded for the row's own display (display.hpp's round_for_inline_display), or NOT_INLINE
// for the few results that display does not write inline. With SSE2 four lanes are rounded at
// once, which leaves to each result only the writing of an integer's text. The portable
// rounding takes one value at a time; both give the same integers, and the tests hold them to
// each other and to the displays.
namespace caliber {

template <std::size_t Row>
std::uint32_t round_result(float value) {
    constexpr ConversionRow ROW = CONVERSIONS[Row];
    return round_for_inline_display<ROW.fraction_digits>(ROW.convert(value));
}

template <std::size_t Row>
void round_results_portable(const float* values, std::size_t count, std::uint32_t* rounded) {
    for (std::size_t i = 0; i < count; ++i) rounded[i] = round_result<Row>(values[i]);
}

#if defined(__SSE2__)
// Four lanes at a time, and the last count % 4 results one at a time. Each lane takes the steps
// of round_result, each the same operation with the same one rounding:
//  - the conversion (convert_four);
//  - the result widened to double, exactly, and for tenths times 10, exactly (a significand of
//    24 bits times 10 needs 28); no magnitude is needed, since negative lanes are declined;
//  - rounded to an integer by the sum with 2^52, whose low 32 bits are that integer
//    (display_detail::round_inline); on x86 those are the lower half of each double;
//  - NOT_INLINE, all ones, where the sign bit is set or where the scaled result is not below
//    INLINE_BELOW, which a NaN is not either (an unordered comparison).
template <std::size_t Row>
void round_results_sse2(const float* values, std::size_t count, std::uint32_t* rounded) {
    constexpr ConversionRow ROW = CONVERSIONS[Row];
    constexpr int LOW_HALVES = _MM_SHUFFLE(2, 0, 2, 0);  // of two pairs of doubles
    const __m128d scale = _mm_set1_pd(display_detail::INLINE_SCALE<ROW.fraction_digits>);
    const __m128d below = _mm_set1_pd(display_detail::INLINE_BELOW);
    const __m128d to_integers = _mm_set1_pd(display_detail::TO_INTEGERS);
    std::size_t i = 0;
    for (; count - i >= 4; i += 4) {
        const __m128 results = convert_four<ROW.convert>(_mm_loadu_ps(values + i));
        __m128d low = _mm_cvtps_pd(results);
        __m128d high = _mm_cvtps_pd(_mm_movehl_ps(results, results));
        if constexpr (ROW.fraction_digits != 0) {
            low = _mm_mul_pd(low, scale);
            high = _mm_mul_pd(high, scale);
        }
        const __m128 beyond = _mm_shuffle_ps(_mm_castpd_ps(_mm_cmpnlt_pd(low, below)),
                                             _mm_castpd_ps(_mm_cmpnlt_pd(high, below)), LOW_HALVES);
        low = _mm_add_pd(low, to_integers);
        high = _mm_add_pd(high, to_integers);
        const __m128i units =
            _mm_castps_si128(_mm_shuffle_ps(_mm_castpd_ps(low), _mm_castpd_ps(high), LOW_HALVES));
        const __m128i negative = _mm_srai_epi32(_mm_castps_si128(results), 31);
        const __m128i declined = _mm_or_si128(_mm_castps_si128(beyond), negative);
        _mm_storeu_si128(reinterpret_cast<__m128i*>(rounded + i), _mm_or_si128(units, declined));
    }
    round_results_portable<Row>(values + i, count - i, rounded + i);
}
#endif

// The fastest of them that the build has.
template <std::size_t Row>
void round_results(const float* values, std::size_t count, std::uint32_t* rounded) {
#if defined(__SSE2__)
    round_results_sse2<Row>(values, count, rounded);
#else
    round_results_portable<Row>(values, count, rounded);
#endif
}

}  // namespace caliber
