#pragma once

#include <cstdint>

#include "exhaustive/check_tally.hpp"

namespace caliber::exhaustive {

// The filter's result lines for the float with bit pattern `pattern` as its input, both
// conversions, each rounded a batch at a time both ways, byte for byte against the conversion's
// own display of its result: the conversions and the displays are each checked for every float
// on their own, so this holds the batches to printf as well.
void check_result_lines(std::uint32_t pattern, CheckTally& tally);

}  // namespace caliber::exhaustive
