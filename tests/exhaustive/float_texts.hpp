#pragma once

#include <string_view>

#include "exhaustive/check_tally.hpp"

namespace caliber::exhaustive {

// The decimal texts a float is typed as in the reading checks, without a sign:
//  - shortest: the shortest text that reads back as the float when rounded once (std::to_chars),
//    in fixed notation;
//  - exponent: the same digits in exponent form ("1.5e+01");
//  - midpoint: the exact value halfway between the float and the next one up (2^128 above the
//    largest), in fixed notation, every digit;
//  - midpoint_up, midpoint_down: the midpoint with its last digit moved one up and one down
//    (carrying and borrowing as in arithmetic): just beside the tie, where reading with a 64-bit
//    significand first may still meet it.
// The longest is the midpoint below the smallest subnormal: "0." and 150 digits.
class FloatTexts {
  public:
    static constexpr int CAPACITY = 192;

    // `magnitude` is finite and not negative.
    explicit FloatTexts(float magnitude);

    std::string_view text(TextKind kind) const {
        const auto i = static_cast<std::size_t>(kind);
        return {texts_[i], static_cast<std::size_t>(lengths_[i])};
    }

  private:
    char texts_[TEXT_KIND_COUNT][CAPACITY];
    int lengths_[TEXT_KIND_COUNT];
};

}  // namespace caliber::exhaustive
