#pragma once

#include "entry_reading.hpp"
#include "input_stream.hpp"

namespace caliber {

// Reads a value entry and evaluates it to single precision: what the dialogue does at a value
// prompt. The same as read_decimal_entry followed by decimal_to_float, only faster for plain
// entries, which it parses in place.
ReadOutcome read_value(InputStream& in, float& value);

}  // namespace caliber
