#include "value_reading.hpp"

#include <cstdint>
#include <optional>
#include <string_view>

#include "byte_classes.hpp"
#include "decimal_fast_path.hpp"
#include "decimal_to_float.hpp"
#include "float_bits.hpp"

namespace caliber {

namespace {

struct PlainEntry {
    std::size_t length;
    float value;
};

// Parses in place an entry that lies whole in `text` and is plain: an optional sign, at most 19
// significant digits with at most one point, no exponent, and a value that the fast path
// evaluates. Anything else (including an entry that may go on beyond `text`) gives nothing,
// consumes nothing, and is left to the general reader, which handles every entry.
std::optional<PlainEntry> parse_plain_entry(std::string_view text) {
    const std::size_t size = text.size();
    std::size_t i = 0;
    bool negative = false;
    if (i < size && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    const std::size_t start = i;
    while (i < size && text[i] == '0') ++i;  // leading zeros
    // With more than 19 digits the significand wraps (defined for unsigned types) and the entry
    // is refused below.
    std::uint64_t significand = 0;
    const std::size_t integer_start = i;
    for (; i < size && is_digit(text[i]); ++i) significand = significand * 10 + (text[i] - '0');
    std::size_t digits = i - integer_start;
    std::size_t fraction_length = 0;
    const bool point = i < size && text[i] == '.';
    if (point) {
        const std::size_t fraction_start = ++i;
        if (digits == 0) {
            while (i < size && text[i] == '0') ++i;  // zeros before the first significant digit
        }
        const std::size_t significant_start = i;
        for (; i < size && is_digit(text[i]); ++i) significand = significand * 10 + (text[i] - '0');
        digits += i - significant_start;
        fraction_length = i - fraction_start;
    }
    const bool any_digit = i - start > (point ? 1u : 0u);
    if (i == size || !any_digit || digits > FAST_PATH_MAX_DIGITS || text[i] == 'e' ||
        text[i] == 'E') {
        return std::nullopt;
    }
    if (significand == 0) return PlainEntry{i, signed_zero(negative)};
    // The fraction is at most a buffer long, so the exponent fits an int.
    const auto magnitude = fast_decimal_to_float(significand, -static_cast<int>(fraction_length));
    if (!magnitude) return std::nullopt;
    return PlainEntry{i, with_sign(*magnitude, negative)};
}

}  // namespace

ReadOutcome read_float(InputStream& in, float& value) {
    in.consume_while(is_white_space);
    if (const auto plain = parse_plain_entry(in.buffered())) {
        in.skip(plain->length);
        value = plain->value;
        return ReadOutcome::number;
    }
    DecimalEntry entry;
    const ReadOutcome outcome = read_value(in, entry);
    if (outcome == ReadOutcome::number) value = decimal_to_float(entry);
    return outcome;
}

}  // namespace caliber
