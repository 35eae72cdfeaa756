#pragma once

// Exact decimal expansions of floats with string arithmetic, independent of the program's
// displays and of the C library: a finite float is M * 2^E, which is M * 5^-E / 10^-E for E < 0.
#include <bit>
#include <cmath>
#include <cstdint>
#include <string>

namespace caliber::reference {

// `digits` (most significant first) times a small factor.
inline std::string times(std::string digits, unsigned factor) {
    unsigned carry = 0;
    for (auto it = digits.rbegin(); it != digits.rend(); ++it) {
        const unsigned product = static_cast<unsigned>(*it - '0') * factor + carry;
        *it = static_cast<char>('0' + product % 10);
        carry = product / 10;
    }
    while (carry != 0) {
        digits.insert(digits.begin(), static_cast<char>('0' + carry % 10));
        carry /= 10;
    }
    return digits;
}

// The exact value of (2 * M + half) * 2^(E - 1), magnitude only, as integer digits and
// fraction digits: the float itself (half = 0) or the midpoint above it (half = 1).
struct ExactDecimal {
    std::string integer;   // without leading zeros, "0" for none
    std::string fraction;  // as many digits as the exact value has
};

inline ExactDecimal exact_decimal(float value, unsigned half = 0) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(value);
    const int biased = static_cast<int>((bits >> 23) & 0xFF);
    const std::uint32_t significand = (bits & 0x7FFFFF) | (biased == 0 ? 0 : 0x800000u);
    int exponent = (biased == 0 ? 1 : biased) - 150 - 1;  // of 2 * M + half
    std::string digits = std::to_string(2 * std::uint64_t{significand} + half);
    for (; exponent > 0; --exponent) digits = times(digits, 2);
    const auto fraction_length = static_cast<std::size_t>(-exponent);
    for (int i = 0; i < -exponent; ++i) digits = times(digits, 5);
    if (digits.size() <= fraction_length) {
        digits.insert(0, fraction_length + 1 - digits.size(), '0');
    }
    ExactDecimal exact{digits.substr(0, digits.size() - fraction_length),
                       digits.substr(digits.size() - fraction_length)};
    const std::size_t first = exact.integer.find_first_not_of('0');
    exact.integer = first == std::string::npos ? "0" : exact.integer.substr(first);
    return exact;
}

// The float's exact value rounded to `fraction_digits` digits, ties to even, written as "%.*f"
// writes it (a '-' for a set sign bit). Finite floats only.
inline std::string rounded_exactly(float value, int fraction_digits) {
    const ExactDecimal exact = exact_decimal(value);
    const auto kept = static_cast<std::size_t>(fraction_digits);
    std::string fraction = exact.fraction;
    if (fraction.size() < kept + 1) fraction.append(kept + 1 - fraction.size(), '0');
    std::string digits = exact.integer + fraction.substr(0, kept);
    const std::string rest = fraction.substr(kept);
    const bool above_half =
        rest[0] > '5' || (rest[0] == '5' && rest.find_first_not_of('0', 1) != std::string::npos);
    const bool tie = rest[0] == '5' && !above_half;
    const bool odd = (digits.back() - '0') % 2 == 1;
    if (above_half || (tie && odd)) {
        std::size_t i = digits.size();
        while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
        if (i == 0) {
            digits.insert(digits.begin(), '1');
        } else {
            ++digits[i - 1];
        }
    }
    std::string shown = std::signbit(value) ? "-" : "";
    shown += digits.substr(0, digits.size() - kept);
    if (kept > 0) shown.append(1, '.').append(digits, digits.size() - kept);
    return shown;
}

}  // namespace caliber::reference
