#include "stream/in_place_parsing.hpp"

#include "number/byte_classes.hpp"
#include "number/decimal_to_float.hpp"
#include "number/swar_digits.hpp"
#include "stream/entry_grammar.hpp"
#include "stream/ordinary_pass.hpp"
#include "stream/short_plain_value.hpp"

// Every parser here keeps the guard's rule (guarded_bytes.hpp): single-byte scans stop at the
// guard, and word loads start at the guard at the latest. The grammar is entry_grammar.hpp's; what
// is here are its short cases, read a word at a time, and the way back to it for the rest.
namespace caliber {

namespace {

// The longest entry read in place. A longer one is declined at once and read across blocks, so
// that one that reaches the end of the buffer is not scanned twice (entries of thousands of
// digits often do); entries near a rounding boundary, of a few hundred digits, stay in place.
constexpr std::ptrdiff_t MAX_IN_PLACE_ENTRY = 512;

// An entry of any form that lies whole before `end`, by the grammar itself, from its first
// byte; nullptr where it is none, reaches `end` or is longer than MAX_IN_PLACE_ENTRY. Out of
// line: the DecimalEntry in its frame would cost the short parsers below their stores, and a
// hardened build a stack check.
[[gnu::noinline]] const char* parse_entry_in_place(const char* p, const char* end, float& value) {
    SpanCursor in(p, end - p > MAX_IN_PLACE_ENTRY ? p + MAX_IN_PLACE_ENTRY : end);
    DecimalEntry entry;
    if (read_value_entry(in, entry) != ReadOutcome::number || in.met_end()) return nullptr;
    value = decimal_to_float(entry);
    return in.position();
}

// A value from `p`, which is no white space: a short plain value here, anything else by the
// grammar.
[[gnu::always_inline]] inline const char* parse_value(const char* p, const char* end,
                                                      float& value) {
    const char* const start = p;
    const SignStep sign = sign_step(*p);
    p += static_cast<int>(sign.present);
    const ShortDigits scanned = scan_short_digits(p);
    const char* const q = scanned.end;
    if (q == end) return nullptr;  // it may go on in the next block
    if (scanned.digits == 8 || scanned.digits == 0 || *q == 'e' || *q == 'E') {
        return parse_entry_in_place(start, end, value);
    }
    value = short_decimal_to_float(swar::value_of(scanned.word, scanned.digits),
                                   -scanned.fraction_digits, sign.negative);
    return q;
}

[[gnu::noinline]] const char* parse_value_out_of_line(const char* p, const char* end,
                                                      float& value) {
    return parse_value(p, end, value);
}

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

const char* parse_choice_in_place(GuardedBytes bytes, std::int32_t& choice) {
    assert_guarded(bytes);
    SpanCursor in(skip_white_space(bytes.begin), bytes.end);
    if (read_choice_entry(in, choice) != ReadOutcome::number || in.met_end()) return nullptr;
    return in.position();
}

const char* parse_value_in_place(GuardedBytes bytes, float& value) {
    assert_guarded(bytes);
    return parse_value(skip_white_space(bytes.begin), bytes.end, value);
}

bool parse_ordinary_pass_in_place(GuardedBytes bytes, OneDigitChoices choices, OrdinaryPass& pass) {
    assert_guarded(bytes);
    const char* p = skip_white_space(bytes.begin);
    // The choice's most common form, one digit and white space; any other goes to the grammar.
    const unsigned digit = static_cast<unsigned char>(*p) - unsigned{'0'};
    if (digit > 9 || ((choices.digits >> digit) & 1u) == 0 || !is_white_space(p[1])) return false;
    const char* const end = parse_value(skip_white_space(p + 2), bytes.end, pass.value);
    if (end == nullptr) return false;
    pass.end = end;
    pass.choice = static_cast<int>(digit);
    return true;
}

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
            end = parse_value_out_of_line(p, bytes.end, value);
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
