#pragma once

#include "entry_reading.hpp"
#include "input_stream.hpp"

namespace caliber {

// Reads a value entry and evaluates it to single precision: what the dialogue does at a value
// prompt. The same as read_value followed by decimal_to_float, only faster for plain entries.
ReadOutcome read_float(InputStream& in, float& value);

}  // namespace caliber
