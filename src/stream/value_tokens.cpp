#include "stream/value_tokens.hpp"

#include <bit>
#include <cstddef>

#include "number/byte_classes.hpp"
#include "number/decimal_to_float.hpp"
#include "number/swar_digits.hpp"
#include "stream/entry_grammar.hpp"
#include "stream/in_place_parsing.hpp"

// The filter's scan keeps the guard's rule (guarded_bytes.hpp) as the other in-place parsers do;
// a token that is not of the usual short form goes to the grammar through parse_value_in_place.
namespace caliber {

namespace {

// The filter's usual token, in registers: whether [p, end) is a plain value of at most eight
// bytes after its sign, and that value, evaluated by the one short entry of decimal_to_float.hpp
// (inline, so that the fast path costs no call). Its end is known, so every byte of it is
// classified at once, instead of scanning up to the point and on from there. Anything else is
// left to parse_value.
[[gnu::always_inline]] inline bool parse_short_token(const char* p, const char* end, float& value) {
    const SignStep sign = sign_step(*p);
    p += static_cast<int>(sign.present);
    const std::ptrdiff_t length = end - p;
    if (static_cast<std::size_t>(length - 1) >= 8) return false;
    const std::uint64_t word = swar::load(p);
    const std::uint64_t token_bytes = ~std::uint64_t{0} >> (64 - 8 * length);
    const std::uint64_t not_digits = swar::non_digits(word) & token_bytes;
    std::uint64_t digits_word = word;
    int digits = static_cast<int>(length);
    int fraction_digits = 0;
    if (not_digits != 0) {
        // One point, and nothing else, among the digits.
        const int point = std::countr_zero(not_digits) / 8;
        if ((not_digits & (not_digits - 1)) != 0 || ((word >> (8 * point)) & 0xFF) != '.' ||
            length == 1) {
            return false;
        }
        digits_word = swar::without_byte(word, point);
        --digits;
        fraction_digits = digits - point;
    }
    value = short_decimal_to_float(swar::value_of(digits_word, digits), -fraction_digits,
                                   sign.negative);
    return true;
}

}  // namespace

void parse_value_tokens_in_place(GuardedBytes bytes, ValueTokens& tokens) {
    assert_guarded(bytes);
    const char* p = bytes.begin;
    std::uint64_t line_feeds = 0;
    int count = 0;
    for (; count < ValueTokens::CAPACITY; ++count) {
        // Usually no white space is left here: the one byte that ended the last token is taken
        // with it.
        while (is_white_space(*p)) {
            line_feeds += static_cast<std::uint64_t>(*p == '\n');
            ++p;
        }
        // Where the token ends, if it is short, found apart from reading it: so the next token's
        // start waits only for a scan of one word, not for this token's digits and point. The
        // scan takes in the token's first byte too, so that at the guard it stops at once (p is
        // at most the guard, so is the load's start).
        const char* end = p + swar::leading_above_space(swar::load(p));
        float value = 0.0f;
        if (!is_white_space(*end) || !parse_short_token(p, end, value)) {
            end = parse_value_in_place({p, bytes.end}, value);
            if (end == nullptr || !is_white_space(*end)) break;
        }
        tokens.values[count] = value;
        line_feeds += static_cast<std::uint64_t>(*end == '\n');
        p = end + 1;
    }
    tokens.count = count;
    tokens.end = p;
    tokens.line_feeds = line_feeds;
}

}  // namespace caliber
