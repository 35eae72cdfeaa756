#pragma once

#include <bit>
#include <cstddef>
#include <cstdint>

#include "number/decimal_to_float.hpp"
#include "number/swar_digits.hpp"

#if defined(__SSE2__)
#include <emmintrin.h>
#if defined(__SSSE3__)
#include <tmmintrin.h>
#endif
#endif

// The filter's usual token, whose bytes [p, p + length) are known to lie whole in memory (the
// scan found its end first): whether it is a plain value of one to eight bytes (digits, and at
// most one point among them, with at least one digit), and that value with the sign given,
// evaluated by the one short entry of decimal_to_float.hpp (inline, so that the fast path costs
// no call). With the end known, every byte of it is classified at once, instead of scanning up
// to the point and on from there. Anything else is declined, for the grammar.
//
// The readers give the same results: one of eight-byte words for every processor, and one of
// SSE2 on x86-64, which checks the digits in vector lanes, two tokens at once where the scan has
// two ready, and folds them by multiply-adds. The tests and the filter's fuzzer run both. The
// scan for AVX2 (value_tokens_avx2.cpp) has the vector reader too, with the two tokens put in
// place by one byte shuffle of SSSE3 instead of two shifts, and their digits paired by one
// multiply-add of bytes instead of a widening and two multiply-adds; GCC inlines all of it
// into each scan, and the test instruction_sets fails should a copy compiled there be left out
// of line, where the SSE2 scan might call it.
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
// The token's bytes as digit values, moved to the top of the word as if preceded by zeros, as
// the portable reader has them; a point is '.' ^ '0'.
inline long long moved_digit_values(const char* p, std::ptrdiff_t length) {
    const std::uint64_t moved = (swar::load(p) ^ swar::ZEROS)
                                << static_cast<unsigned>(64 - 8 * length);
    return static_cast<long long>(moved);
}

// A vector constant that the compiler takes for a value it cannot know, so that a reader made
// before the scan's loop makes it once there. Otherwise GCC makes a constant of repeated bytes
// again at each use inside the loop (three instructions with AVX2), where it is an operand of
// one.
inline __m128i made_once(__m128i constant) {
#if defined(__GNUC__)
    asm("" : "+x"(constant));
#endif
    return constant;
}

// Two tokens at a time where two lie ready, one in each 64-bit half of a vector, so that the
// checks and the fold serve both; one token alone takes a half and leaves the other empty.
// A point needs no branch of its own: the lanes from the point on take the next lane's byte,
// so the point drops out and a zero comes into the last lane, as if the token had one more
// digit 0 after the point; the exponent counts it. Where there is no point, nothing moves.
// TokenHalves puts the two tokens in their halves (below).
template <class TokenHalves>
class VectorPlainTokenReader {
  public:
    [[gnu::always_inline]] bool operator()(const char* p, std::ptrdiff_t length, bool negative,
                                           float& value) const {
        if (static_cast<std::size_t>(length - 1) >= 8) return false;
        PlainHalves halves;
        // A lone point squeezes to the digit 0 and would pass: it has no digit.
        if (!read_halves(_mm_cvtsi64_si128(moved_digit_values(p, length)), halves) ||
            (length == 1 && halves.point_lanes != 0)) {
            return false;
        }
        value = short_decimal_to_float(halves.first_significand(), halves.exponent(0), negative);
        return true;
    }

    // Two tokens without signs, each of two to eight bytes (so no lone point); false where
    // either is not plain, and the caller reads the first alone.
    [[gnu::always_inline]] bool read_pair(const char* first, std::ptrdiff_t first_length,
                                          const char* second, std::ptrdiff_t second_length,
                                          float* values) const {
        if (static_cast<std::size_t>(first_length - 2) >= 7 ||
            static_cast<std::size_t>(second_length - 2) >= 7) {
            return false;
        }
        PlainHalves halves;
        const __m128i moved =
            token_halves_.digit_values(first, first_length, second, second_length);
        if (!read_halves(moved, halves)) return false;
        short_decimal_pair_to_floats(halves.significands, halves.exponent(0), halves.exponent(1),
                                     values);
        return true;
    }

  private:
    struct PlainHalves {
        __m128i significands;  // in the two low 32-bit lanes, the first half's lowest
        unsigned point_lanes;  // bit i for lane i of the vector

        // The single-token reader's; a pair takes both lanes as they are.
        std::uint64_t first_significand() const {
            return static_cast<std::uint32_t>(_mm_cvtsi128_si32(significands));
        }
        // Less one for each digit after the point and for the zero the squeeze brought in:
        // lane i - 8 for a point in lane i, and 0 where the half has none.
        std::int64_t exponent(int half) const {
            return std::countr_zero((point_lanes >> (8 * half)) | 0x100u) - 8;
        }
    };

