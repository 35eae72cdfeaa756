#pragma once

#include "entry_reading.hpp"
#include "input_stream.hpp"

namespace caliber {

// Reads a value entry and evaluates it to single precision: what the dialogue does at a value
// prompt. The same as read_decimal_entry followed by decimal_to_float, only faster for plain
// entries, which it parses in place.
ReadOutcome read_value(InputStream& in, float& value);

// Parses in place, from `p`, a value entry that is plain: an optional sign, then digits with at
// most one point, of which at most MAX_SHORT_SIGNIFICAND_DIGITS are significant, and no
// exponent. Returns where it ends and sets `value`; returns nullptr for anything else,
// including an entry that reaches `end`, where the buffered bytes end with their guard (the
// entry may go on in the next block). The general reader takes every entry this one declines.
const char* parse_plain_value(const char* p, const char* end, float& value);

}  // namespace caliber
