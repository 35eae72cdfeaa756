#pragma once

#include "decimal_entry.hpp"

namespace caliber {

// The single-precision value of an entry: rounded to nearest-even to a 64-bit significand, that
// to double precision, and that to single precision by the range rules of narrow_to_float.
float decimal_to_float(const DecimalEntry& entry);

}  // namespace caliber
