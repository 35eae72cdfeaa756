#include "stream/stream_reading.hpp"

#include "number/byte_classes.hpp"
#include "number/decimal_to_float.hpp"
#include "number/powers_of_ten.hpp"
#include "number/swar_digits.hpp"
#include "number/value_range.hpp"
#include "stream/in_place_parsing.hpp"

namespace caliber {

namespace {

// Leaves the stream at the first byte that is not white space; false at the end of input.
bool skip_white_space_across_blocks(InputStream& in) {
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

// Collects the significant digits of an entry into `entry` as its evaluation takes them: the
// first MAX_SHORT_SIGNIFICAND_DIGITS folded into `leading`, the next ones up to MAX_KEPT_DIGITS
// into `tail`, and a flag for any nonzero digit beyond.
class DigitCollector {
  public:
    explicit DigitCollector(DecimalEntry& entry) : entry_(entry) {}

    // Consumes a run of digits; returns how many there were.
    std::uint64_t consume_digits(InputStream& in) {
        return in.consume_run(swar::end_of_digits, [this](const char* p, const char* end) {
            // [p, end) holds only digits, so eight of them fold at once.
            while (end - p >= 8 && MAX_SHORT_SIGNIFICAND_DIGITS - leading_kept_ >= 8) {
                entry_.leading = entry_.leading * INTEGER_POWERS_OF_TEN.power[8] +
                                 swar::value_of(swar::load(p), 8);
                leading_kept_ += 8;
                p += 8;
            }
            for (; p != end && leading_kept_ < MAX_SHORT_SIGNIFICAND_DIGITS; ++p) {
                entry_.leading = entry_.leading * 10 + static_cast<std::uint8_t>(*p - '0');
                ++leading_kept_;
            }
            std::uint8_t* const tail = entry_.tail;
            // Eight at a time while they fit, each byte made its digit's value in place.
            while (end - p >= 8 && DecimalEntry::MAX_TAIL_DIGITS - tail_kept_ >= 8) {
                const std::uint64_t values = swar::load(p) ^ swar::ZEROS;
                swar::store(reinterpret_cast<char*>(tail + tail_kept_), values);
                for (int i = 7; values != 0 && i >= 0; --i) {
                    if (tail[tail_kept_ + i] != 0) {
                        tail_significant_ = tail_kept_ + i + 1;
                        break;
                    }
                }
                tail_kept_ += 8;
                p += 8;
            }
            for (; p != end && tail_kept_ < DecimalEntry::MAX_TAIL_DIGITS; ++p) {
                const auto digit = static_cast<std::uint8_t>(*p - '0');
                tail[tail_kept_++] = digit;
                if (digit != 0) tail_significant_ = tail_kept_;
            }
            if (!entry_.nonzero_dropped && swar::any_nonzero_digit(p, end)) {
                entry_.nonzero_dropped = true;
            }
        });
    }

    // How many kept digits the value's last place is behind: the leading ones as folded, and
    // the tail up to its last nonzero digit, which is all of it that `tail_count` records.
    int finish() {
        entry_.tail_count = tail_significant_;
        return leading_kept_ + tail_significant_;
    }

  private:
    DecimalEntry& entry_;
    int leading_kept_ = 0;
    int tail_kept_ = 0;
    int tail_significant_ = 0;
};

std::uint64_t consume_zeros(InputStream& in) {
    return in.consume_run(swar::end_of_zeros, [](const char*, const char*) {});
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
    // The entry is 0.d1d2d3... * 10^position; its kept digits end `kept` places further on.
    const int kept = collector.finish();
    entry.exponent10 = saturate(integer_digits) - saturate(fraction_zeros) - kept;
    return leading_zeros > 0 || integer_digits > 0 || fraction_zeros > 0 || fraction_digits > 0;
}

}  // namespace

ReadOutcome read_choice(InputStream& in, std::int32_t& choice) {
    if (const char* const end = parse_choice_in_place(in.buffered(), choice)) {
        in.consume_to(end);
        return ReadOutcome::number;
    }
    if (!skip_white_space_across_blocks(in)) return ReadOutcome::end_of_input;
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

ReadOutcome read_value(InputStream& in, float& value) {
    if (const char* const end = parse_value_in_place(in.buffered(), value)) {
        in.consume_to(end);
        return ReadOutcome::number;
    }
    DecimalEntry entry;
    const ReadOutcome outcome = read_decimal_entry(in, entry);
    if (outcome == ReadOutcome::number) value = decimal_to_float(entry);
    return outcome;
}

ReadOutcome read_decimal_entry(InputStream& in, DecimalEntry& entry) {
    if (!skip_white_space_across_blocks(in)) return ReadOutcome::end_of_input;
    entry.kind = DecimalEntry::Kind::finite;
    entry.nonzero_dropped = false;
    entry.leading = 0;
    entry.exponent10 = 0;
    entry.tail_count = 0;
    bool explicit_sign = false;
    entry.negative = read_sign(in, explicit_sign);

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
        // Each term is within the limit, so their sum cannot overflow 64 bits.
        entry.exponent10 += read_exponent(in);
    }
    return ReadOutcome::number;
}

void discard_rest_of_line(InputStream& in) {
    in.consume_while([](int c) { return c != '\n'; });
    if (in.peek() == '\n') in.advance();
}

}  // namespace caliber
