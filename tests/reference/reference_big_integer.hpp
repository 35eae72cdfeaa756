#pragma once

#include <cstdint>

namespace caliber::reference {

// The fixed-capacity unsigned integer of the long-division evaluation that the tests keep as a
// reference. The capacity covers the largest numbers that evaluation forms (under 700 bits: 201
// decimal digits, or 5^247 shifted by 66 bits) with room to spare. Plain 32-bit limbs, written
// for obviousness rather than speed.
class BigInteger {
  public:
    static constexpr int LIMB_COUNT = 32;

    BigInteger() = default;
    explicit BigInteger(std::uint64_t value);

    void multiply_add(std::uint32_t factor, std::uint32_t addend);
    void multiply_by_power_of_five(int exponent);
    void shift_left(int bits);
    void shift_right_one();
    void subtract(const BigInteger& smaller);  // requires *this >= smaller
    void set_bit(int index);

    bool is_zero() const { return size_ == 0; }
    int bit_length() const;
    bool bit(int index) const;
    bool any_bit_below(int index) const;
    // The 64 bits from `index` upward.
    std::uint64_t bits_from(int index) const;

    friend int compare(const BigInteger& a, const BigInteger& b);

  private:
    void trim();

    int size_ = 0;  // limbs in use; the top one is nonzero
    std::uint32_t limbs_[LIMB_COUNT] = {};
};

}  // namespace caliber::reference
