#include "value_reading.hpp"

#include <cstdint>

#include "byte_classes.hpp"
#include "decimal_to_float.hpp"
#include "float_bits.hpp"
#include "reading_path_counts.hpp"

namespace caliber {

namespace {

// Parses in place, from `p`, an entry that is plain: an optional sign, then digits with at most
// one point, of which at most MAX_SHORT_SIGNIFICAND_DIGITS are significant, and no exponent.
// Returns where it ends and sets `value`; returns nullptr for anything else, including an entry
// that reaches `end` (the guard: it may go on in the next block). The general reader then takes
// the entry. The scan stops as soon as the entry cannot be plain.
const char* parse_plain_entry(const char* p, const char* end, float& value) {
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* const digits_begin = p;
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
    const bool any_digit = p - digits_begin > (point ? 1 : 0);
    if (p == end || !any_digit || *p == 'e' || *p == 'E') return nullptr;
    value = with_sign(short_decimal_to_float(significand, -fraction_length), negative);
    return p;
}

}  // namespace

ReadOutcome read_value(InputStream& in, float& value) {
    in.peek();  // fills the buffer when it is empty
    const char* p = in.buffered_begin();
    const char* const end = in.buffered_end();
    while (is_white_space(*p)) ++p;  // the guard stops it
    if (p != end) {
        if (const char* const entry_end = parse_plain_entry(p, end, value)) {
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
