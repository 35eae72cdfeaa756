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
// The scan, with the blocks of byte_block_masks.hpp classified and the tokens of
// plain_token.hpp read either way, portable or SSE2, and where the build has it, for processors
// with AVX2: the same tokens every way.
void parse_value_tokens_portable(GuardedBytes bytes, ValueTokens& tokens);
#if defined(__SSE2__)
void parse_value_tokens_sse2(GuardedBytes bytes, ValueTokens& tokens);
#endif
#if defined(CALIBER_VALUE_TOKENS_AVX2)
// Only where processor_runs_avx2_scan().
void parse_value_tokens_avx2(GuardedBytes bytes, ValueTokens& tokens);
bool processor_runs_avx2_scan();
#endif

// The fastest of them that this processor runs.
void parse_value_tokens_in_place(GuardedBytes bytes, ValueTokens& tokens);

}  // namespace caliber
