#pragma once

#include <bit>

#include "number/swar_digits.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The end of a run of digits in memory, for entries of thousands of digits, whose reading is
// mostly this scan. Every x86-64 processor has SSE2, which tests sixteen bytes in three
// instructions; elsewhere the scan is swar::end_of_digits, eight bytes to a word. Both give the
// same end for every run, and the tests hold them against each other on x86-64.
namespace caliber {

#if defined(__SSE2__)
namespace sse2 {

// The end of the run of digits that starts at `p` and ends at or before `end`; nothing past
// `end` is read. A digit XOR '0' is 0 to 9, and adding 0x76 with unsigned saturation sets the top
// bit of exactly the bytes that were no digit, without a carry between bytes.
inline const char* end_of_digits(const char* p, const char* end) {
    const __m128i zeros = _mm_set1_epi8('0');
    const __m128i bias = _mm_set1_epi8(0x76);
    auto non_digits = [&](const char* q) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(q));
        return _mm_adds_epu8(_mm_xor_si128(bytes, zeros), bias);
    };
    // Long runs go by 64 bytes with one test of the flags gathered from four loads.
    while (end - p >= 64) {
        const __m128i flags = _mm_or_si128(_mm_or_si128(non_digits(p), non_digits(p + 16)),
                                           _mm_or_si128(non_digits(p + 32), non_digits(p + 48)));
        if (_mm_movemask_epi8(flags) != 0) break;
        p += 64;
    }
    while (end - p >= 16) {
        const auto mask = static_cast<unsigned>(_mm_movemask_epi8(non_digits(p)));
        if (mask != 0) return p + std::countr_zero(mask);
        p += 16;
    }
    return swar::end_of_digits(p, end);
}

}  // namespace sse2
#endif

inline const char* end_of_digit_run(const char* p, const char* end) {
#if defined(__SSE2__)
    return sse2::end_of_digits(p, end);
#else
    return swar::end_of_digits(p, end);
#endif
}

}  // namespace caliber
