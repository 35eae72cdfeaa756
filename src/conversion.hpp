#pragma once

#include <bit>
#include <cstdint>

namespace caliber {

// Millimetres per caliber unit (a hundredth of an inch): the single-precision number nearest to
// 0.254, exactly 4261413 / 2^24. The results depend on it being this float, not 0.254 in double.
inline constexpr float MM_PER_CALIBER = std::bit_cast<float>(std::uint32_t{0x3E820C4A});

float caliber_to_diameter(float caliber);
float diameter_to_caliber(float diameter_mm);

}  // namespace caliber
