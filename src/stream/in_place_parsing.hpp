#pragma once

#include <cstdint>

#include "stream/guarded_bytes.hpp"

// Parsers of entries that lie whole in the bytes an InputStream has buffered: the common case,
// the short ones taken without bounds checks thanks to the guard (guarded_bytes.hpp). Each
// skips white space first and returns where its entry ends, or nullptr where it declines: what
// stands there is no entry of its kind, or the entry reaches the guard and may go on in the
// next block. The readers of stream_reading.hpp try these first and take over whatever they
// decline, with the same results.
namespace caliber {

// A choice: optional sign and decimal digits, taken modulo 2^32 as a signed 32-bit integer.
const char* parse_choice_in_place(GuardedBytes bytes, std::int32_t& choice);

// A value, evaluated: short plain values (a sign and short_plain_value.hpp's form) a word at a
// time, any other by the grammar.
const char* parse_value_in_place(GuardedBytes bytes, float& value);

}  // namespace caliber
