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

// A value, evaluated: short plain values (a sign, at most seven digits and a point) a word at a
// time, any other by the grammar.
const char* parse_value_in_place(GuardedBytes bytes, float& value);

// The tokens of the conversion filter: each a value followed by white space, as many as lie
// whole in the buffered bytes, up to CAPACITY at a time.
struct ValueTokens {
    static constexpr int CAPACITY = 256;
    float values[CAPACITY];
    int count;
    // Where the next token starts (after the white space before it), or the guard; and the
    // line feeds in the white space up to there.
    const char* end;
    std::uint64_t line_feeds;
};
void parse_value_tokens_in_place(GuardedBytes bytes, ValueTokens& tokens);

}  // namespace caliber
