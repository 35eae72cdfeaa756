#pragma once

#include <cstdint>

// The full 128-bit product of two 64-bit integers, as two halves. Where the compiler has a
// 128-bit integer type it does the work in one instruction; elsewhere four 32-bit products give
// the same result.
namespace caliber {

struct WideProduct {
    std::uint64_t high;
    std::uint64_t low;
};

constexpr WideProduct multiply_wide_portable(std::uint64_t a, std::uint64_t b) {
    const std::uint64_t a_low = a & 0xFFFFFFFFu;
    const std::uint64_t a_high = a >> 32;
    const std::uint64_t b_low = b & 0xFFFFFFFFu;
    const std::uint64_t b_high = b >> 32;
    const std::uint64_t low_low = a_low * b_low;
    const std::uint64_t high_low = a_high * b_low;
    const std::uint64_t low_high = a_low * b_high;
    const std::uint64_t high_high = a_high * b_high;
    // The middle sum cannot overflow: each term is below 2^64 - 2^33 + 1 before the shifts.
    const std::uint64_t middle = (low_low >> 32) + (high_low & 0xFFFFFFFFu) + low_high;
    return {high_high + (high_low >> 32) + (middle >> 32),
            (middle << 32) | (low_low & 0xFFFFFFFFu)};
}

#if defined(__SIZEOF_INT128__)
__extension__ typedef unsigned __int128 NativeUint128;

constexpr WideProduct multiply_wide(std::uint64_t a, std::uint64_t b) {
    const NativeUint128 product = static_cast<NativeUint128>(a) * b;
    return {static_cast<std::uint64_t>(product >> 64), static_cast<std::uint64_t>(product)};
}
#else
constexpr WideProduct multiply_wide(std::uint64_t a, std::uint64_t b) {
    return multiply_wide_portable(a, b);
}
#endif

}  // namespace caliber
