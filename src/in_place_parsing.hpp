#pragma once

#include <cstdint>

#include "input_stream.hpp"

// Parsers of entries that lie whole in the bytes an InputStream has buffered: the common case,
// taken without bounds checks thanks to the guard (input_stream.hpp). Each skips white space
// first and returns where its entry ends, or nullptr where it declines: what stands there is
// no entry it takes, or the entry reaches the guard and may go on in the next block. The readers
// of stream_reading.hpp try these first and take over whatever they decline, with the same
// results.
namespace caliber {

// A choice: optional sign and decimal digits, taken modulo 2^32 as a signed 32-bit integer.
const char* parse_choice_in_place(GuardedBytes bytes, std::int32_t& choice);

// A plain value: an optional sign, then digits with at most one point, of which at most
// MAX_SHORT_SIGNIFICAND_DIGITS are significant, and no exponent, INF or NAN.
const char* parse_value_in_place(GuardedBytes bytes, float& value);

// The common pass of the dialogue, both of its entries buffered: a choice of 1 or 2 written as
// one digit, then a plain value.
struct OrdinaryPass {
    const char* end;
    int choice;
    float value;
};
bool parse_ordinary_pass_in_place(GuardedBytes bytes, OrdinaryPass& pass);

}  // namespace caliber
