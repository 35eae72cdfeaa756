#pragma once

#include <cstddef>
#include <cstdint>

#include "number/swar_digits.hpp"
#include "stream/guarded_bytes.hpp"

#if defined(__AVX2__)
#include <immintrin.h>
#elif defined(__SSE2__)
#include <emmintrin.h>
#endif

// The filter's scan sees its input 64 bytes at a time, as bit masks: bit i of a mask stands for
// the block's byte i, so where tokens start and end comes from trailing-zero counts, and the line
// feeds passed over from a population count, instead of a branch per byte. The classifiers give the
// same masks: SSE2, which every x86-64 processor has; AVX2, compiled only where the file that
// includes this one is compiled for it; and a portable one of eight-byte words for every other
// processor. The tests run each that the processor has.
//
// The technique (a block of bytes turned into bit masks of its classes, walked by bit counts) is
// the one simdjson's stage 1 uses (Geoff Langdale, Daniel Lemire).
namespace caliber {

// A block is what the guard lets the scan load at once, one bit of a mask per byte.
static_assert(BLOCK_LOAD_SIZE == 64);

struct ByteBlockMasks {
    std::uint64_t white_space;  // tab, line feed, vertical tab, form feed, carriage return, space
    std::uint64_t line_feeds;
};

namespace block_swar {

inline constexpr std::uint64_t ONES = 0x0101010101010101u;
inline constexpr std::uint64_t HIGH = 0x8080808080808080u;
inline constexpr std::uint64_t LOW = 0x7F7F7F7F7F7F7F7Fu;

// The top bit of each byte of `low` (the word's bytes with their top bits cleared) that equals
// `c` (below 0x80). Adding 0x7F to a byte of at most 0x7F never carries out of it and sets its
// top bit exactly where the byte is not zero; so no byte disturbs another.
constexpr std::uint64_t bytes_equal(std::uint64_t low, unsigned char c) {
    return ~((low ^ (ONES * c)) + LOW) & HIGH;
}

// The top bits of a word's bytes gathered into 8 bits, the first byte's lowest. The product's
// 64 partial bits all land on different places, so nothing carries into the top byte.
constexpr std::uint64_t gather_top_bits(std::uint64_t top_bits) {
    return ((top_bits >> 7) * 0x0102040810204080u) >> 56;
}

// The top bit of each byte of `low` from `first` to `last` (below 0x80): two sums that carry into
// the top bit from `first` and from `last` + 1, neither carrying out of the byte.
constexpr std::uint64_t bytes_in_range(std::uint64_t low, unsigned char first, unsigned char last) {
    return (low + ONES * (0x80u - first)) & ~(low + ONES * (0x7Fu - last)) & HIGH;
}

}  // namespace block_swar

// The 64 bytes from `p`, eight bytes at a time. A byte whose top bit is set is in no class; the
// rest are compared with their top bits cleared.
inline ByteBlockMasks classify_byte_block_portable(const char* p) {
    using namespace block_swar;
    ByteBlockMasks masks{0, 0};
    for (std::size_t i = 0; i < BLOCK_LOAD_SIZE / 8; ++i) {
        const std::uint64_t word = swar::load(p + 8 * i);
        const std::uint64_t ascii = ~word & HIGH;
        const std::uint64_t low = word & LOW;
        const auto add = [&](std::uint64_t& mask, std::uint64_t top_bits) {
            mask |= gather_top_bits(top_bits & ascii) << (8 * i);
        };
        add(masks.white_space, bytes_in_range(low, 0x09, 0x0D) | bytes_equal(low, ' '));
        add(masks.line_feeds, bytes_equal(low, '\n'));
    }
    return masks;
}

#if defined(__SSE2__)
// The same, sixteen bytes at a time. SSE2 compares bytes as signed, so a range from `first` is
// taken as the bytes that an unsigned minimum leaves unchanged after subtracting `first`.
inline ByteBlockMasks classify_byte_block_sse2(const char* p) {
    const auto equal = [](__m128i bytes, char c) {
        return _mm_cmpeq_epi8(bytes, _mm_set1_epi8(c));
    };
    const auto in_range = [](__m128i bytes, char first, char last) {
        const __m128i from_first = _mm_sub_epi8(bytes, _mm_set1_epi8(first));
        const __m128i span = _mm_set1_epi8(static_cast<char>(last - first));
        return _mm_cmpeq_epi8(_mm_min_epu8(from_first, span), from_first);
    };
    ByteBlockMasks masks{0, 0};
    for (std::size_t i = 0; i < BLOCK_LOAD_SIZE / 16; ++i) {
        const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(p + 16 * i));
        const auto add = [i](std::uint64_t& mask, __m128i lanes) {
            mask |= static_cast<std::uint64_t>(static_cast<std::uint16_t>(_mm_movemask_epi8(lanes)))
                    << (16 * i);
        };
        add(masks.white_space, _mm_or_si128(in_range(bytes, 0x09, 0x0D), equal(bytes, ' ')));
        add(masks.line_feeds, equal(bytes, '\n'));
    }
    return masks;
}
#endif

#if defined(__AVX2__)
// The same, 32 bytes at a time.
inline ByteBlockMasks classify_byte_block_avx2(const char* p) {
    const auto equal = [](__m256i bytes, char c) {
        return _mm256_cmpeq_epi8(bytes, _mm256_set1_epi8(c));
    };
    const auto in_range = [](__m256i bytes, char first, char last) {
        const __m256i from_first = _mm256_sub_epi8(bytes, _mm256_set1_epi8(first));
        const __m256i span = _mm256_set1_epi8(static_cast<char>(last - first));
        return _mm256_cmpeq_epi8(_mm256_min_epu8(from_first, span), from_first);
    };
    ByteBlockMasks masks{0, 0};
    for (std::size_t i = 0; i < BLOCK_LOAD_SIZE / 32; ++i) {
        const __m256i bytes = _mm256_loadu_si256(reinterpret_cast<const __m256i*>(p + 32 * i));
        const auto add = [i](std::uint64_t& mask, __m256i lanes) {
            mask |=
                static_cast<std::uint64_t>(static_cast<std::uint32_t>(_mm256_movemask_epi8(lanes)))
                << (32 * i);
        };
        add(masks.white_space, _mm256_or_si256(in_range(bytes, 0x09, 0x0D), equal(bytes, ' ')));
        add(masks.line_feeds, equal(bytes, '\n'));
    }
    return masks;
}
#endif

}  // namespace caliber
