#include "number/float_narrowing.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

#include "number/float_bits.hpp"

namespace caliber {

float narrow_to_float(double value) {
    const bool negative = std::signbit(value);
    if (std::isnan(value)) return signed_nan(negative);
    const double magnitude = std::fabs(value);
    if (magnitude >= 0x1p128) return signed_infinity(negative);
    if (magnitude >= 0x1p127) {
        // Clearing the 29 significand bits that a float lacks truncates toward zero; the result
        // has 24 bits and is at most the largest float, so the conversion below is exact.
        constexpr std::uint64_t DROPPED_BITS = (std::uint64_t{1} << 29) - 1;
        const double truncated =
            std::bit_cast<double>(std::bit_cast<std::uint64_t>(value) & ~DROPPED_BITS);
        return static_cast<float>(truncated);
    }
    if (magnitude < 0x1p-149) return signed_zero(negative);
    return static_cast<float>(value);  // IEEE conversion: to nearest, ties to even
}

}  // namespace caliber
