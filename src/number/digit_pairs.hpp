#pragma once

#include <bit>
#include <cstdint>

#include "number/swar_digits.hpp"

// The decimal digits of integers, two at a time from a table of the hundred pairs "00" to "99":
// one division by 100 and one load a pair instead of a division a digit. The two-digits-at-a-time
// table is the technique of {fmt} (Victor Zverovich and contributors) and of many integer
// writers before it. Here the four pairs of eight digits are gathered into one word, in the
// order of swar_digits.hpp (the first digit in the lowest byte, whatever the byte order), so that
// one count of trailing zero bits finds the leading zeros and one store writes the digits.
//
// Every writer stores whole words: it may write up to seven bytes past the end it returns, which
// the caller's buffer must hold (DISPLAY_CAPACITY in display.hpp leaves room for it).
namespace caliber::digit_pairs {

inline constexpr std::uint32_t EIGHT_DIGITS = 100'000'000;  // 10^8: the numbers one word holds

// The pair of digits of each n below 100, the tens in the low byte.
inline constexpr auto PAIRS = [] {
    struct {
        std::uint16_t text[100];
    } table{};
    for (unsigned n = 0; n < 100; ++n) {
        table.text[n] = static_cast<std::uint16_t>(('0' + n / 10) | (('0' + n % 10) << 8));
    }
    return table;
}();

// The four digits of n < 10^4, leading zeros included, in the low half of the word.
inline std::uint64_t four_digits(std::uint32_t n) {
    return std::uint64_t{PAIRS.text[n / 100]} | (std::uint64_t{PAIRS.text[n % 100]} << 16);
}

// The eight digits of n < 10^8, leading zeros included.
inline std::uint64_t eight_digits(std::uint32_t n) {
    return four_digits(n / 10'000) | (four_digits(n % 10'000) << 32);
}

// Writes n < 10^8 without leading zeros ("0" for 0) and returns the end.
inline char* write_short(std::uint32_t n, char* p) {
    const std::uint64_t digits = eight_digits(n);
    // A digit's byte XOR '0' is its value, so the first digit other than '0' is the lowest
    // nonzero byte of that; the bit set in the last byte keeps the last digit when n is 0.
    const int leading_zeros =
        std::countr_zero((digits ^ swar::ZEROS) | (std::uint64_t{1} << 56)) / 8;
    swar::store(p, digits >> (8 * leading_zeros));
    return p + 8 - leading_zeros;
}

// Writes the eight digits of n < 10^8, leading zeros included, and returns the end.
inline char* write_eight(std::uint32_t n, char* p) {
    swar::store(p, eight_digits(n));
    return p + 8;
}

// Writes n without leading zeros and returns the end: up to 20 digits, in three words at most.
inline char* write(std::uint64_t n, char* p) {
    constexpr std::uint64_t SIXTEEN_DIGITS = std::uint64_t{EIGHT_DIGITS} * EIGHT_DIGITS;
    if (n < EIGHT_DIGITS) return write_short(static_cast<std::uint32_t>(n), p);
    if (n < SIXTEEN_DIGITS) {
        p = write_short(static_cast<std::uint32_t>(n / EIGHT_DIGITS), p);
        return write_eight(static_cast<std::uint32_t>(n % EIGHT_DIGITS), p);
    }
    // n / 10^16 <= (2^64 - 1) / 10^16, below 1845.
    p = write_short(static_cast<std::uint32_t>(n / SIXTEEN_DIGITS), p);
    const std::uint64_t rest = n % SIXTEEN_DIGITS;
    p = write_eight(static_cast<std::uint32_t>(rest / EIGHT_DIGITS), p);
    return write_eight(static_cast<std::uint32_t>(rest % EIGHT_DIGITS), p);
}

}  // namespace caliber::digit_pairs
