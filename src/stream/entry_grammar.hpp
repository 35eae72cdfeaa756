#pragma once

#include <cstdint>

#include "number/byte_classes.hpp"
#include "number/decimal_entry.hpp"
#include "number/digit_runs.hpp"
#include "number/powers_of_ten.hpp"
#include "number/swar_digits.hpp"
#include "number/value_range.hpp"

// The grammar of the two kinds of entry, written once for every reader: the readers across
// blocks run it on an InputStream, the in-place parsers and the reading of a whole argument on
// a SpanCursor over bytes in memory. A cursor is what the grammar needs of its bytes:
//
//   int peek();                        the next byte (0 to 255), or Cursor::END
//   void advance();                    past the byte peek() gave
//   void consume_while(accept);        past every byte accept(byte) takes, stopping at one refused
//   uint64_t consume_run(run_end, take);  past a run, handing each stretch [p, stop) of it to take
//
// Each reader starts at the entry's first byte (white space is the caller's to skip), consumes
// exactly the entry, and leaves the first byte that cannot continue it unread.
namespace caliber {

// `no_number`: what stands there is not an entry of the kind asked for, such as a letter or a
// lone sign. (A NaN entry, +NAN or -NAN, is a number like any other value.)
enum class ReadOutcome { number, no_number, end_of_input };

// The sign step of every reader: an optional '+' or '-', minus for '-'.
struct SignStep {
    bool negative;
    bool present;
};
constexpr SignStep sign_step(int c) {
    return {c == '-', c == '+' || c == '-'};
}

// Bytes that lie whole in memory, [p, end), read without looking past `end`. Whether a step met
// `end` tells whether the entry might go on beyond it.
class SpanCursor {
  public:
    static constexpr int END = -1;

    SpanCursor(const char* p, const char* end) : p_(p), end_(end) {}

    int peek() {
        if (p_ == end_) {
            met_end_ = true;
            return END;
        }
        return static_cast<unsigned char>(*p_);
    }
    void advance() { ++p_; }
    template <class Accept>
    void consume_while(Accept accept) {
        while (p_ != end_ && accept(static_cast<unsigned char>(*p_))) ++p_;
        met_end_ = met_end_ || p_ == end_;
    }
    template <class RunEnd, class Take>
    std::uint64_t consume_run(RunEnd run_end, Take take) {
        const char* const stop = run_end(p_, end_);
        take(p_, stop);
        const auto length = static_cast<std::uint64_t>(stop - p_);
        p_ = stop;
        met_end_ = met_end_ || p_ == end_;
        return length;
    }

    const char* position() const { return p_; }
    bool met_end() const { return met_end_; }

