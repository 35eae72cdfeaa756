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
    constexpr int MAX_DIGITS = 19;  // 10^19 - 1 fits in 64 bits
    std::size_t i = 0;
    bool negative = false;
    if (i < text.size() && (text[i] == '+' || text[i] == '-')) negative = text[i++] == '-';
    std::uint64_t significand = 0;
    int digits = 0;
    int exponent10 = 0;  // at most the length of a buffer in magnitude
    bool any_digit = false;
    bool after_point = false;
    for (; i < text.size(); ++i) {
        const char c = text[i];
        if (is_digit(c)) {
            any_digit = true;
            if (after_point) --exponent10;
            if (significand == 0 && c == '0') continue;  // a leading zero
            if (++digits > MAX_DIGITS) return std::nullopt;
            significand = significand * 10 + static_cast<unsigned>(c - '0');
        } else if (c == '.' && !after_point) {
            after_point = true;
        } else {
            break;
        }
    }
    if (i == text.size() || !any_digit || text[i] == 'e' || text[i] == 'E') return std::nullopt;
    if (significand == 0) return PlainEntry{i, signed_zero(negative)};
    const auto magnitude = fast_decimal_to_float(significand, exponent10);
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
