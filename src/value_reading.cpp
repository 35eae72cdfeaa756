#include "value_reading.hpp"

#include <cstddef>
#include <cstdint>

#include "byte_classes.hpp"
#include "decimal_to_float.hpp"
#include "float_bits.hpp"
#include "reading_path_counts.hpp"
#include "swar_digits.hpp"
#include "value_range.hpp"

namespace caliber {

namespace {

// Entries with a part of eight digits or more: one digit at a time, stopping as soon as there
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
    std::int64_t fraction_length = 0;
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
        fraction_length = p - fraction_begin;
    }
    const bool any_digit = p - begin > (point ? 1 : 0);
    if (p == end || !any_digit || *p == 'e' || *p == 'E') return nullptr;
    value = with_sign(short_decimal_to_float(significand, -fraction_length), negative);
    return p;
}

}  // namespace

// Without bounds checks or a branch per digit: the guard byte at `end` is neither a digit nor a
// point, and the bytes after it are there to be read eight at a time.
const char* parse_plain_value(const char* p, const char* end, float& value) {
    const bool negative = *p == '-';
    if (*p == '+' || *p == '-') ++p;
    const int integer_digits = swar::leading_digits(swar::load(p));
    if (integer_digits == 8) return parse_long_plain_value(p, end, negative, value);
    std::uint64_t significand =
        integer_digits == 0 ? 0 : swar::value_of(swar::load(p), integer_digits);
    const char* q = p + integer_digits;
    int fraction_digits = 0;
    if (*q == '.') {
        const std::uint64_t fraction = swar::load(q + 1);
        fraction_digits = swar::leading_digits(fraction);
        if (fraction_digits == 8) return parse_long_plain_value(p, end, negative, value);
        if (fraction_digits != 0) {
            significand = significand * INTEGER_POWERS_OF_TEN.power[fraction_digits] +
                          swar::value_of(fraction, fraction_digits);
        }
        q += 1 + fraction_digits;
    }
    if (integer_digits + fraction_digits == 0 || q == end || *q == 'e' || *q == 'E') {
        return nullptr;
    }
    value = with_sign(short_decimal_to_float(significand, -fraction_digits), negative);
    return q;
}

ReadOutcome read_value(InputStream& in, float& value) {
    in.peek();  // fills the buffer when it is empty
    const char* p = in.buffered_begin();
    const char* const end = in.buffered_end();
    while (is_white_space(*p)) ++p;  // the guard stops it
    if (p != end) {
        if (const char* const entry_end = parse_plain_value(p, end, value)) {
            CALIBER_COUNT_READING_PATH(in_place);
            in.consume_to(entry_end);
            return ReadOutcome::number;
        }
    }
    CALIBER_COUNT_READING_PATH(general);
    DecimalEntry entry;
    const ReadOutcome outcome = read_decimal_entry(in, entry);
    if (outcome == ReadOutcome::number) value = decimal_to_float(entry);
    return outcome;
}

}  // namespace caliber
