#pragma once

#include <bit>
#include <cfloat>
#include <cstdint>
#include <limits>

// What the program's arithmetic stands on, checked once for every file that includes this one:
// IEEE 754 binary32 and binary64, each operation rounded once to its own format (to nearest,
// ties to even: the default rounding mode, which the program never changes). Evaluating in a
// wider format (x87) would round twice.
static_assert(std::numeric_limits<float>::is_iec559 && std::numeric_limits<double>::is_iec559,
              "the arithmetic relies on IEEE 754 binary32 and binary64");
static_assert(FLT_EVAL_METHOD == 0, "float and double arithmetic must round to their own format");

// Sign and special values built from bit patterns, so that no result depends on how the hardware
// propagates the sign of a NaN.
namespace caliber {

inline constexpr std::uint32_t FLOAT_SIGN_BIT = 0x80000000u;

constexpr bool sign_bit(float x) {
    return (std::bit_cast<std::uint32_t>(x) & FLOAT_SIGN_BIT) != 0;
}

constexpr float with_sign(float magnitude, bool negative) {
    const std::uint32_t bits = std::bit_cast<std::uint32_t>(magnitude) & ~FLOAT_SIGN_BIT;
    return std::bit_cast<float>(negative ? bits | FLOAT_SIGN_BIT : bits);
}

constexpr float signed_infinity(bool negative) {
    return with_sign(std::numeric_limits<float>::infinity(), negative);
}

constexpr float signed_nan(bool negative) {
    return with_sign(std::bit_cast<float>(0x7FC00000u), negative);
}

constexpr float signed_zero(bool negative) {
    return with_sign(0.0f, negative);
}

constexpr bool is_nan(float x) {
    return (std::bit_cast<std::uint32_t>(x) & ~FLOAT_SIGN_BIT) > 0x7F800000u;
}

constexpr bool is_infinite(float x) {
    return (std::bit_cast<std::uint32_t>(x) & ~FLOAT_SIGN_BIT) == 0x7F800000u;
}

}  // namespace caliber
