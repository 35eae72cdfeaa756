// Writes the near-boundary workload of the throughput benchmark: conversions whose entries lie
// a hair from a threshold of the 64 -> 53 -> 24-bit rounding chain. For random floats (fixed
// seed), the exact decimal forms of the float midpoint, of the double midpoints beside it and
// of the 64-bit midpoints beside those, lengthened with zeros to 100-300 significant digits and
// moved by one unit in the last place, up or down.
//   boundary_entries COUNT
// Needs x86-64 long double (64-bit significand) and glibc's exact printf.
#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <random>
#include <string>

#include "reference/decimal_strings.hpp"

namespace {

constexpr int FRACTION_DIGITS = 400;

std::string fixed(long double x) {
    return caliber::reference::fixed_decimal(x, FRACTION_DIGITS);
}

// The number with `length` significant digits (zeros appended, or the form as it is when it is
// longer), then one unit in its last place added or taken away.
std::string lengthen_and_nudge(std::string number, std::size_t length, bool up) {
    number.erase(0, number.find_first_not_of('0'));
    if (number.front() == '.') number.insert(0, 1, '0');
    const std::size_t last_nonzero = number.find_last_not_of('0');
    number.resize(last_nonzero + 1);
    const std::size_t first_significant = number.find_first_not_of("0.");
    std::size_t significant = 0;
    for (std::size_t i = first_significant; i < number.size(); ++i) {
        if (number[i] != '.') ++significant;
    }
    if (number.find('.') == std::string::npos) number += '.';
    if (significant < length) number.append(length - significant, '0');
    const std::string unit = caliber::reference::unit_in_last_place(number);
    return up ? caliber::reference::add_decimal(number, unit)
              : caliber::reference::subtract_decimal(number, unit);
}

}  // namespace

int main(int argc, char** argv) {
    static_assert(LDBL_MANT_DIG == 64, "the generator needs a 64-bit long double significand");
    const long count = argc > 1 ? std::atol(argv[1]) : 100000;
    std::mt19937_64 random(20261213);
    for (long i = 0; i < count; ++i) {
        // Normal floats below 2^125, whose conversions stay finite: printf writes no "+INF".
        const auto exponent = static_cast<std::uint32_t>(1 + random() % 251);
        const float f = std::bit_cast<float>((exponent << 23) |
                                             static_cast<std::uint32_t>(random() & 0x7FFFFF));
        const long double next = f == FLT_MAX ? 0x1p128L : std::nextafter(f, INFINITY);
        const long double midpoint = (static_cast<long double>(f) + next) / 2;
        const double m = static_cast<double>(midpoint);
        std::string form;
        switch (random() % 3) {
            case 0:
                form = fixed(midpoint);
                break;
            case 1: {  // a double midpoint beside it
                const long double half_unit = (std::nextafter(m, INFINITY) - m) / 2.0L;
                form = fixed(random() % 2 ? midpoint + half_unit : midpoint - half_unit);
                break;
            }
            default: {  // a 64-bit midpoint beside that
                const long double half_unit = (std::nextafter(m, INFINITY) - m) / 2.0L;
                const long double d = random() % 2 ? midpoint + half_unit : midpoint - half_unit;
                const long double quarter =
                    (std::nextafterl(d, static_cast<long double>(INFINITY)) - d) / 2;
                form = random() % 2 == 0
                           ? caliber::reference::subtract_decimal(fixed(d), fixed(quarter))
                           : caliber::reference::add_decimal(fixed(d), fixed(quarter));
                break;
            }
        }
        const std::size_t length = 100 + random() % 201;
        const std::string entry = lengthen_and_nudge(form, length, random() % 2 == 0);
        std::printf("%d %s\n", i % 2 == 0 ? 1 : 2, entry.c_str());
    }
}
