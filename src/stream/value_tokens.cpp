#include "stream/value_tokens.hpp"

#include <bit>
#include <cstddef>

#include "number/byte_classes.hpp"
#include "number/decimal_to_float.hpp"
#include "number/swar_digits.hpp"
#include "stream/byte_block_masks.hpp"
#include "stream/entry_grammar.hpp"
#include "stream/in_place_parsing.hpp"

// The filter's scan keeps the guard's rule (guarded_bytes.hpp) as the other in-place parsers do;
// a token that is not of the usual short form goes to the grammar through parse_value_in_place.
namespace caliber {

namespace {

// The bits of a mask below `count` (0 to 64).
inline std::uint64_t low_bits(std::ptrdiff_t count) {
    return count <= 0 ? 0 : count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// The filter's usual token, in registers: whether [p, end) is a plain value of at most eight
// bytes after its sign, and that value, evaluated by the one short entry of decimal_to_float.hpp
// (inline, so that the fast path costs no call). Its end is known, so every byte of it is
// classified at once, instead of scanning up to the point and on from there. Anything else is
// left to the grammar.
[[gnu::always_inline]] inline bool parse_short_token(const char* p, const char* end, float& value) {
    // The sign step's fields taken one at a time: a SignStep kept whole costs GCC four more
    // instructions here.
    const char first = *p;
    const bool negative = sign_step(first).negative;
    p += static_cast<int>(sign_step(first).present);
    const std::ptrdiff_t length = end - p;
    if (static_cast<std::size_t>(length - 1) >= 8) return false;
    // The token's bytes as digit values, moved to the top of the word as if preceded by zeros:
    // the bytes after it fall out, and the word is ready to fold.
    const std::uint64_t values = swar::load(p) ^ swar::ZEROS;
    const int shift = 64 - 8 * static_cast<int>(length);
    std::uint64_t digits = values << shift;
    const std::uint64_t not_digits = swar::non_digit_values(digits);
    int fraction_digits = 0;
    if (not_digits != 0) {
        // One point, and nothing else, among the digits: squeezed out before the move, which
        // then goes one byte further.
        const int lane = std::countr_zero(not_digits) / 8;
        if ((not_digits & (not_digits - 1)) != 0 ||
            ((digits >> (8 * lane)) & 0xFF) != ('.' ^ '0') || length == 1) {
            return false;
        }
        const int point = lane - (8 - static_cast<int>(length));
        digits = swar::without_byte(values, point) << (shift + 8);
        fraction_digits = static_cast<int>(length) - 1 - point;
    }
    value = short_decimal_to_float(swar::fold_digit_values(digits), -fraction_digits, negative);
    return true;
}

// A block's masks as the scan uses them: where each token starts (no white space after white
// space) and where each ends (white space after no white space), the byte before the block
// counting as white space or not as the caller says; so starts and ends alternate, and a token
// that began in an earlier block ends at the first end. No end is trusted past the guard, so a
// token that holds it is found to run on past the block.
struct BlockTokens {
    std::uint64_t starts;
    std::uint64_t ends;
    std::uint64_t line_feeds;
};
inline BlockTokens block_tokens(GuardedBytes bytes, const char* block, const ByteBlockMasks& masks,
                                bool white_space_before) {
    const std::uint64_t white_space = masks.white_space;
    const std::uint64_t after_white_space =
        (white_space << 1) | static_cast<std::uint64_t>(white_space_before);
    return {~white_space & after_white_space,
            white_space & ~after_white_space & low_bits(bytes.end - block), masks.line_feeds};
}

// A population count: the standard library's where the processor has one; on x86-64, whose base
// instruction set lacks it (GCC calls a library function there), the usual sum of bit fields.
inline std::uint64_t count_bits(std::uint64_t bits) {
#if defined(__x86_64__) && !defined(__POPCNT__)
    bits -= (bits >> 1) & 0x5555555555555555u;
    bits = (bits & 0x3333333333333333u) + ((bits >> 2) & 0x3333333333333333u);
    bits = (bits + (bits >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
    return (bits * 0x0101010101010101u) >> 56;
#else
    return static_cast<std::uint64_t>(std::popcount(bits));
#endif
}

// The scan, over blocks of 64 bytes classified by `classify`. Every block starts at the guard at
// the latest, so each load keeps the guard's rule: the scan goes on to the next 64 bytes only
// when no token starts in the rest of the block, or one runs on past it while the guard lies
// beyond the block; after a token that the grammar read it starts over from the white space
// after it. Bits for the bytes after the guard are never trusted: no end is taken past it, so
// the token that holds it is not taken and no later start is looked at, and line feeds are
// counted only up to where the scan stands.
template <ByteBlockMasks (*classify)(const char*)>
void parse_tokens(GuardedBytes bytes, ValueTokens& tokens) {
    assert_guarded(bytes);
    const char* block = bytes.begin;
    BlockTokens found = block_tokens(bytes, block, classify(block), true);
    std::uint64_t line_feeds = 0;
    const auto move_block_to = [&](const char* next, bool white_space_before) {
        line_feeds += count_bits(found.line_feeds & low_bits(next - block));
        assert_load_allowed(bytes, next);
        block = next;
        found = block_tokens(bytes, block, classify(block), white_space_before);
    };
    const char* p = bytes.begin;  // where the scan stands: the bytes before it are taken
    float* values = tokens.values;
    float* const values_end = values + ValueTokens::CAPACITY;
    while (values != values_end) {
        if (found.ends != 0) {
            // The usual case: a token that lies whole in the block, so one starts before the end
            // (the top bit set only tells the compiler that the mask is not empty).
            const int offset = std::countr_zero(found.starts | (std::uint64_t{1} << 63));
            const int end = std::countr_zero(found.ends);
            found.starts &= found.starts - 1;
            found.ends &= found.ends - 1;
            const char* const start = block + offset;
            float value = 0.0f;
            if (!parse_short_token(start, block + end, value)) {
                float read = 0.0f;
                if (parse_value_in_place({start, bytes.end}, read) != block + end) {
                    p = start;
                    break;
                }
                value = read;
            }
            *values++ = value;
            p = block + end;
            continue;
        }
        if (found.starts == 0) {
            // White space up to the end of the block, so the guard lies beyond it.
            move_block_to(block + 64, true);
            p = block;
            continue;
        }
        // A token that runs on past the block, or holds the guard.
        float value = 0.0f;
        const int offset = std::countr_zero(found.starts);
        found.starts &= found.starts - 1;
        const char* const start = block + offset;
        p = start;
        if (bytes.end < block + 64) break;
        move_block_to(block + 64, false);
        if (found.ends == 0) {
            // Longer than a block: the grammar finds its end, and the scan starts over there.
            const char* const end = parse_value_in_place({start, bytes.end}, value);
            if (end == nullptr || !is_white_space(*end)) break;
            *values++ = value;
            p = end;
            move_block_to(end, true);
            continue;
        }
        const int end = std::countr_zero(found.ends);
        found.ends &= found.ends - 1;
        if (!parse_short_token(start, block + end, value) &&
            parse_value_in_place({start, bytes.end}, value) != block + end) {
            break;
        }
        *values++ = value;
        p = block + end;
    }
    line_feeds += count_bits(found.line_feeds & low_bits(p - block));
    tokens.count = static_cast<int>(values - tokens.values);
    tokens.end = p;
    tokens.line_feeds = line_feeds;
}

}  // namespace

void parse_value_tokens_portable(GuardedBytes bytes, ValueTokens& tokens) {
    parse_tokens<classify_byte_block_portable>(bytes, tokens);
}

#if defined(__SSE2__)
void parse_value_tokens_sse2(GuardedBytes bytes, ValueTokens& tokens) {
    parse_tokens<classify_byte_block_sse2>(bytes, tokens);
}
#endif

}  // namespace caliber