    // Whether each half is digits with at most one point; their significands and where the
    // points were. The first point of a half is squeezed out (lanes before it are the ones that
    // borrow when one is taken from its 64-bit half), so a second one, or any other byte that is
    // no digit, is still there to be found. A lane holds a digit where an unsigned minimum with
    // 9 leaves it.
    bool read_halves(__m128i digits, PlainHalves& halves) const {
        const __m128i points = _mm_cmpeq_epi8(digits, point_);
        const __m128i before_point =
            _mm_andnot_si128(points, _mm_add_epi64(points, _mm_set1_epi32(-1)));
        const __m128i squeezed =
            _mm_or_si128(_mm_and_si128(before_point, digits),
                         _mm_andnot_si128(before_point, _mm_srli_epi64(digits, 8)));
        const __m128i digit_lanes = _mm_cmpeq_epi8(_mm_min_epu8(squeezed, nines_), squeezed);
        if (_mm_movemask_epi8(digit_lanes) != 0xFFFF) return false;
        halves.point_lanes = static_cast<unsigned>(_mm_movemask_epi8(points));
        halves.significands = token_halves_.fold(squeezed);
        return true;
    }

    TokenHalves token_halves_;
    // The constants, made once as the scan starts.
    __m128i point_ = made_once(_mm_set1_epi8('.' ^ '0'));
    __m128i nines_ = made_once(_mm_set1_epi8(9));
};

// The last steps of the fold of each half's eight digit values, the last digit in its top lane,
// as swar::fold_digit_values reads a word: multiply-adds of neighbouring 32-bit lanes of 16-bit
// sums of four digits, 100a + b, then 10000a + b (the first factor of each pair for the earlier
// digits), narrowed to 16-bit lanes between them (at most 9999, so no saturation). The first
// half's number in the lowest 32-bit lane, the second's in the next.
class FoldedHalves {
  public:
    __m128i from_pairs(__m128i pairs) const {
        const __m128i sums = _mm_madd_epi16(pairs, hundreds_);
        return _mm_madd_epi16(_mm_packs_epi32(sums, sums), ten_thousands_);
    }

  private:
    __m128i hundreds_ = made_once(_mm_set1_epi32(100 | (1 << 16)));
    __m128i ten_thousands_ = made_once(_mm_set1_epi32(10000 | (1 << 16)));
};

// Two tokens as digit values in the halves of a vector, each moved to the top of its half as if
// preceded by zeros, and the fold of such halves: with SSE2 alone, each word shifted in a
// general register, and the digits widened to 16-bit lanes to make their pairs 10a + b.
class ShiftedTokenHalves {
  public:
    static __m128i digit_values(const char* first, std::ptrdiff_t first_length, const char* second,
                                std::ptrdiff_t second_length) {
        return _mm_unpacklo_epi64(_mm_cvtsi64_si128(moved_digit_values(first, first_length)),
                                  _mm_cvtsi64_si128(moved_digit_values(second, second_length)));
    }
    __m128i fold(__m128i digits) const {
        const __m128i zero = _mm_setzero_si128();
        return folded_.from_pairs(
            _mm_packs_epi32(_mm_madd_epi16(_mm_unpacklo_epi8(digits, zero), tens_),
                            _mm_madd_epi16(_mm_unpackhi_epi8(digits, zero), tens_)));
    }

  private:
    __m128i tens_ = made_once(_mm_set1_epi32(10 | (1 << 16)));
    FoldedHalves folded_;
};
using Sse2PlainTokenReader = VectorPlainTokenReader<ShiftedTokenHalves>;

#if defined(__SSSE3__)
// The same with SSSE3: both words in one vector, moved by one byte shuffle whose pattern for
// each half comes from a table by the token's length; and the pairs 10a + b made from the byte
// lanes by one multiply-add of unsigned bytes by signed ones.
class ShuffledTokenHalves {
  public:
    __m128i fold(__m128i digits) const {
        return folded_.from_pairs(_mm_maddubs_epi16(digits, tens_));
    }
    __m128i digit_values(const char* first, std::ptrdiff_t first_length, const char* second,
                         std::ptrdiff_t second_length) const {
        const __m128i words = _mm_set_epi64x(static_cast<long long>(swar::load(second)),
                                             static_cast<long long>(swar::load(first)));
        const __m128i pattern =
            _mm_set_epi64x(static_cast<long long>(SHUFFLES.half[1][second_length]),
                           static_cast<long long>(SHUFFLES.half[0][first_length]));
        return _mm_shuffle_epi8(_mm_xor_si128(words, zeros_), pattern);
    }

  private:
    // For a token of n bytes (1 to 8) in a half: its byte i goes to byte 8 - n + i of the half,
    // and the bytes before take 0 (a pattern byte with its top bit set).
    static constexpr auto SHUFFLES = [] {
        struct {
            std::uint64_t half[2][9];
        } table{};
        for (unsigned half = 0; half < 2; ++half) {
            for (unsigned length = 1; length <= 8; ++length) {
                std::uint64_t pattern = 0;
                for (unsigned byte = 0; byte < 8; ++byte) {
                    const std::uint64_t from =
                        byte >= 8 - length ? 8 * half + byte - (8 - length) : 0x80;
                    pattern |= from << (8 * byte);
                }
                table.half[half][length] = pattern;
            }
        }
        return table;
    }();
    __m128i zeros_ = made_once(_mm_set1_epi8('0'));
    __m128i tens_ = made_once(_mm_set1_epi16(10 | (1 << 8)));
    FoldedHalves folded_;
};
using Ssse3PlainTokenReader = VectorPlainTokenReader<ShuffledTokenHalves>;
#endif
#endif

}  // namespace caliber
