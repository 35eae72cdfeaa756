// The filter's scan for x86-64 processors with AVX2, BMI1, BMI2 and POPCNT, which the build
// compiles for them, this file alone; stream/value_tokens.cpp chooses it at run time. The block
// classifier takes 32 bytes a step, and the rest is the SSE2 scan in the wider instruction set:
// three-operand vector instructions, bit operations in one instruction each, and a population
// count of the processor's own.
#include "stream/byte_block_masks.hpp"
#include "stream/plain_token.hpp"
#include "stream/value_token_scan.hpp"
#include "stream/value_tokens.hpp"

namespace caliber {

void parse_value_tokens_avx2(GuardedBytes bytes, ValueTokens& tokens) {
    parse_tokens<classify_byte_block_avx2, Ssse3PlainTokenReader>(bytes, tokens);
}

}  // namespace caliber
