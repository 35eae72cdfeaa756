#include "stream/value_tokens.hpp"

#include "stream/byte_block_masks.hpp"
#include "stream/plain_token.hpp"
#include "stream/value_token_scan.hpp"

namespace caliber {

void parse_value_tokens_portable(GuardedBytes bytes, ValueTokens& tokens) {
    parse_tokens<classify_byte_block_portable, PortablePlainTokenReader>(bytes, tokens);
}

#if defined(__SSE2__)
void parse_value_tokens_sse2(GuardedBytes bytes, ValueTokens& tokens) {
    parse_tokens<classify_byte_block_sse2, Sse2PlainTokenReader>(bytes, tokens);
}
#endif

#if defined(CALIBER_VALUE_TOKENS_AVX2)
// GCC's and Clang's reading of the processor's features (CPUID, and for AVX whether the system
// saves the wide registers), made once.
bool processor_runs_avx2_scan() {
    static const bool runs = [] {
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
    }();
    return runs;
}
#endif

void parse_value_tokens_in_place(GuardedBytes bytes, ValueTokens& tokens) {
#if defined(CALIBER_VALUE_TOKENS_AVX2)
    if (processor_runs_avx2_scan()) {
        parse_value_tokens_avx2(bytes, tokens);
        return;
    }
#endif
#if defined(__SSE2__)
    parse_value_tokens_sse2(bytes, tokens);
#else
    parse_value_tokens_portable(bytes, tokens);
#endif
}

}  // namespace caliber
