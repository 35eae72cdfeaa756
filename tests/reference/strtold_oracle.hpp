#pragma once

// An independent evaluation of value entries, for tests and fuzzers: glibc's strtold rounds
// correctly to the 64-bit significand of x86-64 long double; that is converted to double, and
// the range rules are applied once more here with long double arithmetic. Only for entries that
// follow the grammar (strtold accepts more, such as hexadecimal).
#include <cfloat>

#if defined(__x86_64__) && defined(__GLIBC__) && LDBL_MANT_DIG == 64
#define CALIBER_HAVE_STRTOLD_ORACLE 1

#include <cmath>
#include <cstdlib>
#include <string>

namespace caliber::reference {

inline float strtold_oracle(const char* entry) {
    const double d = static_cast<double>(std::strtold(entry, nullptr));
    const long double magnitude = std::fabs(static_cast<long double>(d));
    const float sign = std::signbit(d) ? -1.0f : 1.0f;
    if (magnitude >= 0x1p128L) return sign * INFINITY;
    if (magnitude >= 0x1p127L) {
        // Truncation toward zero to 24 bits.
        return sign * static_cast<float>(std::trunc(magnitude / 0x1p104L) * 0x1p104L);
    }
    if (magnitude < 0x1p-149L) return sign * 0.0f;
    return static_cast<float>(d);
}

inline float strtold_oracle(const std::string& entry) {
    return strtold_oracle(entry.c_str());
}

}  // namespace caliber::reference

#endif
