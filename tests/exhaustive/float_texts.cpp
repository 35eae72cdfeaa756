#include "exhaustive/float_texts.hpp"

#include <bit>
#include <cassert>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>

namespace caliber::exhaustive {

namespace {

// How many digits after the point write a positive normal double exactly: as many as its
// lowest set bit lies below the units (each halving adds one digit, a 5, at the end).
int exact_fraction_digits(double value) {
    const auto bits = std::bit_cast<std::uint64_t>(value);
    const std::uint64_t significand = (bits & ((std::uint64_t{1} << 52) - 1)) | std::uint64_t{1}
                                                                                    << 52;
    const int lowest_bit = static_cast<int>(bits >> 52) - 1075 + std::countr_zero(significand);
    return lowest_bit < 0 ? -lowest_bit : 0;
}

// Moves the last digit of the decimal text one up or down, carrying or borrowing through the
// digits before it. The midpoints never carry past their first digit (none is all nines) nor
// borrow past it (none is zero).
void step_last_digit(char* text, int length, int step) {
    for (int i = length - 1; i >= 0; --i) {
        if (text[i] == '.') continue;
        const int digit = text[i] - '0' + step;
        if (digit >= 0 && digit <= 9) {
            text[i] = static_cast<char>('0' + digit);
            return;
        }
        text[i] = step > 0 ? '0' : '9';
    }
    assert(false && "the step ran past the first digit");
}

}  // namespace

FloatTexts::FloatTexts(float magnitude) {
    auto write = [this](TextKind kind, std::to_chars_result result) {
        const auto i = static_cast<std::size_t>(kind);
        assert(result.ec == std::errc{});
        lengths_[i] = static_cast<int>(result.ptr - texts_[i]);
    };
    auto buffer = [this](TextKind kind) { return texts_[static_cast<std::size_t>(kind)]; };
    auto end = [this](TextKind kind) { return texts_[static_cast<std::size_t>(kind)] + CAPACITY; };

    write(TextKind::shortest, std::to_chars(buffer(TextKind::shortest), end(TextKind::shortest),
                                            magnitude, std::chars_format::fixed));
    write(TextKind::exponent, std::to_chars(buffer(TextKind::exponent), end(TextKind::exponent),
                                            magnitude, std::chars_format::scientific));

    // The midpoint has 25 significant bits: exact in double, and written exactly with as many
    // fraction digits as its lowest bit asks for.
    const float next = std::nextafter(magnitude, std::numeric_limits<float>::infinity());
    const double above = std::isinf(next) ? 0x1p128 : static_cast<double>(next);
    const double midpoint = (static_cast<double>(magnitude) + above) / 2;
    write(TextKind::midpoint,
          std::to_chars(buffer(TextKind::midpoint), end(TextKind::midpoint), midpoint,
                        std::chars_format::fixed, exact_fraction_digits(midpoint)));
    const int length = lengths_[static_cast<std::size_t>(TextKind::midpoint)];
    for (const auto& [kind, step] :
         {std::pair{TextKind::midpoint_up, 1}, std::pair{TextKind::midpoint_down, -1}}) {
        std::memcpy(buffer(kind), buffer(TextKind::midpoint), static_cast<std::size_t>(length));
        step_last_digit(buffer(kind), length, step);
        lengths_[static_cast<std::size_t>(kind)] = length;
    }
}

}  // namespace caliber::exhaustive
