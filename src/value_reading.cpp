#include "value_reading.hpp"

#include <cstdint>
#include <string_view>

#include "byte_classes.hpp"
#include "decimal_to_float.hpp"
#include "float_bits.hpp"
#include "reading_path_counts.hpp"

namespace caliber {

namespace {

// Parses in place an entry that lies whole in `text` and is plain: an optional sign, then
// digits with at most one point, of which at most MAX_SHORT_SIGNIFICAND_DIGITS are significant,
// and no exponent. Returns its length and sets `value`; returns 0 and consumes nothing for
// anything else (including an entry that may go on beyond `text`), which the general reader
// then takes. The scan stops as soon as the entry cannot be plain.
std::size_t parse_plain_entry(std::string_view text, float& value) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    const char* p = begin;
    bool negative = false;
    if (p != end && (*p == '+' || *p == '-')) negative = *p++ == '-';
    const char* const digits_begin = p;
    while (p != end && *p == '0') ++p;  // leading zeros
    std::uint64_t significand = 0;
    int significant_digits = 0;
    for (; p != end && is_digit(*p); ++p) {
        if (++significant_digits > MAX_SHORT_SIGNIFICAND_DIGITS) return 0;
        significand = significand * 10 + static_cast<unsigned>(*p - '0');
    }
    std::int64_t fraction_length = 0;
    const bool point = p != end && *p == '.';
    if (point) {
        const char* const fraction_begin = ++p;
        if (significant_digits == 0) {
            while (p != end && *p == '0') ++p;  // zeros before the first significant digit
        }
        for (; p != end && is_digit(*p); ++p) {
            if (++significant_digits > MAX_SHORT_SIGNIFICAND_DIGITS) return 0;
            significand = significand * 10 + static_cast<unsigned>(*p - '0');
        }
        fraction_length = p - fraction_begin;
    }
    const bool any_digit = p - digits_begin > (point ? 1 : 0);
    if (p == end || !any_digit || *p == 'e' || *p == 'E') return 0;
    value = with_sign(short_decimal_to_float(significand, -fraction_length), negative);
    return static_cast<std::size_t>(p - begin);
}

}  // namespace

ReadOutcome read_value(InputStream& in, float& value) {
    in.consume_while(is_white_space);
    if (const std::size_t length = parse_plain_entry(in.buffered(), value)) {
        CALIBER_COUNT_READING_PATH(in_place);
        in.skip(length);
        return ReadOutcome::number;
    }
    CALIBER_COUNT_READING_PATH(general);
    DecimalEntry entry;
    const ReadOutcome outcome = read_decimal_entry(in, entry);
    if (outcome == ReadOutcome::number) value = decimal_to_float(entry);
    return outcome;
}

}  // namespace caliber
