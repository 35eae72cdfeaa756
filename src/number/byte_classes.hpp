#pragma once

namespace caliber {

// White space is exactly tab, line feed, vertical tab, form feed, carriage return and space;
// no byte of 0x80 or above (so no part of an ideographic space) counts.
constexpr bool is_white_space(int c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}

// Only the ASCII digits; full-width digits are not digits.
constexpr bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

}  // namespace caliber
