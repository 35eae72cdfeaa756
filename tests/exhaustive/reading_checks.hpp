#pragma once

#include <cstdint>

#include "exhaustive/check_tally.hpp"

namespace caliber::exhaustive {

// Reads the texts of float_texts.hpp for the finite float with bit pattern `pattern` (with a
// minus sign where it is negative) through the program's readers, against an evaluation that
// calls none of the program's code.
void check_readings(std::uint32_t pattern, CheckTally& tally);

// The evaluation the readings are held against, for the report.
const char* reading_oracle_name();

}  // namespace caliber::exhaustive
