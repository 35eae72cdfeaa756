#pragma once

#include <cstdint>

#include "number/swar_digits.hpp"

// The short plain value, the form nearly every entry takes: at most seven bytes of digits with at
// most one point among them (seven digits, or six and a point), and no sign. Its digits are read
// without a branch per digit or on the point: the point, if one follows the integer digits, is
// squeezed out of the word, so that one fold reads integer and fraction digits together. The
// grammar (entry_grammar.hpp) reads the same form; this is only its quick case, and whoever uses it
// hands every other form back.
namespace caliber {

struct ShortDigits {
    std::uint64_t word;   // the digits from its first byte on
    int digits;           // how many: 0 to 7, or 8 for a value that may have more
    int fraction_digits;  // how many of them follow the point
    const char* end;      // the byte after the value
};

// From `p`, at most the guard of guarded_bytes.hpp, so that the load stays within its rule: the
// guard is neither a digit nor a point, so the scan never reads past it.
inline ShortDigits scan_short_digits(const char* p) {
    const std::uint64_t word = swar::load(p);
    const int integer_digits = swar::leading_digits(word);
    if (integer_digits == 8) return {word, 8, 0, p};
    const bool point = p[integer_digits] == '.';
    const std::uint64_t digits_word = point ? swar::without_byte(word, integer_digits) : word;
    const int digits = swar::leading_digits(digits_word);
    // With the point taken out the word has seven bytes left: seven digits may go on beyond it.
    if (point && digits == 7) return {word, 8, 0, p};
    return {digits_word, digits, point ? digits - integer_digits : 0,
            p + digits + static_cast<int>(point)};
}

}  // namespace caliber
