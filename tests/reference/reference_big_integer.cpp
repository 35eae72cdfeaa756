/*
 * Does the arithmetic for long division on 32-bit limbs, least significant first, in a fixed
 * array. Operations that can leave zero limbs on top end in trim, so the top limb in use is
 * nonzero and zero has no limbs at all. The comparison and the bit length rely on that, since they
 * judge magnitude by the limb count first. Capacity is checked only by assertions, so callers must
 * keep their numbers within it.
 */
#include "reference_big_integer.hpp"

#include <bit>
#include <cassert>

namespace caliber::reference {

BigInteger::BigInteger(std::uint64_t value) {
    limbs_[0] = static_cast<std::uint32_t>(value);
    limbs_[1] = static_cast<std::uint32_t>(value >> 32);
    size_ = 2;
    trim();
}

void BigInteger::trim() {
    while (size_ > 0 && limbs_[size_ - 1] == 0) --size_;
}

// The 64-bit product cannot overflow: (2^32 - 1)^2 plus a carry below 2^32 stays under 2^64. On
// zero the loop does not run and the addend alone becomes the first limb.
void BigInteger::multiply_add(std::uint32_t factor, std::uint32_t addend) {
    std::uint64_t carry = addend;
    for (int i = 0; i < size_; ++i) {
        const std::uint64_t product = std::uint64_t{limbs_[i]} * factor + carry;
        limbs_[i] = static_cast<std::uint32_t>(product);
        carry = product >> 32;
    }
    if (carry != 0) {
        assert(size_ < LIMB_COUNT);
        limbs_[size_++] = static_cast<std::uint32_t>(carry);
    }
    trim();  // a factor of 0
}

void BigInteger::multiply_by_power_of_five(int exponent) {
    // The largest power of five that fits in 32 bits. An exponent of 30 multiplies by it twice,
    // then once by 5^4 = 625.
    constexpr std::uint32_t FIVE_TO_13 = 1220703125;
    for (; exponent >= 13; exponent -= 13) multiply_add(FIVE_TO_13, 0);
    std::uint32_t rest = 1;
    for (; exponent > 0; --exponent) rest *= 5;
    multiply_add(rest, 0);
}

void BigInteger::shift_left(int bits) {
    if (size_ == 0 || bits == 0) return;
    const int limb_shift = bits / 32;
    const int bit_shift = bits % 32;
    int new_size = size_ + limb_shift + 1;
    // The extra limb for spilled bits may lie past the array although the shifted value still
    // fits; it would then be zero and can be left out.
    if (new_size > LIMB_COUNT) {
        assert(bit_length() + bits <= 32 * LIMB_COUNT);
        new_size = LIMB_COUNT;
    }
    // From the top down, because the shift is in place and each limb is built from limbs at or
    // below it. A bit_shift of 0 is handled apart, as shifting a 32-bit limb by 32 is undefined.
    for (int i = new_size - 1; i >= 0; --i) {
        const int source = i - limb_shift;
        std::uint32_t high = source >= 0 && source < size_ ? limbs_[source] : 0;
        std::uint32_t low = source - 1 >= 0 && source - 1 < size_ ? limbs_[source - 1] : 0;
        limbs_[i] = bit_shift == 0 ? high : (high << bit_shift) | (low >> (32 - bit_shift));
    }
    size_ = new_size;
    trim();
}

void BigInteger::shift_right_one() {
    for (int i = 0; i < size_; ++i) {
        const std::uint32_t next = i + 1 < size_ ? limbs_[i + 1] : 0;
        limbs_[i] = (limbs_[i] >> 1) | (next << 31);
    }
    trim();
}

void BigInteger::subtract(const BigInteger& smaller) {
    std::uint32_t borrow = 0;
    for (int i = 0; i < size_; ++i) {
        // Summed in 64 bits, so that a limb of 0xFFFFFFFF plus a borrow does not wrap to 0.
        const std::uint64_t subtrahend =
            std::uint64_t{i < smaller.size_ ? smaller.limbs_[i] : 0u} + borrow;
        borrow = limbs_[i] < subtrahend ? 1 : 0;
        limbs_[i] = static_cast<std::uint32_t>(limbs_[i] - subtrahend);
    }
    trim();
}

void BigInteger::set_bit(int index) {
    const int limb = index / 32;
    assert(limb < LIMB_COUNT);
    while (size_ <= limb) limbs_[size_++] = 0;
    limbs_[limb] |= std::uint32_t{1} << (index % 32);
}

int BigInteger::bit_length() const {
    if (size_ == 0) return 0;
    return 32 * (size_ - 1) + static_cast<int>(std::bit_width(limbs_[size_ - 1]));
}

bool BigInteger::bit(int index) const {
    const int limb = index / 32;
    return limb < size_ && ((limbs_[limb] >> (index % 32)) & 1u) != 0;
}

bool BigInteger::any_bit_below(int index) const {
    const int limb = index / 32;
    for (int i = 0; i < limb && i < size_; ++i) {
        if (limbs_[i] != 0) return true;
    }
    if (limb >= size_) return false;
    // For index 40 this is limb 1 with mask 0xFF; for a multiple of 32 the mask is 0 and the limb
    // adds nothing.
    const std::uint32_t mask = (std::uint32_t{1} << (index % 32)) - 1;
    return (limbs_[limb] & mask) != 0;
}

std::uint64_t BigInteger::bits_from(int index) const {
    std::uint64_t result = 0;
    for (int i = 63; i >= 0; --i) result = (result << 1) | (bit(index + i) ? 1u : 0u);
    return result;
}

int compare(const BigInteger& a, const BigInteger& b) {
    if (a.size_ != b.size_) return a.size_ < b.size_ ? -1 : 1;
    for (int i = a.size_ - 1; i >= 0; --i) {
        if (a.limbs_[i] != b.limbs_[i]) return a.limbs_[i] < b.limbs_[i] ? -1 : 1;
    }
    return 0;
}

}  // namespace caliber::reference
