#pragma once

#include <array>

namespace caliber {

namespace byte_classes_detail {

// One load and one test a byte, where the comparisons of ranges took five to seven
// instructions: white space is tested for at every byte between entries.
inline constexpr std::array<bool, 256> WHITE_SPACE = [] {
    std::array<bool, 256> table{};
    for (const char c : {'\t', '\n', '\v', '\f', '\r', ' '}) {
        table[static_cast<unsigned char>(c)] = true;
    }
    return table;
}();

}  // namespace byte_classes_detail

// White space is exactly tab, line feed, vertical tab, form feed, carriage return and space;
// no byte of 0x80 or above (so no part of an ideographic space) counts, nor the end of input
// (-1) that the stream readers pass.
constexpr bool is_white_space(int c) {
    return byte_classes_detail::WHITE_SPACE[static_cast<unsigned char>(c)];
}

// Only the ASCII digits; full-width digits are not digits.
constexpr bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace caliber
