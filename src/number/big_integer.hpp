#pragma once

#include <cstdint>

#include "number/decimal_entry.hpp"

namespace caliber {

// A fixed-capacity unsigned integer for the decisive comparison of hard entries; nothing here
// allocates. 64-bit limbs, least significant first.
class BigInteger {
  public:
    // The capacity covers the numbers of the one comparison it serves (compare_with in
    // decimal_exact_path.cpp, which derives the sizes): at most the kept digits with one
    // stand-in digit, below 10^(MAX_KEPT_DIGITS + 1) < 2^668, plus a limb for the shift that
    // lines the two sides up. That holds only because the comparison is made with a threshold
    // next to the entry; multiply_add and shift_left assert it in the checked builds.
    static constexpr int MAX_BITS = (DecimalEntry::MAX_KEPT_DIGITS + 1) * 3322 / 1000 + 1 + 64;
    static constexpr int LIMB_COUNT = (MAX_BITS + 63) / 64;

    BigInteger() = default;
    // high * 2^64 + low
    BigInteger(std::uint64_t high, std::uint64_t low);

    // *this = *this * factor + addend
    void multiply_add(std::uint64_t factor, std::uint64_t addend);
    void multiply_by_power_of_five(int exponent);
    void shift_left(int bits);

    friend int compare(const BigInteger& a, const BigInteger& b);

  private:
    int size_ = 0;  // limbs in use; the top one is nonzero
    std::uint64_t limbs_[LIMB_COUNT] = {};
};

}  // namespace caliber
