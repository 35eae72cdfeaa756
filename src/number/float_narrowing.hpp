#pragma once

namespace caliber {

// Narrows the double-precision value of an entry to single precision by the program's range
// rules, which differ from a plain conversion at both ends of the range:
//  - a magnitude of 2^128 or more becomes an infinity of its sign;
//  - a magnitude from 2^127 up to 2^128 is truncated toward zero, so it stays finite;
//  - a magnitude below 2^-149 becomes a zero of its sign;
//  - anything else is rounded to nearest, ties to even, subnormal results included.
float narrow_to_float(double value);

}  // namespace caliber
