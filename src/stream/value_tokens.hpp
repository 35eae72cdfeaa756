#pragma once

#include <cstdint>

#include "stream/guarded_bytes.hpp"

namespace caliber {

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
