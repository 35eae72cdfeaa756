#pragma once

#include <cassert>
#include <cstdint>

#include "number/wide_multiply.hpp"

namespace caliber {

// A fixed-capacity unsigned integer of LimbCount 64-bit limbs, least significant first; nothing
// here allocates. Its user states the capacity it needs and why (decimal_exact_path.cpp, beside
// the comparison it serves); multiply_add and shift_left assert it in the checked builds.
template <int LimbCount>
class BigInteger {
  public:
    static_assert(LimbCount >= 2);

    BigInteger() = default;
    // high * 2^64 + low
    BigInteger(std::uint64_t high, std::uint64_t low) {
        limbs_[0] = low;
        limbs_[1] = high;
        size_ = high != 0 ? 2 : (low != 0 ? 1 : 0);
    }

    // *this = *this * factor + addend
    void multiply_add(std::uint64_t factor, std::uint64_t addend) {
        std::uint64_t carry = addend;
        for (int i = 0; i < size_; ++i) {
            const WideProduct product = multiply_wide(limbs_[i], factor);
            limbs_[i] = product.low + carry;
            carry = product.high + (limbs_[i] < carry ? 1 : 0);  // cannot overflow: high < 2^64 - 1
        }
        if (carry != 0) {
            assert(size_ < LimbCount);
            limbs_[size_++] = carry;
        }
    }

    void multiply_by_power_of_five(int exponent) {
        // 5^0 to 5^27, the largest below 2^64.
        static constexpr auto POWERS = [] {
            struct {
                std::uint64_t power[28];
            } table{};
            std::uint64_t power = 1;
            for (std::uint64_t& entry : table.power) {
                entry = power;
                power *= 5;
            }
            return table;
        }();
        for (; exponent >= 27; exponent -= 27) multiply_add(POWERS.power[27], 0);
        if (exponent > 0) multiply_add(POWERS.power[exponent], 0);
    }

    void shift_left(int bits) {
        if (size_ == 0 || bits == 0) return;
        const int limb_shift = bits / 64;
        const int bit_shift = bits % 64;
        const std::uint64_t top = bit_shift == 0 ? 0 : limbs_[size_ - 1] >> (64 - bit_shift);
        const int new_size = size_ + limb_shift + (top != 0 ? 1 : 0);
        assert(new_size <= LimbCount);
        if (top != 0) limbs_[new_size - 1] = top;
        for (int i = size_ - 1; i >= 0; --i) {
            const std::uint64_t high = limbs_[i] << bit_shift;
            const std::uint64_t low =
                bit_shift == 0 || i == 0 ? 0 : limbs_[i - 1] >> (64 - bit_shift);
            limbs_[i + limb_shift] = high | low;
        }
        for (int i = 0; i < limb_shift; ++i) limbs_[i] = 0;
        size_ = new_size;
    }

    friend int compare(const BigInteger& a, const BigInteger& b) {
        if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
        for (int i = a.size_ - 1; i >= 0; --i) {
            if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
        }
        return 0;
    }

  private:
    int size_ = 0;  // limbs in use; the top one is nonzero
    std::uint64_t limbs_[LimbCount] = {};
};

}  // namespace caliber
