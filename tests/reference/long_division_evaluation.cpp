#include "long_division_evaluation.hpp"

#include <bit>
#include <cctype>
#include <cmath>

#include "number/float_bits.hpp"
#include "number/float_narrowing.hpp"
#include "reference_big_integer.hpp"

// Written by hand for the reason src/number/decimal_exact_path.cpp gives: no library rounds to 64 bits,
// then 53, then 24 everywhere.
namespace caliber::reference {

namespace {

struct Binary {
    std::uint64_t significand;
    int exponent2;  // value = significand * 2^exponent2
};

BigInteger digits_to_integer(const std::uint8_t* digits, int digit_count) {
    BigInteger n;
    for (int i = 0; i < digit_count; ++i) n.multiply_add(10, digits[i]);
    return n;
}

// Rounds n * 2^exponent2 (plus less than one unit of n when `sticky`) to 64 significant bits.
Binary round_to_64_bits(const BigInteger& n, int exponent2, bool sticky) {
    const int length = n.bit_length();
    if (length <= 64) return {n.bits_from(0), exponent2};  // exact; `sticky` is never set here
    const int shift = length - 64;
    std::uint64_t significand = n.bits_from(shift);
    const bool half = n.bit(shift - 1);
    const bool rest = sticky || n.any_bit_below(shift - 1);
    int exponent = exponent2 + shift;
    if (half && (rest || (significand & 1u) != 0)) {
        if (++significand == 0) {
            significand = std::uint64_t{1} << 63;
            ++exponent;
        }
    }
    return {significand, exponent};
}

// Rounds an exact 64-bit value to 53 bits, ties to even, and builds the double.
double round_to_double(Binary value) {
    const auto length = static_cast<int>(std::bit_width(value.significand));
    std::uint64_t significand = value.significand;
    int exponent = value.exponent2;
    if (length > 53) {
        const int drop = length - 53;
        const std::uint64_t dropped = significand & ((std::uint64_t{1} << drop) - 1);
        const std::uint64_t half = std::uint64_t{1} << (drop - 1);
        significand >>= drop;
        exponent += drop;
        if (dropped > half || (dropped == half && (significand & 1u) != 0)) ++significand;
    }
    // At most 2^53 and far inside the normal range of double: exact.
    return std::ldexp(static_cast<double>(significand), exponent);
}

}  // namespace

double long_division_decimal_to_double(const std::uint8_t* digits, int digit_count,
                                       int exponent10) {
    BigInteger n = digits_to_integer(digits, digit_count);
    if (exponent10 >= 0) {
        // n * 10^e = (n * 5^e) * 2^e, an integer below 10^40.
        n.multiply_by_power_of_five(exponent10);
        return round_to_double(round_to_64_bits(n, exponent10, false));
    }
    // n * 10^e = n * 2^e / 5^-e. Scale n by 2^s so that the quotient q = floor(n * 2^s / 5^-e)
    // lies in (2^64, 2^66): then q holds the 64 bits and the rounding bit, and the remainder
    // only tells whether anything lies below them.
    BigInteger divisor(1);
    divisor.multiply_by_power_of_five(-exponent10);
    const int scale = 65 + divisor.bit_length() - n.bit_length();
    if (scale >= 0) {
        n.shift_left(scale);
    } else {
        divisor.shift_left(-scale);
    }
    // Long division, one quotient bit at a time.
    constexpr int QUOTIENT_BITS = 66;
    BigInteger quotient;
    divisor.shift_left(QUOTIENT_BITS - 1);
    for (int bit = QUOTIENT_BITS - 1; bit >= 0; --bit) {
        if (compare(n, divisor) >= 0) {
            n.subtract(divisor);
            quotient.set_bit(bit);
        }
        divisor.shift_right_one();
    }
    return round_to_double(round_to_64_bits(quotient, exponent10 - scale, !n.is_zero()));
}

float long_division_entry_to_float(std::string_view entry) {
    std::size_t i = 0;
    const bool negative = !entry.empty() && entry[0] == '-';
    if (!entry.empty() && (entry[0] == '-' || entry[0] == '+')) ++i;
    const std::string_view rest = entry.substr(i);
    if (rest == "INF") return signed_infinity(negative);
    if (rest == "NAN") return signed_nan(negative);

    // The significant digits, and where the point stands among them: the value is
    // 0.d1d2d3... * 10^position. Beyond 200 digits only whether a nonzero one follows matters,
    // since every rounding threshold has fewer than 171 significant digits: one nonzero digit
    // stands in for them all.
    constexpr int KEPT = 200;
    std::uint8_t digits[KEPT + 1] = {};
    int count = 0;
    bool dropped_nonzero = false;
    long long position = 0;
    bool point = false;
    constexpr long long LIMIT = 1'000'000'000'000;  // saturation, far beyond every range
    for (; i < entry.size() &&
           (std::isdigit(static_cast<unsigned char>(entry[i])) || entry[i] == '.');
         ++i) {
        if (entry[i] == '.') {
            point = true;
            continue;
        }
        const int digit = entry[i] - '0';
        if (count == 0 && digit == 0) {
            if (point && position > -LIMIT) --position;
            continue;
        }
        if (!point && position < LIMIT) ++position;
        if (count < KEPT) {
            digits[count++] = static_cast<std::uint8_t>(digit);
        } else if (digit != 0) {
            dropped_nonzero = true;
        }
    }
    if (i < entry.size()) {  // the exponent
        ++i;
        const bool exponent_negative = i < entry.size() && entry[i] == '-';
        if (i < entry.size() && (entry[i] == '-' || entry[i] == '+')) ++i;
        long long exponent = 0;
        for (; i < entry.size(); ++i) {
            if (exponent < LIMIT) exponent = exponent * 10 + (entry[i] - '0');
        }
        position += exponent_negative ? -exponent : exponent;
    }
    while (count > 0 && digits[count - 1] == 0) --count;

    float magnitude = 0.0f;
    if (count == 0 || position < -47) {
        magnitude = 0.0f;  // below 10^-48: zero even after every rounding
    } else if (position > 40) {
        magnitude = signed_infinity(false);  // 10^40 and up: infinite
    } else {
        if (dropped_nonzero) {
            while (count < KEPT) digits[count++] = 0;
            digits[count++] = 1;
        }
        const auto exponent10 = static_cast<int>(position) - count;
        magnitude = narrow_to_float(long_division_decimal_to_double(digits, count, exponent10));
    }
    return with_sign(magnitude, negative);
}

}  // namespace caliber::reference