  private:
    const char* p_;
    const char* end_;
    bool met_end_ = false;
};

namespace entry_grammar_detail {

template <class Cursor>
SignStep read_sign(Cursor& in) {
    const SignStep sign = sign_step(in.peek());
    if (sign.present) in.advance();
    return sign;
}

// Consumes `word` byte by byte for as long as it matches.
template <class Cursor>
bool read_word(Cursor& in, const char* word) {
    for (; *word != '\0'; ++word) {
        if (in.peek() != *word) return false;
        in.advance();
    }
    return true;
}

// The digits of an exponent after its 'e': an optional sign and any number of digits, none at
// all counting as 0.
template <class Cursor>
std::int64_t read_exponent(Cursor& in) {
    const bool negative = read_sign(in).negative;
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
    template <class Cursor>
    std::uint64_t consume_digits(Cursor& in) {
        return in.consume_run(end_of_digit_run,
                              [this](const char* p, const char* end) { take(p, end); });
    }

    // How many kept digits the value's last place is behind: the leading ones as folded, and
    // the tail up to its last nonzero digit, which is all of it that `tail_count` records. The
    // tail's zeros at its end are found here, once, a word at a time, rather than while copying.
    int finish() {
        const std::uint8_t* const tail = entry_.tail;
        int significant = tail_kept_;
        while (significant >= 8 &&
               swar::load(reinterpret_cast<const char*>(tail) + significant - 8) == 0) {
            significant -= 8;
        }
        while (significant > 0 && tail[significant - 1] == 0) --significant;
        entry_.tail_count = significant;
        return leading_kept_ + significant;
    }

  private:
    // [p, end) holds only digits, so eight of them fold at once.
    void take(const char* p, const char* end) {
        while (end - p >= 8 && MAX_SHORT_SIGNIFICAND_DIGITS - leading_kept_ >= 8) {
            entry_.leading =
                entry_.leading * INTEGER_POWERS_OF_TEN.power[8] + swar::value_of(swar::load(p), 8);
            leading_kept_ += 8;
            p += 8;
        }
        // The last few leading digits from one word too, where a whole word lies in the run.
        if (end - p >= 8 && leading_kept_ < MAX_SHORT_SIGNIFICAND_DIGITS) {
            const int count = MAX_SHORT_SIGNIFICAND_DIGITS - leading_kept_;
            entry_.leading = entry_.leading * INTEGER_POWERS_OF_TEN.power[count] +
                             swar::value_of(swar::load(p), count);
            leading_kept_ += count;
            p += count;
        }
        for (; p != end && leading_kept_ < MAX_SHORT_SIGNIFICAND_DIGITS; ++p) {
            entry_.leading = entry_.leading * 10 + static_cast<std::uint8_t>(*p - '0');
            ++leading_kept_;
        }
        // How many go to the tail, counted first, so that the copy's loops test nothing else.
        std::uint8_t* const tail = entry_.tail + tail_kept_;
        const std::ptrdiff_t room = DecimalEntry::MAX_TAIL_DIGITS - tail_kept_;
        const std::ptrdiff_t count = end - p < room ? end - p : room;
        // Eight at a time, each byte made its digit's value in place; the rest, when there are
        // eight or more in all, as the last eight again, which rewrites some with their values.
        std::ptrdiff_t i = 0;
        for (; count - i >= 8; i += 8) {
            swar::store(reinterpret_cast<char*>(tail + i), swar::load(p + i) ^ swar::ZEROS);
        }
        if (i < count && count >= 8) {
            swar::store(reinterpret_cast<char*>(tail + count - 8),
                        swar::load(p + count - 8) ^ swar::ZEROS);
            i = count;
        }
        for (; i < count; ++i) tail[i] = static_cast<std::uint8_t>(p[i] - '0');
        tail_kept_ += static_cast<int>(count);
        p += count;
        if (!entry_.nonzero_dropped && swar::any_nonzero_digit(p, end)) {
            entry_.nonzero_dropped = true;
        }
    }

    DecimalEntry& entry_;
    int leading_kept_ = 0;
    int tail_kept_ = 0;
};

template <class Cursor>
std::uint64_t consume_zeros(Cursor& in) {
    return in.consume_run(swar::end_of_zeros, [](const char*, const char*) {});
}

constexpr std::int64_t saturate(std::uint64_t count) {
    return count > static_cast<std::uint64_t>(DecimalEntry::EXPONENT_LIMIT)
               ? DecimalEntry::EXPONENT_LIMIT
               : static_cast<std::int64_t>(count);
}

// Digits with at most one point, into `entry`; false when there was no digit at all.
template <class Cursor>
bool read_digits(Cursor& in, DecimalEntry& entry) {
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

}  // namespace entry_grammar_detail

// A choice: an optional sign and decimal digits, taken modulo 2^32 as a signed 32-bit integer.
template <class Cursor>
ReadOutcome read_choice_entry(Cursor& in, std::int32_t& choice) {
    if (in.peek() == Cursor::END) return ReadOutcome::end_of_input;
    const bool negative = entry_grammar_detail::read_sign(in).negative;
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

// A value, unevaluated: an optional sign, then digits with at most one point and at least one
// digit in all, then optionally an exponent (e or E, an optional sign and any number of
// digits); or, right after an explicit sign, INF or NAN.
template <class Cursor>
ReadOutcome read_value_entry(Cursor& in, DecimalEntry& entry) {
    using namespace entry_grammar_detail;
    if (in.peek() == Cursor::END) return ReadOutcome::end_of_input;
    entry.kind = DecimalEntry::Kind::finite;
    entry.nonzero_dropped = false;
    entry.leading = 0;
    entry.exponent10 = 0;
    entry.tail_count = 0;
    const SignStep sign = read_sign(in);
    entry.negative = sign.negative;

    if (sign.present) {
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

}  // namespace caliber
