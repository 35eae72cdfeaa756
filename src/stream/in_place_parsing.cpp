#include "stream/in_place_parsing.hpp"

#include "number/byte_classes.hpp"
#include "number/decimal_exact_path.hpp"
#include "number/decimal_fast_path.hpp"
#include "number/float_bits.hpp"
#include "number/powers_of_ten.hpp"
#include "number/swar_digits.hpp"
#include "number/value_range.hpp"

// Every scan here stops at the guard after the buffered bytes, or earlier: neither white space,
// a sign, a digit nor a point can be the guard, and the scan for a token's end stops at any byte
// below 0x21, which the guard is. Eight-byte loads start at most one past the guard.
namespace caliber {

namespace {

// What decimal_to_float does, with the fast path in line and the rest kept out of it: a
// DecimalEntry in the parsers' own frame would cost every call its stores, and a hardened build
// a stack check, since the entry holds an array.
[[gnu::noinline]] float plain_value_exactly(std::uint64_t significand, int fraction_digits,
                                            bool negative) {
    DecimalEntry entry;
    entry.negative = negative;
    entry.leading = significand;
    entry.exponent10 = -fraction_digits;
    return exact_decimal_to_float(entry);
}

inline float plain_value(std::uint64_t significand, int fraction_digits, bool negative) {
    float magnitude = 0.0f;
    if (fast_decimal_to_float(significand, -fraction_digits, magnitude)) {
        return with_sign(magnitude, negative);
    }
    return plain_value_exactly(significand, fraction_digits, negative);
}

// Values with a part of eight digits or more: one digit at a time, stopping as soon as there
// are too many significant digits for the entry to be plain.
const char* parse_long_plain_value(const char* p, const char* end, bool negative, float& value) {
    const char* const begin = p;
    while (*p == '0') ++p;  // leading zeros
    std::uint64_t significand = 0;
    int significant_digits = 0;
    for (; is_digit(*p); ++p) {
        if (++significant_digits > MAX_SHORT_SIGNIFICAND_DIGITS) return nullptr;
        significand = significand * 10 + static_cast<unsigned>(*p - '0');
    }
    int fraction_length = 0;
    const bool point = *p == '.';
    if (point) {
        const char* const fraction_begin = ++p;
        if (significant_digits == 0) {
            while (*p == '0') ++p;  // zeros before the first significant digit
        }
        for (; is_digit(*p); ++p) {
            if (++significant_digits > MAX_SHORT_SIGNIFICAND_DIGITS) return nullptr;
            significand = significand * 10 + static_cast<unsigned>(*p - '0');
        }
        fraction_length = static_cast<int>(p - fraction_begin);  // within one block
    }
    const bool any_digit = p - begin > (point ? 1 : 0);
    if (p == end || !any_digit || *p == 'e' || *p == 'E') return nullptr;
    value = plain_value(significand, fraction_length, negative);
    return p;
}

// The digits of a value that has at most seven, read without a branch per digit or on the
// point: the point, if one follows the integer digits, is squeezed out of the word (the bytes
// after it moved down by one), so that one fold reads integer and fraction digits together.
struct ShortDigits {
    std::uint64_t word;   // the digits from its first byte on
    int digits;           // how many: 0 to 7, or 8 for a value that may have more
    int fraction_digits;  // how many of them follow the point
    const char* end;      // the byte after the value
};

// From `p`, after the sign. The second load may start one past the guard, where it is not used.
inline ShortDigits scan_short_digits(const char* p) {
    const std::uint64_t word = swar::load(p);
    const int integer_digits = swar::leading_digits(word);
    if (integer_digits == 8) return {word, 8, 0, p};
    const bool point = p[integer_digits] == '.';
    const std::uint64_t integer_bytes = (std::uint64_t{1} << (8 * integer_digits)) - 1;
    const std::uint64_t moved_down = point ? ~integer_bytes : 0;
    const std::uint64_t digits_word = (word & ~moved_down) | (swar::load(p + 1) & moved_down);
    const int digits = swar::leading_digits(digits_word);
    return {digits_word, digits, point ? digits - integer_digits : 0,
            p + digits + static_cast<int>(point)};
}

// A plain value from `p`, which is no white space.
[[gnu::always_inline]] inline const char* parse_plain_value(const char* p, const char* end,
                                                            float& value) {
    const bool negative = *p == '-';
    p += static_cast<int>(*p == '+' || *p == '-');
    const ShortDigits scanned = scan_short_digits(p);
    if (scanned.digits == 8) return parse_long_plain_value(p, end, negative, value);
    const char* const q = scanned.end;
    if (scanned.digits == 0 || q == end || *q == 'e' || *q == 'E') return nullptr;
    value = plain_value(swar::value_of(scanned.word, scanned.digits), scanned.fraction_digits,
                        negative);
    return q;
}

[[gnu::noinline]] const char* parse_plain_value_out_of_line(const char* p, const char* end,
                                                            float& value) {
    return parse_plain_value(p, end, value);
}

// 10^-k and -10^-k for the fraction digits a short value can have, so that the sign costs the
// filter nothing: the product by -10^-k is exactly the negated product.
inline constexpr auto SIGNED_INVERSE_POWERS = [] {
    struct {
        double power[2][8];
    } table{};
    for (int k = 0; k < 8; ++k) {
        table.power[0][k] = power_of_ten(-k);
        table.power[1][k] = -power_of_ten(-k);
    }
    return table;
}();

// The filter's usual token, all in registers and without a call: whether [p, end) is a plain
// value of at most eight bytes after its sign that the fast path decides, and that value. Its
// end is known, so every byte of it is classified at once, instead of scanning up to the point
// and on from there.
[[gnu::always_inline]] inline bool parse_short_token(const char* p, const char* end, float& value) {
    const bool negative = *p == '-';
    p += static_cast<int>(*p == '+' || *p == '-');
    const std::ptrdiff_t length = end - p;
    if (static_cast<std::size_t>(length - 1) >= 8) return false;
    const std::uint64_t word = swar::load(p);
    const std::uint64_t token_bytes = ~std::uint64_t{0} >> (64 - 8 * length);
    const std::uint64_t not_digits = swar::non_digits(word) & token_bytes;
    std::uint64_t digits_word = word;
    int digits = static_cast<int>(length);
    int fraction_digits = 0;
    if (not_digits != 0) {
        // One point, and nothing else, among the digits: squeezed out, the bytes after it
        // moved down by one.
        const int point = std::countr_zero(not_digits) / 8;
        if ((not_digits & (not_digits - 1)) != 0 || ((word >> (8 * point)) & 0xFF) != '.' ||
            length == 1) {
            return false;
        }
        const std::uint64_t before_point = (std::uint64_t{1} << (8 * point)) - 1;
        digits_word = (word & before_point) | ((word >> 8) & ~before_point);
        --digits;
        fraction_digits = digits - point;
    }
    const double product = static_cast<double>(swar::value_of(digits_word, digits)) *
                           SIGNED_INVERSE_POWERS.power[negative][fraction_digits];
    return narrow_fast_product(product, value);
}

}  // namespace

const char* parse_choice_in_place(GuardedBytes bytes, std::int32_t& choice) {
    const char* p = skip_white_space(bytes.begin);
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* const digits = p;
    // Unsigned arithmetic wraps modulo 2^32 by definition, for any number of digits.
    std::uint32_t value = 0;
    for (; is_digit(*p); ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    if (p == bytes.end || p == digits) return nullptr;
    if (negative) value = 0u - value;
    choice = static_cast<std::int32_t>(value);  // two's complement, defined since C++20
    return p;
}

const char* parse_value_in_place(GuardedBytes bytes, float& value) {
    return parse_plain_value(skip_white_space(bytes.begin), bytes.end, value);
}

bool parse_ordinary_pass_in_place(GuardedBytes bytes, OrdinaryPass& pass) {
    const char* p = skip_white_space(bytes.begin);
    const char choice = *p;
    if ((choice != '1' && choice != '2') || !is_white_space(p[1])) return false;
    const char* const end = parse_plain_value(skip_white_space(p + 2), bytes.end, pass.value);
    if (end == nullptr) return false;
    pass.end = end;
    pass.choice = choice - '0';
    return true;
}

void parse_value_tokens_in_place(GuardedBytes bytes, ValueTokens& tokens) {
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
        // start waits only for a scan of one word, not for this token's digits and point.
        // (The first byte is no white space; the load may start one past the guard.)
        const char* end = p + 1 + swar::leading_above_space(swar::load(p + 1));
        float value = 0.0f;
        if (!is_white_space(*end) || !parse_short_token(p, end, value)) {
            end = parse_plain_value_out_of_line(p, bytes.end, value);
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
