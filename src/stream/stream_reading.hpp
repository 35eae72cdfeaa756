#pragma once

#include <cstdint>

#include "number/decimal_entry.hpp"
#include "stream/input_stream.hpp"

// The readers of entries as formatted input reads them: white space first, then the longest run
// of bytes that can continue the entry; the first byte that cannot stays unread. Each takes an
// entry that lies whole in the buffered bytes in place (in_place_parsing.hpp) and reads any
// other one across blocks, a byte or a run at a time, with the same result.
namespace caliber {

// `no_number`: what stands there is not an entry of the kind asked for, such as a letter or a
// lone sign. (A NaN entry, +NAN or -NAN, is a number like any other value.)
enum class ReadOutcome { number, no_number, end_of_input };

// Optional sign and decimal digits, taken modulo 2^32 as a signed 32-bit integer.
ReadOutcome read_choice(InputStream& in, std::int32_t& choice);

// Sign, digits with at most one point, optional exponent; INF and NAN after an explicit sign;
// evaluated to single precision.
ReadOutcome read_value(InputStream& in, float& value);

// The same entry as read_value takes, unevaluated, across blocks: for entries of any length,
// and for holding the readers against each other in tests.
ReadOutcome read_decimal_entry(InputStream& in, DecimalEntry& entry);

// Drops everything up to and including the next line feed, after an entry that was no number.
void discard_rest_of_line(InputStream& in);

}  // namespace caliber
