#pragma once

#include "byte_classes.hpp"
#include "swar_digits.hpp"

// Scanning runs of digits eight bytes at a time, for entries of thousands of digits.
namespace caliber {

// The end of the run of digits that starts at `p` and ends at or before `end`.
inline const char* end_of_digits(const char* p, const char* end) {
    while (end - p >= 8) {
        const int digits = swar::leading_digits(swar::load(p));
        p += digits;
        if (digits < 8) return p;
    }
    while (p != end && is_digit(*p)) ++p;
    return p;
}

// The end of the run of '0' bytes that starts at `p` and ends at or before `end`.
inline const char* end_of_zeros(const char* p, const char* end) {
    while (end - p >= 8 && swar::load(p) == swar::ZEROS) p += 8;
    while (p != end && *p == '0') ++p;
    return p;
}

// Whether the digits in [p, end) hold one other than '0'.
inline bool any_nonzero_digit(const char* p, const char* end) {
    return end_of_zeros(p, end) != end;
}

}  // namespace caliber
