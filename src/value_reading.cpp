#include "value_reading.hpp"

#include <algorithm>
#include <cstddef>
#include <cstdint>

#include "byte_classes.hpp"
#include "decimal_to_float.hpp"
#include "float_bits.hpp"
#include "reading_path_counts.hpp"
#include "swar_digits.hpp"

namespace caliber {

namespace {

// Significant digits of the run [begin, end) of digits and at most one point, after the
// leading zeros.
std::ptrdiff_t significant_digits(const char* begin, const char* end) {
    while (begin != end && (*begin == '0' || *begin == '.')) ++begin;
    std::ptrdiff_t count = end - begin;
    if (std::find(begin, end, '.') != end) --count;
    return count;
}

constexpr std::uint64_t POWERS_OF_TEN[] = {1, 10, 100, 1000, 10000, 100000, 1000000, 10000000};

// Entries with a part of eight digits or more: one digit at a time.
const char* parse_long_plain_value(const char* p, const char* end, bool negative, float& value) {
    const char* const begin = p;
    std::uint64_t significand = 0;
    for (; is_digit(*p); ++p) significand = significand * 10 + static_cast<unsigned>(*p - '0');
    std::ptrdiff_t digits = p - begin;
    std::ptrdiff_t fraction_length = 0;
    if (*p == '.') {
        const char* const fraction_begin = ++p;
        for (; is_digit(*p); ++p) significand = significand * 10 + static_cast<unsigned>(*p - '0');
        fraction_length = p - fraction_begin;
        digits += fraction_length;
    }
    if (p == end || *p == 'e' || *p == 'E') return nullptr;
    // Up to 19 digits the significand cannot have wrapped; beyond, only leading zeros may
    // bring the significant ones back within 19 (and the significand then holds them exactly).
    if (digits > MAX_SHORT_SIGNIFICAND_DIGITS &&
        significant_digits(begin, p) > MAX_SHORT_SIGNIFICAND_DIGITS) {
        return nullptr;
    }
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
            significand = significand * POWERS_OF_TEN[fraction_digits] +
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
