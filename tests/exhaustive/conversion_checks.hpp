#pragma once

#include <cstdint>

#include "exhaustive/check_tally.hpp"

namespace caliber::exhaustive {

// Both conversions of the float with bit pattern `pattern`, against double arithmetic.
void check_conversions(std::uint32_t pattern, CheckTally& tally);

}  // namespace caliber::exhaustive
