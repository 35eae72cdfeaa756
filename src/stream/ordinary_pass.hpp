#pragma once

#include <cstdint>

#include "number/byte_classes.hpp"
#include "number/decimal_to_float.hpp"
#include "number/swar_digits.hpp"
#include "stream/guarded_bytes.hpp"
#include "stream/short_plain_value.hpp"

// The common pass of the dialogue, both of its entries buffered: a menu choice written as one
// digit, then a value. Read in two ways with the same results: quickly, inline in the
// dialogue's loop, in its most common form; and in place by the grammar, in any form.
namespace caliber {

// The choices that open a pass, as the dialogue's menu has them, for those written as one digit:
// bit d set where the digit d is one.
struct OneDigitChoices {
    std::uint16_t digits = 0;
};

struct OrdinaryPass {
    const char* end;  // the byte after the value
    int choice;
    float value;
};

// The pass in the form nearly every pass takes, from `p` (at most the guard): at most one byte
// of white space (the line feed that ended the last pass), one of `choices` as one digit, one
// byte of white space, and a short plain value (short_plain_value.hpp) followed by white space,
// which stays unread. False for anything else, which parse_ordinary_pass_in_place then reads
// from the same byte. The guard's rule holds throughout: each byte looked at comes after one
// that is no guard, and the value's word starts after the choice's white space.
[[gnu::always_inline]] inline bool read_ordinary_pass_quickly(const char* p,
                                                              OneDigitChoices choices,
                                                              OrdinaryPass& pass) {
    p += static_cast<int>(is_white_space(*p));
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9 || ((choices.digits >> digit) & 1u) == 0 || !is_white_space(p[1])) return false;
    const ShortDigits scanned = scan_short_digits(p + 2);
    if (static_cast<unsigned>(scanned.digits - 1) >= 7u || !is_white_space(*scanned.end)) {
        return false;
    }
    pass.end = scanned.end;
    pass.choice = static_cast<int>(digit);
    pass.value = short_decimal_to_float(swar::value_of(scanned.word, scanned.digits),
                                        -scanned.fraction_digits, false);
    return true;
}

// The pass in any form, by the grammar, white space first: false where it is no such pass, or
// where its value may go on in the next block.
bool parse_ordinary_pass_in_place(GuardedBytes bytes, OneDigitChoices choices, OrdinaryPass& pass);

}  // namespace caliber
