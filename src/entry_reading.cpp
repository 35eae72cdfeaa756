#include "entry_reading.hpp"

#include "byte_classes.hpp"

namespace caliber {

namespace {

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

// Collects the significant digits of an entry into `entry.digits`, keeping the first
// MAX_KEPT_DIGITS of them and a flag for any nonzero digit beyond.
class DigitCollector {
  public:
    explicit DigitCollector(DecimalEntry& entry) : digits_(entry.digits) {}

    // Consumes a run of digits; returns how many there were. (Counts of bytes read cannot
    // overflow 64 bits: 2^64 bytes would take decades to arrive at any speed a machine has.)
    std::uint64_t consume_digits(InputStream& in) {
        std::uint64_t count = 0;
        in.consume_while([this, &count](int c) {
            if (!is_digit(c)) return false;
            ++count;
            const int digit = c - '0';
            if (kept_ < DecimalEntry::MAX_KEPT_DIGITS) {
                digits_[kept_++] = static_cast<std::uint8_t>(digit);
                if (digit != 0) significant_ = kept_;
            } else if (digit != 0) {
                nonzero_dropped_ = true;
            }
            return true;
        });
        return count;
    }

    int significant() const { return significant_; }
    bool nonzero_dropped() const { return nonzero_dropped_; }

  private:
    std::uint8_t* digits_;
    int kept_ = 0;
    int significant_ = 0;  // kept digits up to the last nonzero one
    bool nonzero_dropped_ = false;
};

std::uint64_t consume_zeros(InputStream& in) {
    std::uint64_t count = 0;
    in.consume_while([&count](int c) {
        if (c != '0') return false;
        ++count;
        return true;
    });
    return count;
}

std::int64_t saturate(std::uint64_t count) {
    return count > static_cast<std::uint64_t>(DecimalEntry::EXPONENT_LIMIT)
               ? DecimalEntry::EXPONENT_LIMIT
               : static_cast<std::int64_t>(count);
}

// Reads digits with at most one point into `entry`; false when there was no digit at all.
bool read_digits(InputStream& in, DecimalEntry& entry) {
    DigitCollector collector(entry);
    // Leading zeros are not significant; before the point they do not move it either.
    const std::uint64_t leading_zeros = consume_zeros(in);
    const std::uint64_t integer_digits = collector.consume_digits(in);
    std::uint64_t fraction_zeros = 0;
    std::uint64_t fraction_digits = 0;
    const bool point = in.peek() == '.';
    if (point) {
        in.advance();
        // After the point, zeros before the first significant digit move the point left.
        if (integer_digits == 0) fraction_zeros = consume_zeros(in);
        fraction_digits = collector.consume_digits(in);
    }
    entry.digit_count = collector.significant();
    entry.nonzero_dropped = collector.nonzero_dropped();
    entry.point_position = saturate(integer_digits) - saturate(fraction_zeros);
    return leading_zeros > 0 || integer_digits > 0 || fraction_zeros > 0 || fraction_digits > 0;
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
    if (!any_digit) return ReadOutcome::no_number;
    if (negative) value = 0u - value;
    choice = static_cast<std::int32_t>(value);  // two's complement, defined since C++20
    return ReadOutcome::number;
}

ReadOutcome read_decimal_entry(InputStream& in, DecimalEntry& entry) {
    if (!skip_white_space(in)) return ReadOutcome::end_of_input;
    bool explicit_sign = false;
    entry.negative = read_sign(in, explicit_sign);
    entry.kind = DecimalEntry::Kind::finite;

    if (explicit_sign) {
        const int c = in.peek();
        if (c == 'I' || c == 'N') {
            entry.kind = c == 'I' ? DecimalEntry::Kind::infinity : DecimalEntry::Kind::nan;
            return read_word(in, c == 'I' ? "INF" : "NAN") ? ReadOutcome::number
                                                           : ReadOutcome::no_number;
        }
    }

    if (!read_digits(in, entry)) return ReadOutcome::no_number;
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
