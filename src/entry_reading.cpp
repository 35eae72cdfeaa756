#include "entry_reading.hpp"

#include "byte_classes.hpp"
#include "digit_runs.hpp"
#include "swar_digits.hpp"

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

    // Consumes a run of digits; returns how many there were.
    std::uint64_t consume_digits(InputStream& in) {
        return in.consume_run(end_of_digits, [this](const char* p, const char* end) {
            // Eight at a time while they fit, each byte made its digit's value in place.
            while (end - p >= 8 && DecimalEntry::MAX_KEPT_DIGITS - kept_ >= 8) {
                const std::uint64_t values = swar::load(p) ^ swar::ZEROS;
                swar::store(reinterpret_cast<char*>(digits_ + kept_), values);
                for (int i = 7; values != 0 && i >= 0; --i) {
                    if (digits_[kept_ + i] != 0) {
                        significant_ = kept_ + i + 1;
                        break;
                    }
                }
                kept_ += 8;
                p += 8;
            }
            for (; p != end && kept_ < DecimalEntry::MAX_KEPT_DIGITS; ++p) {
                const auto digit = static_cast<std::uint8_t>(*p - '0');
                digits_[kept_++] = digit;
                if (digit != 0) significant_ = kept_;
            }
            if (!nonzero_dropped_ && any_nonzero_digit(p, end)) nonzero_dropped_ = true;
        });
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
    return in.consume_run(end_of_zeros, [](const char*, const char*) {});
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
    // In place first, without bounds checks (the buffered bytes end with a guard), when the
    // whole choice lies in the buffered block: nearly always.
    in.peek();  // fills the buffer when it is empty
    const char* p = in.buffered_begin();
    const char* const end = in.buffered_end();
    while (is_white_space(*p)) ++p;
    bool negative = false;
    if (*p == '+' || *p == '-') negative = *p++ == '-';
    const char* const digits = p;
    // Unsigned arithmetic wraps modulo 2^32 by definition, for any number of digits.
    std::uint32_t value = 0;
    for (; is_digit(*p); ++p) value = value * 10u + static_cast<std::uint32_t>(*p - '0');
    if (p == end || p == digits) {
        // The choice may go on in the next block, or there is none: the general reading.
        if (!skip_white_space(in)) return ReadOutcome::end_of_input;
        bool explicit_sign = false;
        negative = read_sign(in, explicit_sign);
        value = 0;
        bool any_digit = false;
        in.consume_while([&](int c) {
            if (!is_digit(c)) return false;
            value = value * 10u + static_cast<std::uint32_t>(c - '0');
            any_digit = true;
            return true;
        });
        if (!any_digit) return ReadOutcome::no_number;
    } else {
        in.consume_to(p);
    }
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
