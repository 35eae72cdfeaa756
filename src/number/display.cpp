#include "number/display.hpp"

#include <bit>
#include <cstdint>
#include <cstring>
#include <string_view>

#include "number/digit_pairs.hpp"
#include "number/float_bits.hpp"
#include "number/swar_digits.hpp"

namespace caliber {

namespace {

std::size_t format_non_finite(float value, char* out) {
    // Both displays show the same four characters, always with an explicit sign.
    const std::string_view text =
        is_nan(value) ? (sign_bit(value) ? "-NAN" : "+NAN") : (sign_bit(value) ? "-INF" : "+INF");
    std::memcpy(out, text.data(), text.size());
    return text.size();
}

constexpr std::uint64_t POWERS_OF_TEN[MAX_FRACTION_DIGITS + 1] = {
    1, 10, 100, 1'000, 10'000, 100'000, 1'000'000, 10'000'000, 100'000'000, 1'000'000'000};

// Writes the point and the `count` (0 to MAX_FRACTION_DIGITS) digits of `fraction` < 10^count,
// leading zeros included; nothing for 0 digits. Returns the end.
char* write_fraction(std::uint32_t fraction, int count, char* p) {
    if (count == 0) return p;
    *p++ = '.';
    if (count > 8) {  // the one digit more than a word holds
        *p++ = static_cast<char>('0' + fraction / digit_pairs::EIGHT_DIGITS);
        fraction %= digit_pairs::EIGHT_DIGITS;
        --count;
    }
    // The last `count` of eight digits: fraction < 10^count, so the ones shifted out are zeros.
    swar::store(p, digit_pairs::eight_digits(fraction) >> (8 * (8 - count)));
    return p + count;
}

// Writes significand * 2^exponent, for significand < 2^24 and 0 <= exponent <= 104, so below
// 2^128: an integer of up to 39 digits. Returns the end.
//
// Up to 2^64 it is one word for digit_pairs::write. Above, the integer is held as four 32-bit
// limbs, most significant first, and long division by 10^8 takes off its lowest eight digits
// at a time until what is left fits in 64 bits: at most three times, since
// 2^128 / 10^24 < 3.5 * 10^14. Each step divides (remainder * 2^32 + limb) by 10^8: the
// remainder is below 10^8 < 2^27, so the dividend is below 2^59 and fits in 64 bits, and it is
// below 10^8 * 2^32, so the quotient fits the limb's 32 bits. Plain 64-bit arithmetic, the same
// on every processor.
char* write_integer_times_power_of_two(std::uint64_t significand, int exponent, char* p) {
    if (exponent <= 40) return digit_pairs::write(significand << exponent, p);
    // exponent > 40: significand << exponent needs more than 64 bits. Shifts stay below 64.
    const std::uint64_t high =
        exponent < 64 ? significand >> (64 - exponent) : significand << (exponent - 64);
    const std::uint64_t low = exponent < 64 ? significand << exponent : 0;
    std::uint32_t limbs[4] = {
        static_cast<std::uint32_t>(high >> 32), static_cast<std::uint32_t>(high),
        static_cast<std::uint32_t>(low >> 32), static_cast<std::uint32_t>(low)};
    std::uint32_t lowest_digits[3];
    int chunks = 0;
    while ((limbs[0] | limbs[1]) != 0) {
        std::uint64_t remainder = 0;
        for (std::uint32_t& limb : limbs) {
            const std::uint64_t dividend = (remainder << 32) | limb;
            limb = static_cast<std::uint32_t>(dividend / digit_pairs::EIGHT_DIGITS);
            remainder = dividend % digit_pairs::EIGHT_DIGITS;
        }
        lowest_digits[chunks++] = static_cast<std::uint32_t>(remainder);
    }
    p = digit_pairs::write((std::uint64_t{limbs[2]} << 32) | limbs[3], p);
    while (chunks > 0) p = digit_pairs::write_eight(lowest_digits[--chunks], p);
    return p;
}

// significand * 2^-shift * 10^digits rounded to an integer, to nearest with ties to even, for
// significand < 2^24, 1 <= shift <= 149 and digits <= 9: the value's digits up to the last one
// shown, as one integer, below 2^53.
//  - The product significand * 10^digits is exact in 64 bits: 10^9 < 2^30, so it is below 2^54.
//  - Dividing by 2^shift is a shift; the bits shifted out are the exact remainder, and comparing
//    them with half of 2^shift decides the rounding exactly; a tie goes to the even quotient,
//    whose parity is that of the last digit shown.
//  - From shift 55 up the product is below 2^54 <= half of 2^shift: the value is under half a
//    unit of the last digit and rounds to 0 (this also keeps every shift below 64).
std::uint64_t round_scaled(std::uint64_t significand, int shift, int digits) {
    constexpr int EXACT_PRODUCT_BITS = 54;
    if (shift > EXACT_PRODUCT_BITS) return 0;
    const std::uint64_t scaled = significand * POWERS_OF_TEN[digits];
    const std::uint64_t quotient = scaled >> shift;
    const std::uint64_t remainder = scaled & ((std::uint64_t{1} << shift) - 1);
    const std::uint64_t half = std::uint64_t{1} << (shift - 1);
    const bool up = remainder > half || (remainder == half && (quotient & 1) != 0);
    return quotient + (up ? 1 : 0);
}

// The entries of TextsByTens (display.hpp): before the last digit of 10q + r, the digits of q
// (none for 0), or for tenths the digits of q (at least a 0) and the point.
constexpr display_detail::TextsByTens make_texts_by_tens(bool tenths) {
    display_detail::TextsByTens texts{};
    for (std::uint32_t q = 0; q < display_detail::INLINE_LIMIT / 10; ++q) {
        char digits[display_detail::TextsByTens::ENTRY_SIZE]{};
        int count = 0;  // from the last digit back
        for (std::uint32_t rest = q; rest != 0 || (tenths && count == 0); rest /= 10) {
            digits[count++] = static_cast<char>('0' + rest % 10);
        }
        char* const entry = texts.entry[q];
        for (int i = 0; i < count; ++i) entry[i] = digits[count - 1 - i];
        if (tenths) entry[count++] = '.';
        entry[count++] = static_cast<char>(static_cast<unsigned char>('0' - 10 * q));
        entry[display_detail::TextsByTens::COUNT_BYTE] = static_cast<char>(count);
    }
    return texts;
}

consteval bool tens_of_is_division_by_ten() {
    for (std::uint32_t n = 0; n < display_detail::INLINE_LIMIT; ++n) {
        if (display_detail::tens_of(n) != n / 10) return false;
    }
    return true;
}
static_assert(tens_of_is_division_by_ten());

}  // namespace

constexpr display_detail::TextsByTens display_detail::UNITS_BY_TENS = make_texts_by_tens(false);
constexpr display_detail::TextsByTens display_detail::TENTHS_BY_TENS = make_texts_by_tens(true);

std::size_t display_detail::format_beyond_inline(float value, int fraction_digits, char* out) {
    const double scaled = scaled_magnitude(value, fraction_digits == 0 ? 1.0 : 10.0);
    if (!(scaled < ROUNDED_BELOW)) return format_unrounded(value, fraction_digits, out);
    const std::uint64_t rounded = round_to_integer(scaled);
    char* p = write_sign(value, out);
    if (fraction_digits == 0) return static_cast<std::size_t>(digit_pairs::write(rounded, p) - out);
    p = digit_pairs::write(rounded / 10, p);
    p[0] = '.';
    p[1] = static_cast<char>('0' + rounded % 10);
    return static_cast<std::size_t>(p + 2 - out);
}

// A finite float is significand * 2^exponent exactly, with significand < 2^24 and
// -149 <= exponent <= 104 (its value widened to double is the same number, which is what printf
// is given). From exponent 0 up it is an integer, and its display its digits with zeros after
// the point; below, it is below 2^24 and round_scaled gives its digits rounded at the last one
// shown.
std::size_t display_detail::format_unrounded(float value, int fraction_digits, char* out) {
    if (is_nan(value) || is_infinite(value)) return format_non_finite(value, out);
    const auto bits = std::bit_cast<std::uint32_t>(value);
    char* p = write_sign(value, out);
    constexpr std::uint32_t FRACTION_BITS = 0x7FFFFFu;
    const std::uint32_t biased_exponent = (bits >> 23) & 0xFFu;
    // Subnormals have no implicit bit and the exponent of the smallest normals.
    const std::uint64_t significand =
        (bits & FRACTION_BITS) | (biased_exponent == 0 ? 0 : FRACTION_BITS + 1);
    const int exponent = (biased_exponent == 0 ? 1 : static_cast<int>(biased_exponent)) - 150;
    if (exponent >= 0) {
        p = write_integer_times_power_of_two(significand, exponent, p);
        return static_cast<std::size_t>(write_fraction(0, fraction_digits, p) - out);
    }
    const std::uint64_t rounded = round_scaled(significand, -exponent, fraction_digits);
    const std::uint64_t unit = POWERS_OF_TEN[fraction_digits];
    p = digit_pairs::write(rounded / unit, p);
    return static_cast<std::size_t>(
        write_fraction(static_cast<std::uint32_t>(rounded % unit), fraction_digits, p) - out);
}

std::size_t format_fixed(float value, int fraction_digits, char* out) {
    if (fraction_digits == 0) return format_units(value, out);
    if (fraction_digits == 1) return format_tenths(value, out);
    return display_detail::format_unrounded(value, fraction_digits, out);
}

}  // namespace caliber
