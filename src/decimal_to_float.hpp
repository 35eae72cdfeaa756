#pragma once

#include "decimal_entry.hpp"

namespace caliber {

// Which evaluation to use: the fast path where it applies, or always the exact one (so that
// tests and fuzzers can hold the two against each other).
enum class EvaluationPath { fastest, exact_only };

// The single-precision value of an entry: rounded to nearest-even to a 64-bit significand, that
// to double precision, and that to single precision by the range rules of narrow_to_float.
float decimal_to_float(const DecimalEntry& entry, EvaluationPath path = EvaluationPath::fastest);

}  // namespace caliber
