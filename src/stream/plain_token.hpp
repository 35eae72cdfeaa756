#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "number/decimal_to_float.hpp"
#include "number/swar_digits.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

// The filter's usual token, whose bytes [p, p + length) are known to lie whole in memory (the
// scan found its end first): whether it is a plain value of one to eight bytes (digits, and at
// most one point among them, with at least one digit), and that value with the sign given,
// evaluated by the one short entry of decimal_to_float.hpp (inline, so that the fast path costs
// no call). With the end known, every byte of it is classified at once, instead of scanning up
// to the point and on from there. Anything else is declined, for the grammar.
//
// Two readers give the same results: one of eight-byte words for every processor, and one of
// SSE2 on x86-64, which checks the digits in vector lanes and folds them by multiply-adds of
// 16-bit lanes. The tests and the filter's fuzzer run both.
namespace caliber {

struct PortablePlainTokenReader {
    [[gnu::always_inline]] bool operator()(const char* p, std::ptrdiff_t length, bool negative,
                                           float& value) const {
        if (static_cast<std::size_t>(length - 1) >= 8) return false;
        // The token's bytes as digit values, moved to the top of the word as if preceded by zeros:
        // the bytes after it fall out, and the word is ready to fold.
        const auto shift = static_cast<unsigned>(64 - 8 * length);
        std::uint64_t digits = (swar::load(p) ^ swar::ZEROS) << shift;
        const std::uint64_t not_digits = swar::non_digit_values(digits);
        if (not_digits == 0) {
            value = short_decimal_to_float(swar::fold_digit_values(digits), 0, negative);
            return true;
        }
        // One point, and nothing else, among the digits, and at least one digit: squeezed out of
        // the moved word, whose last digit stays in the top byte.
        const auto lane = static_cast<unsigned>(std::countr_zero(not_digits)) / 8;
        if ((not_digits & (not_digits - 1)) != 0 ||
            ((digits >> (8 * lane)) & 0xFF) != ('.' ^ '0') || length == 1) {
            return false;
        }
        digits = swar::without_byte_moving_up(digits, lane);
        value = short_decimal_to_float(swar::fold_digit_values(digits), static_cast<int>(lane) - 7,
                                       negative);
        return true;
    }
};

#if defined(__SSE2__)
class Sse2PlainTokenReader {
  public:
    [[gnu::always_inline]] bool operator()(const char* p, std::ptrdiff_t length, bool negative,
                                           float& value) const {
        if (static_cast<std::size_t>(length - 1) >= 8) return false;
        // As the portable reader: the token's bytes less '0', moved to the top of the low eight
        // lanes as if preceded by zeros. A lane holds a digit where an unsigned minimum with 9
        // leaves it.
        const __m128i bytes =
            _mm_sub_epi8(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(p)), _mm_set1_epi8('0'));
        const __m128i digits =
            _mm_sll_epi64(bytes, _mm_cvtsi32_si128(static_cast<int>(64 - 8 * length)));
        const __m128i digit_lanes = _mm_cmpeq_epi8(_mm_min_epu8(digits, _mm_set1_epi8(9)), digits);
        const auto not_digits = static_cast<std::uint8_t>(~_mm_movemask_epi8(digit_lanes));
        if (not_digits == 0) {
            value = short_decimal_to_float(fold_digit_values(digits), 0, negative);
            return true;
        }
        // One point, and nothing else, among the digits, and at least one digit: squeezed out of
        // the word as the portable reader does.
        const auto lane = static_cast<unsigned>(std::countr_zero(not_digits));
        auto word = static_cast<std::uint64_t>(_mm_cvtsi128_si64(digits));
        if ((not_digits & (not_digits - 1)) != 0 ||
            ((word >> (8 * lane)) & 0xFF) != static_cast<std::uint8_t>('.' - '0') || length == 1) {
            return false;
        }
        word = swar::without_byte_moving_up(word, lane);
        value = short_decimal_to_float(
            fold_digit_values(_mm_cvtsi64_si128(static_cast<long long>(word))),
            static_cast<int>(lane) - 7, negative);
        return true;
    }

  private:
    // The number written by the digit values in the low eight byte lanes, the last digit in lane
    // 7, as swar::fold_digit_values reads a word: widened to 16-bit lanes, then multiply-adds of
    // neighbours, 10a + b, 100a + b and 10000a + b (the first factor of each pair of 16-bit lanes
    // for the earlier digits), each narrowed back to 16-bit lanes (at most 9999, so no
    // saturation) before the next.
    static std::uint32_t fold_digit_values(__m128i digits) {
        __m128i sums = _mm_unpacklo_epi8(digits, _mm_setzero_si128());
        sums = _mm_madd_epi16(sums, _mm_set1_epi32(10 | (1 << 16)));
        sums = _mm_packs_epi32(sums, sums);
        sums = _mm_madd_epi16(sums, _mm_set1_epi32(100 | (1 << 16)));
        sums = _mm_packs_epi32(sums, sums);
        sums = _mm_madd_epi16(sums, _mm_set1_epi32(10000 | (1 << 16)));
        return static_cast<std::uint32_t>(_mm_cvtsi128_si32(sums));
    }
};
#endif

}  // namespace caliber
