#include "stream/value_tokens.hpp"

#include <cstddef>  // and with it, from any C library, the macros that name it

#include "stream/byte_block_masks.hpp"
#include "stream/plain_token.hpp"
#include "stream/value_token_scan.hpp"

// glibc's header is C: Clang's C++ has no _Bool, which it uses, so Clang builds ask the compiler.
#if defined(CALIBER_VALUE_TOKENS_AVX2) && defined(__GLIBC__) && !defined(__clang__)
#if __GLIBC_PREREQ(2, 33)
#include <sys/platform/x86.h>
#define CALIBER_GLIBC_CPU_FEATURES
#endif
#endif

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
// Whether the processor has the scan's instructions, and for AVX whether the system saves the
// wide registers; made once. glibc has worked this out before the program starts, so its answer
// costs nothing; GCC's own reading (__builtin_cpu_supports) runs CPUID a dozen times at start,
// each a trip to the hypervisor in a virtual machine: about 0.1 ms a run, measured.
bool processor_runs_avx2_scan() {
    static const bool runs = [] {
#if defined(CALIBER_GLIBC_CPU_FEATURES)
        return CPU_FEATURE_ACTIVE(AVX2) && CPU_FEATURE_ACTIVE(BMI1) && CPU_FEATURE_ACTIVE(BMI2) &&
               CPU_FEATURE_ACTIVE(POPCNT);
#else
        __builtin_cpu_init();
        return __builtin_cpu_supports("avx2") && __builtin_cpu_supports("bmi") &&
               __builtin_cpu_supports("bmi2") && __builtin_cpu_supports("popcnt");
#endif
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
