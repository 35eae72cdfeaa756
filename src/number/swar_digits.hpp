#pragma once

#include <bit>
#include <cstdint>
#include <cstring>

#include "number/byte_classes.hpp"

// Eight decimal digits at a time, in one 64-bit word: reading the short numbers of ordinary
// entries without a branch per digit, storing a display's digits at once, and scanning the long
// runs of digits of long entries. The word holds the bytes in memory order from its lowest byte up,
// whatever the processor's byte order, so the arithmetic below is the same everywhere.
//
// The reading technique (a word tested for eight digits at once, and folded into their value by
// three multiplications of lanes) is the one fast_float uses in its parse_eight_digits_unrolled
// and is_made_of_eight_digits_fast (Daniel Lemire and contributors).
namespace caliber::swar {

inline std::uint64_t byte_swap(std::uint64_t word) {
    std::uint64_t swapped = 0;
    for (int i = 0; i < 8; ++i) swapped |= ((word >> (8 * i)) & 0xFF) << (8 * (7 - i));
    return swapped;
}

inline std::uint64_t load(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return std::endian::native == std::endian::little ? word : byte_swap(word);
}

inline void store(char* p, std::uint64_t word) {
    if constexpr (std::endian::native != std::endian::little) word = byte_swap(word);
    std::memcpy(p, &word, sizeof word);
}

inline constexpr std::uint64_t ZEROS = 0x3030303030303030u;  // "00000000"

// How many of the word's bytes, from the first, are digits: 0 to 8. XOR with '0' (0x30) maps
// exactly the bytes '0' to '9' to the values 0 to 9 and every other byte to 10 or more (it only
// swaps 0x00-0x0F with 0x30-0x3F); adding 0x76 then sets a byte's top bit from 10 up, and a byte
// whose top bit was already set counts too. A carry out of a byte can only disturb the bytes after
// it, never the first one that is no digit, which is all that is looked for.
inline int leading_digits(std::uint64_t word) {
    const std::uint64_t values = word ^ ZEROS;
    const std::uint64_t not_digit = ((values + 0x7676767676767676u) | values) & 0x8080808080808080u;
    return not_digit == 0 ? 8 : std::countr_zero(not_digit) / 8;
}

// How many of the word's bytes, from the first, are above 0x20 (space): 0 to 8. Subtracting
// 0x21 from every byte borrows, and sets the top bit, in each byte below 0x21 whose top bit was
// clear; a borrow only disturbs the bytes after the first such byte.
inline int leading_above_space(std::uint64_t word) {
    const std::uint64_t low = (word - 0x2121212121212121u) & ~word & 0x8080808080808080u;
    return low == 0 ? 8 : std::countr_zero(low) / 8;
}

// The top bit of each byte that is no digit, in a word already XORed with ZEROS (where a digit's
// byte holds its value), exactly up to the second such byte: the sum of the test above carries
// out of a byte only from 0x8A ^ 0x30 up, which a point (0x2E) is not, so after a first non-digit
// that is a point the flags stay exact up to the next one.
inline std::uint64_t non_digit_values(std::uint64_t values) {
    return ((values + 0x7676767676767676u) | values) & 0x8080808080808080u;
}

// The number written by eight digit values (each byte 0 to 9), the last digit in the top byte.
inline std::uint32_t fold_digit_values(std::uint64_t values) {
    // Combined pairwise: 10a + b in each 16-bit lane, then 100 * (pair) + (pair) in each 32-bit
    // lane, then the two halves.
    values = values * 10 + (values >> 8);
    constexpr std::uint64_t PAIRS = 0x000000FF000000FFu;
    constexpr std::uint64_t TO_HIGH = 100 + (std::uint64_t{1000000} << 32);
    constexpr std::uint64_t TO_LOW = 1 + (std::uint64_t{10000} << 32);
    return static_cast<std::uint32_t>(
        (((values & PAIRS) * TO_HIGH) + (((values >> 16) & PAIRS) * TO_LOW)) >> 32);
}

// The number written by the word's first `count` bytes (1 to 8), all digits: moved to the end,
// as if preceded by zeros.
inline std::uint32_t value_of(std::uint64_t word, int count) {
    return fold_digit_values((word ^ ZEROS) << (8 * (8 - count)));
}

// The word with its byte at `index` (0 to 7) taken out: the bytes after it moved down by one,
// and a zero byte, which is no digit, in the last place. With the next, the ways the readers
// squeeze a point out of a short value, so that one fold reads the digits on both sides of it.
inline std::uint64_t without_byte(std::uint64_t word, int index) {
    const std::uint64_t before = (std::uint64_t{1} << (8 * index)) - 1;
    return (word & before) | ((word >> 8) & ~before);
}

// The same squeeze for a word whose digits were moved to its top: the bytes before `index`
// (0 to 7) moved up by one into its place, and a zero byte, a leading zero, in the first place.
// The word's top stays where it was, so the fold needs no second move.
inline std::uint64_t without_byte_moving_up(std::uint64_t word, unsigned index) {
    const std::uint64_t before = (std::uint64_t{1} << (8 * index)) - 1;
    return ((word & before) << 8) | (word & ~(before << 8) & ~std::uint64_t{0xFF});
}

// Runs of digits and zeros within a block, for entries of thousands of digits: eight bytes at a
// time while eight remain, then one at a time up to `end`, so nothing past `end` is read.

// The end of the run of digits that starts at `p` and ends at or before `end`.
inline const char* end_of_digits(const char* p, const char* end) {
    // Long runs go by 32 bytes with one test: the flags of non_digits gathered from four words
    // before they are masked, exact for "none at all" since no digit byte sets or carries one.
    while (end - p >= 32) {
        std::uint64_t flags = 0;
        for (int i = 0; i < 32; i += 8) {
            const std::uint64_t values = load(p + i) ^ ZEROS;
            flags |= (values + 0x7676767676767676u) | values;
        }
        if ((flags & 0x8080808080808080u) != 0) break;
        p += 32;
    }
    while (end - p >= 8) {
        const int digits = leading_digits(load(p));
        p += digits;
        if (digits < 8) return p;
    }
    while (p != end && is_digit(*p)) ++p;
    return p;
}

// The end of the run of '0' bytes that starts at `p` and ends at or before `end`.
inline const char* end_of_zeros(const char* p, const char* end) {
    while (end - p >= 8 && load(p) == ZEROS) p += 8;
    while (p != end && *p == '0') ++p;
    return p;
}

// Whether the digits in [p, end) hold one other than '0'.
inline bool any_nonzero_digit(const char* p, const char* end) {
    return end_of_zeros(p, end) != end;
}

}  // namespace caliber::swar
