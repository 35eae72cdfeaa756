#pragma once

#include <cstdint>

#include "exhaustive/check_tally.hpp"

namespace caliber::exhaustive {

// The command line's precisions above one are sampled: every DISPLAY_SAMPLE_STRIDE-th pattern,
// and every float within TIE_NEIGHBOURHOOD units in the last place of a tie at that precision,
// where a rounding could go wrong.
inline constexpr std::uint32_t DISPLAY_SAMPLE_STRIDE = 8;
inline constexpr double TIE_NEIGHBOURHOOD = 4;

// The displays of the float with bit pattern `pattern`, byte for byte against the C library's
// printf of it widened to double: the dialogue's two, and the command line's at precisions 0 and
// 1 always, at the others where the sample above takes the pattern.
void check_displays(std::uint32_t pattern, CheckTally& tally);

}  // namespace caliber::exhaustive
