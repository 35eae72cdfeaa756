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
// The vector operations a classifier needs: 16 bytes at a time with SSE2, and 32 with AVX2 where
// the file that includes this one is compiled for it.
namespace block_vectors {

struct Sse2 {
    using Vector = __m128i;
    using TopBits = std::uint16_t;
    static Vector load(const char* p) {
        return _mm_loadu_si128(reinterpret_cast<const Vector*>(p));
    }
    static Vector bytes_of(char c) { return _mm_set1_epi8(c); }
    static Vector equal(Vector a, Vector b) { return _mm_cmpeq_epi8(a, b); }
    static Vector minus(Vector a, Vector b) { return _mm_sub_epi8(a, b); }
    static Vector minimum(Vector a, Vector b) { return _mm_min_epu8(a, b); }
    static Vector either(Vector a, Vector b) { return _mm_or_si128(a, b); }
    static int top_bits(Vector a) { return _mm_movemask_epi8(a); }
};

#if defined(__AVX2__)
struct Avx2 {
    using Vector = __m256i;
    using TopBits = std::uint32_t;
    static Vector load(const char* p) {
        return _mm256_loadu_si256(reinterpret_cast<const Vector*>(p));
    }
    static Vector bytes_of(char c) { return _mm256_set1_epi8(c); }
    static Vector equal(Vector a, Vector b) { return _mm256_cmpeq_epi8(a, b); }
    static Vector minus(Vector a, Vector b) { return _mm256_sub_epi8(a, b); }
    static Vector minimum(Vector a, Vector b) { return _mm256_min_epu8(a, b); }
    static Vector either(Vector a, Vector b) { return _mm256_or_si256(a, b); }
    static int top_bits(Vector a) { return _mm256_movemask_epi8(a); }
};
#endif

}  // namespace block_vectors

// The same, a vector at a time. The vector instructions compare bytes as signed, so a range from
// `first` is taken as the bytes that an unsigned minimum leaves unchanged after subtracting
// `first`.
template <class Lanes>
inline ByteBlockMasks classify_byte_block_in(const char* p) {
    using Vector = typename Lanes::Vector;
    constexpr std::size_t WIDTH = sizeof(Vector);
    const auto equal = [](Vector bytes, char c) { return Lanes::equal(bytes, Lanes::bytes_of(c)); };
    const auto in_range = [](Vector bytes, char first, char last) {
        const Vector from_first = Lanes::minus(bytes, Lanes::bytes_of(first));
        const Vector span = Lanes::bytes_of(static_cast<char>(last - first));
        return Lanes::equal(Lanes::minimum(from_first, span), from_first);
    };
    ByteBlockMasks masks{0, 0};
    for (std::size_t i = 0; i < BLOCK_LOAD_SIZE / WIDTH; ++i) {
        const Vector bytes = Lanes::load(p + WIDTH * i);
        const auto add = [i](std::uint64_t& mask, Vector lanes) {
            mask |= static_cast<std::uint64_t>(
                        static_cast<typename Lanes::TopBits>(Lanes::top_bits(lanes)))
                    << (WIDTH * i);
        };
        add(masks.white_space, Lanes::either(in_range(bytes, 0x09, 0x0D), equal(bytes, ' ')));
        add(masks.line_feeds, equal(bytes, '\n'));
    }
    return masks;
}

inline ByteBlockMasks classify_byte_block_sse2(const char* p) {
    return classify_byte_block_in<block_vectors::Sse2>(p);
}
#if defined(__AVX2__)
inline ByteBlockMasks classify_byte_block_avx2(const char* p) {
    return classify_byte_block_in<block_vectors::Avx2>(p);
}
#endif
#endif

}  // namespace caliber
