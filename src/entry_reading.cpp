#include "entry_reading.hpp"

namespace caliber {

namespace {

bool is_white_space(int c) {
    return (c >= 0x09 && c <= 0x0D) || c == 0x20;
}
bool is_digit(int c) {
    return c >= '0' && c <= '9';
}

// Leaves the stream at the first byte that is not white space; false at the end of input.
bool skip_white_space(InputStream& in) {
    in.consume_while(is_white_space);
    return in.peek() != InputStream::END;
}

// Consumes '+' or '-' if it is next; returns whether it was '-'.
bool read_sign(InputStream& in, bool& explicit_sign) {
    const int c = in.peek();
    explicit_sign = c == '+' || c == '-';
    if (explicit_sign) in.advance();
    return c == '-';
}

// Consumes `word` byte by byte for as long as it matches.
bool read_word(InputStream& in, const char* word) {
    for (; *word != '\0'; ++word) {
        if (in.peek() != *word) return false;
        in.advance();
    }
    return true;
}

std::int64_t saturating_step(std::int64_t value, int step) {
    const std::int64_t next = value + step;
    if (next > DecimalEntry::EXPONENT_LIMIT) return DecimalEntry::EXPONENT_LIMIT;
    if (next < -DecimalEntry::EXPONENT_LIMIT) return -DecimalEntry::EXPONENT_LIMIT;
    return next;
}

// Reads the digits of an exponent after its 'e': an optional sign and any number of digits,
// none at all counting as 0.
std::int64_t read_exponent(InputStream& in) {
    bool explicit_sign = false;
    const bool negative = read_sign(in, explicit_sign);
    std::int64_t magnitude = 0;
    in.consume_while([&magnitude](int c) {
        if (!is_digit(c)) return false;
        const int digit = c - '0';
        magnitude = magnitude > (DecimalEntry::EXPONENT_LIMIT - digit) / 10
                        ? DecimalEntry::EXPONENT_LIMIT
                        : magnitude * 10 + digit;
        return true;
    });
    return negative ? -magnitude : magnitude;
}

// Reads digits with at most one point into `entry`; false when there was no digit at all.
bool read_digits(InputStream& in, DecimalEntry& entry) {
    std::uint8_t* const digits = entry.digits;
    int kept = 0;
    int significant = 0;  // kept digits up to the last nonzero one
    bool nonzero_dropped = false;
    std::int64_t point_position = 0;
    bool any_digit = false;
    bool after_point = false;
    in.consume_while([&](int c) {
        if (c == '.' && !after_point) {
            after_point = true;
            return true;
        }
        if (!is_digit(c)) return false;
        any_digit = true;
        const int digit = c - '0';
        if (kept == 0 && digit == 0) {
            // A leading zero only moves the point when it stands after it.
            if (after_point) point_position = saturating_step(point_position, -1);
            return true;
        }
        if (!after_point) point_position = saturating_step(point_position, 1);
        if (kept < DecimalEntry::MAX_KEPT_DIGITS) {
            digits[kept++] = static_cast<std::uint8_t>(digit);
            if (digit != 0) significant = kept;
        } else if (digit != 0) {
            nonzero_dropped = true;
        }
        return true;
    });
    entry.digit_count = significant;
    entry.nonzero_dropped = nonzero_dropped;
    entry.point_position = point_position;
    return any_digit;
}

}  // namespace

ReadOutcome read_choice(InputStream& in, std::int32_t& choice) {
    if (!skip_white_space(in)) return ReadOutcome::end_of_input;
    bool explicit_sign = false;
    const bool negative = read_sign(in, explicit_sign);
    // Unsigned arithmetic wraps modulo 2^32 by definition, for any number of digits.
    std::uint32_t value = 0;
    bool any_digit = false;
    in.consume_while([&](int c) {
        if (!is_digit(c)) return false;
        value = value * 10u + static_cast<std::uint32_t>(c - '0');
        any_digit = true;
        return true;
    });
    if (!any_digit) return ReadOutcome::not_a_number;
    if (negative) value = 0u - value;
    choice = static_cast<std::int32_t>(value);  // two's complement, defined since C++20
    return ReadOutcome::number;
}

ReadOutcome read_value(InputStream& in, DecimalEntry& entry) {
    if (!skip_white_space(in)) return ReadOutcome::end_of_input;
    bool explicit_sign = false;
    entry.negative = read_sign(in, explicit_sign);
    entry.kind = DecimalEntry::Kind::finite;

    if (explicit_sign) {
        const int c = in.peek();
        if (c == 'I' || c == 'N') {
            entry.kind = c == 'I' ? DecimalEntry::Kind::infinity : DecimalEntry::Kind::nan;
            return read_word(in, c == 'I' ? "INF" : "NAN") ? ReadOutcome::number
                                                           : ReadOutcome::not_a_number;
        }
    }

    if (!read_digits(in, entry)) return ReadOutcome::not_a_number;
    const int c = in.peek();
    if (c == 'e' || c == 'E') {
        in.advance();
        // Both terms are within the limit, so their sum cannot overflow 64 bits.
        entry.point_position += read_exponent(in);
    }
    return ReadOutcome::number;
}

void discard_rest_of_line(InputStream& in) {
    in.consume_while([](int c) { return c != '\n'; });
    if (in.peek() == '\n') in.advance();
}

}  // namespace caliber
