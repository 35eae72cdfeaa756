#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "number/byte_classes.hpp"

// The guard: the one rule that lets the in-place parsers (in_place_parsing.cpp) scan without
// bounds checks. It is stated here and nowhere else; InputStream keeps it, and the parsers rely
// on it.
//
//  1. The bytes handed out, [begin, end), are always followed by GUARD at `end`: a byte that can
//     neither be white space nor continue any entry, and that lies below 0x21, where the scan
//     for the end of a token stops. So every scan of single bytes stops at the guard at the
//     latest, and a scan that stops there has met the end of the bytes: its entry may go on in
//     the next block, and the parser declines it.
//  2. After the guard, BYTES_AFTER_GUARD more bytes may be loaded, whatever they hold (stale
//     bytes of an earlier block, say: their contents are unspecified and never decide
//     anything). That lets a parser load a word of WORD_SIZE bytes, or a block of
//     BLOCK_LOAD_SIZE bytes (the filter's scan, value_token_scan.hpp), from any position up to the
//     guard itself, and no further.
namespace caliber {

inline constexpr char GUARD = '\0';
inline constexpr std::size_t WORD_SIZE = sizeof(std::uint64_t);
inline constexpr std::size_t BLOCK_LOAD_SIZE = 64;
inline constexpr std::size_t BYTES_AFTER_GUARD = BLOCK_LOAD_SIZE - 1;
// What a buffer holds beyond its bytes for the rule: the guard, and the bytes after it.
inline constexpr std::size_t GUARDED_TAIL = 1 + BYTES_AFTER_GUARD;

static_assert(!is_white_space(GUARD) && !is_digit(GUARD));
static_assert(GUARD != '+' && GUARD != '-' && GUARD != '.' && GUARD != 'e' && GUARD != 'E' &&
              GUARD != 'I' && GUARD != 'N');
static_assert(static_cast<unsigned char>(GUARD) < 0x21);
// A block loaded from the guard itself ends exactly at the last byte the rule allows; a word is
// shorter.
static_assert(BLOCK_LOAD_SIZE - 1 == BYTES_AFTER_GUARD && WORD_SIZE <= BLOCK_LOAD_SIZE);

// Bytes laid out by the rule: [begin, end), with the guard at `end`.
struct GuardedBytes {
    const char* begin;
    const char* end;
};

// Checked in the sanitizer and fuzz builds, where assertions are on.
inline void assert_guarded(GuardedBytes bytes) {
    assert(bytes.begin <= bytes.end && *bytes.end == GUARD);
    (void)bytes;
}

// Checked likewise before each load of a block or a word from `from`: the rule allows it from
// the guard at the latest.
inline void assert_load_allowed(GuardedBytes bytes, const char* from) {
    assert(bytes.begin <= from && from <= bytes.end);
    (void)bytes;
    (void)from;
}

// The one loop over white space in guarded bytes; the guard stops it.
inline const char* skip_white_space(const char* p) {
    while (is_white_space(*p)) ++p;
    return p;
}

}  // namespace caliber
