#pragma once

#include <cstdint>

#include "number/decimal_entry.hpp"
#include "stream/entry_grammar.hpp"
#include "stream/input_stream.hpp"

// The readers of entries as formatted input reads them: white space first, then the longest run
// of bytes that can continue the entry (the grammar of entry_grammar.hpp); the first byte that
// cannot stays unread. Each takes an entry that lies whole in the buffered bytes in place
// (in_place_parsing.hpp) and reads any other one across blocks, with the same result.
namespace caliber {

// Optional sign and decimal digits, taken modulo 2^32 as a signed 32-bit integer.
ReadOutcome read_choice(InputStream& in, std::int32_t& choice);

// Sign, digits with at most one point, optional exponent; INF and NAN after an explicit sign;
// evaluated to single precision.
ReadOutcome read_value(InputStream& in, float& value);

// The same entry as read_value takes, unevaluated, across blocks: for holding the readers
// against each other in tests.
ReadOutcome read_decimal_entry(InputStream& in, DecimalEntry& entry);

// Drops everything up to and including the next line feed, after an entry that was no number.
void discard_rest_of_line(InputStream& in);

}  // namespace caliber
