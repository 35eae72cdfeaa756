#pragma once

#include <cstdint>
#include <cstring>

#include "byte_classes.hpp"

// Scanning runs of digits eight bytes at a time, for entries of thousands of digits. Each test
// works on every byte of the word alike, so the byte order of the processor does not matter.
namespace caliber {

namespace digit_runs_detail {

inline constexpr std::uint64_t EIGHT_ZEROS = 0x3030303030303030u;  // "00000000"

inline std::uint64_t load_eight(const char* p) {
    std::uint64_t word = 0;
    std::memcpy(&word, p, sizeof word);
    return word;
}

// Every byte is '0' to '9': its high nibble is 3, and adding 6 leaves it 3 (a carry out of a
// byte can only come from one whose high nibble is not 3, which fails the test already).
inline bool all_digits(std::uint64_t word) {
    constexpr std::uint64_t HIGH_NIBBLES = 0xF0F0F0F0F0F0F0F0u;
    constexpr std::uint64_t SIXES = 0x0606060606060606u;
    return ((word & HIGH_NIBBLES) | (((word + SIXES) & HIGH_NIBBLES) >> 4)) == 0x3333333333333333u;
}

}  // namespace digit_runs_detail

// The end of the run of digits that starts at `p` and ends at or before `end`.
inline const char* end_of_digits(const char* p, const char* end) {
    using namespace digit_runs_detail;
    while (end - p >= 8 && all_digits(load_eight(p))) p += 8;
    while (p != end && is_digit(*p)) ++p;
    return p;
}

// The end of the run of '0' bytes that starts at `p` and ends at or before `end`.
inline const char* end_of_zeros(const char* p, const char* end) {
    using namespace digit_runs_detail;
    while (end - p >= 8 && load_eight(p) == EIGHT_ZEROS) p += 8;
    while (p != end && *p == '0') ++p;
    return p;
}

// Whether the digits in [p, end) hold one other than '0'.
inline bool any_nonzero_digit(const char* p, const char* end) {
    return end_of_zeros(p, end) != end;
}

}  // namespace caliber
