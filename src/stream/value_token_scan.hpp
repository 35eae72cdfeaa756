#pragma once

#include <bit>
#include <cassert>
#include <cstddef>
#include <cstdint>

#include "number/byte_classes.hpp"
#include "stream/byte_block_masks.hpp"
#include "stream/entry_grammar.hpp"
#include "stream/guarded_bytes.hpp"
#include "stream/in_place_parsing.hpp"
#include "stream/value_tokens.hpp"

// The filter's scan, for each pair of a block classifier (byte_block_masks.hpp) and a plain
// token reader (plain_token.hpp). It keeps the guard's rule (guarded_bytes.hpp) as the other
// in-place parsers do; a token that is not of the usual short form goes to the grammar through
// parse_value_in_place.
//
// The file that includes this one compiles its own copy of the scan: the names have internal
// linkage, so that the copy compiled for processors with AVX2 (value_tokens_avx2.cpp) is never
// the one that another file calls.
namespace caliber {
namespace {

// The bits of a mask below `count` (0 to 64).
inline std::uint64_t low_bits(std::ptrdiff_t count) {
    return count <= 0 ? 0 : count >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << count) - 1;
}

// A token of the usual form, [p, end): a plain value, or a sign and a plain value; the sign,
// the rarer case, is looked at only once the token turns out not to be plain. Anything else is
// left to the grammar.
template <class PlainTokenReader>
[[gnu::always_inline]] inline bool parse_short_token(const PlainTokenReader& parse_plain_token,
                                                     const char* p, const char* end, float& value) {
    if (parse_plain_token(p, end - p, false, value)) return true;
    // The sign step's fields taken one at a time: a SignStep kept whole costs GCC four more
    // instructions here.
    const char first = *p;
    return sign_step(first).present &&
           parse_plain_token(p + 1, end - p - 1, sign_step(first).negative, value);
}

// A block's masks as the scan uses them: where each token starts (no white space after white
// space) and where each ends (white space after no white space). The scan starts a block only
// where a token starts or at white space, so the byte before it counts as white space, and
// starts and ends alternate. No end is trusted past the guard, so a token that holds it is found
// to run on past the block.
struct BlockTokens {
    std::uint64_t starts;
    std::uint64_t ends;
    std::uint64_t line_feeds;
};
inline BlockTokens block_tokens(GuardedBytes bytes, const char* block,
                                const ByteBlockMasks& masks) {
    const std::uint64_t white_space = masks.white_space;
    const std::uint64_t after_white_space = (white_space << 1) | 1;
    return {~white_space & after_white_space,
            white_space & ~after_white_space & low_bits(bytes.end - block), masks.line_feeds};
}

// Where the scan goes once a block's whole tokens are taken: to the first start after the last
// end, a token that runs on past the block or holds the guard; or where there is none, by 64
// bytes, past white space up to the block's end, so that the guard lies beyond. (Starts past the
// guard are not trusted, and none is looked at: the guard's token has no end.)
inline const char* next_block(const char* block, const BlockTokens& found) {
    const std::uint64_t through_last_end =
        found.ends == 0 ? 0 : ~std::uint64_t{0} >> std::countl_zero(found.ends);
    return block + std::countr_zero(found.starts & ~through_last_end);
}

// The index of the lowest bit set in a mask that is known to have one: the processor's own count,
// without the care that std::countr_zero takes for an empty mask (on x86-64's base instruction
// set, a test and a conditional move).
inline unsigned lowest_bit_index(std::uint64_t mask) {
    assert(mask != 0);
#if defined(__GNUC__)
    return static_cast<unsigned>(__builtin_ctzll(mask));
#else
    return static_cast<unsigned>(std::countr_zero(mask));
#endif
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

// The scan, over blocks of 64 bytes classified by `classify`. A block starts where a token
// starts or at white space, so every token in it has its start; the block moves on by 64 bytes
// when no token starts in it, and to the start of a token that runs on past it, so that the
// next block holds that token whole in the usual case; after a token that the grammar read it
// starts over from the white space after it. Every block starts at the guard at the latest, so
// each load keeps the guard's rule: the guard is no white space, so the first start that no end
// follows lies at the guard at the latest. Bits for the bytes after the guard are never
// trusted: no end is taken past it, so the token that holds it is not taken and no later start
// is looked at, and line feeds are counted only up to where the scan stands.
template <ByteBlockMasks (*classify)(const char*), class PlainTokenReader>
void parse_tokens(GuardedBytes bytes, ValueTokens& tokens) {
    assert_guarded(bytes);
    const PlainTokenReader parse_plain_token;
    // The tokens of the block at `at`, a load that the guard's rule must allow.
    const auto tokens_at = [&](const char* at) {
        assert_load_allowed(bytes, at);
        return block_tokens(bytes, at, classify(at));
    };
    const char* block = bytes.begin;
    BlockTokens found = tokens_at(block);
    std::uint64_t line_feeds = 0;
    const auto move_block_to = [&](const char* next, const BlockTokens& next_found) {
        line_feeds += count_bits(found.line_feeds & low_bits(next - block));
        block = next;
        found = next_found;
    };
    const char* p = bytes.begin;  // where the scan stands: the bytes before it are taken
    float* values = tokens.values;
    float* const values_end = values + ValueTokens::CAPACITY;
    float* const last_value = values_end - 1;  // in the loop, room for two values unless here
    while (values != values_end) {
        // Where the scan goes when the block's whole tokens are taken, and that block's masks,
        // made before them: the loop over the tokens ends at a count that no branch foretells,
        // and this way the work after that wrong guess is ready.
        const char* const next = next_block(block, found);
        const BlockTokens next_found = tokens_at(next);
        while (found.ends != 0 && values != values_end) {
            // The usual case: a token that lies whole in the block, so one starts before the end.
            const unsigned offset = lowest_bit_index(found.starts);
            const auto end = static_cast<unsigned>(std::countr_zero(found.ends));
            found.starts &= found.starts - 1;
            found.ends &= found.ends - 1;
            const char* const start = block + offset;
            // A second token whole in the block, read with the first where the reader can.
            if constexpr (requires { parse_plain_token.read_pair(start, 0, start, 0, values); }) {
                if (found.ends != 0 && values != last_value) {
                    const unsigned second_offset = lowest_bit_index(found.starts);
                    const auto second_end = static_cast<unsigned>(std::countr_zero(found.ends));
                    if (parse_plain_token.read_pair(start, end - offset, block + second_offset,
                                                    second_end - second_offset, values)) {
                        found.starts &= found.starts - 1;
                        found.ends &= found.ends - 1;
                        values += 2;
                        p = block + second_end;
                        continue;
                    }
                }
            }
            float value = 0.0f;
            if (!parse_short_token(parse_plain_token, start, block + end, value)) {
                float read = 0.0f;
                if (parse_value_in_place({start, bytes.end}, read) != block + end) {
                    p = start;
                    goto done;
                }
                value = read;
            }
            *values++ = value;
            p = block + end;
        }
        if (found.ends != 0) break;  // no room left
        p = next;
        if (next != block) {
            move_block_to(next, next_found);
            continue;
        }
        // A token that starts the block and runs on past it, or holds the guard.
        if (bytes.end < block + 64) break;
        // Longer than a block: the grammar finds its end, and the scan starts over there.
        float value = 0.0f;
        const char* const end = parse_value_in_place({p, bytes.end}, value);
        if (end == nullptr || !is_white_space(*end)) break;
        *values++ = value;
        p = end;
        move_block_to(end, tokens_at(end));
    }
done:
    line_feeds += count_bits(found.line_feeds & low_bits(p - block));
    tokens.count = static_cast<int>(values - tokens.values);
    tokens.end = p;
    tokens.line_feeds = line_feeds;
}

}  // namespace
}  // namespace caliber
