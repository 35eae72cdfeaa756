#pragma once

#include <algorithm>
#include <cstdio>
#include <string>

// Exact decimal arithmetic on fixed-point strings ("123.4500"), enough to write the exact
// midpoints between rounding steps that no binary format holds, for the oracle tests and the
// benchmark's near-boundary entries. Plain digit-by-digit school arithmetic, for obviousness.
namespace caliber::reference {

// x exactly, as glibc's printf writes every binary value (its expansion is finite), with
// `fraction_digits` digits after the point: enough for every value in use leaves them exact.
inline std::string fixed_decimal(long double x, int fraction_digits) {
    std::string text(static_cast<std::size_t>(fraction_digits) + 64, '\0');
    const int length = std::snprintf(text.data(), text.size(), "%.*Lf", fraction_digits, x);
    text.resize(static_cast<std::size_t>(length));
    return text;
}

namespace decimal_strings_detail {

// Pads a and b with zeros so that their points and their ends line up.
inline void align(std::string& a, std::string& b) {
    if (a.find('.') == std::string::npos) a += '.';
    if (b.find('.') == std::string::npos) b += '.';
    const std::size_t ia = a.find('.');
    const std::size_t ib = b.find('.');
    if (ia < ib) a.insert(0, ib - ia, '0');
    if (ib < ia) b.insert(0, ia - ib, '0');
    const std::size_t width = std::max(a.size(), b.size());
    a.append(width - a.size(), '0');
    b.append(width - b.size(), '0');
}

}  // namespace decimal_strings_detail

// a + b, both nonnegative.
inline std::string add_decimal(std::string a, std::string b) {
    decimal_strings_detail::align(a, b);
    int carry = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') continue;
        const int sum = (a[i] - '0') + (b[i] - '0') + carry;
        a[i] = static_cast<char>('0' + sum % 10);
        carry = sum / 10;
    }
    if (carry != 0) a.insert(0, 1, '1');
    return a;
}

// a - b, for a >= b >= 0.
inline std::string subtract_decimal(std::string a, std::string b) {
    decimal_strings_detail::align(a, b);
    int borrow = 0;
    for (std::size_t i = a.size(); i-- > 0;) {
        if (a[i] == '.') continue;
        int difference = (a[i] - '0') - (b[i] - '0') - borrow;
        borrow = difference < 0 ? 1 : 0;
        if (borrow != 0) difference += 10;
        a[i] = static_cast<char>('0' + difference);
    }
    return a;
}

// One unit in the last place of a fixed-point string with a point: 0.00...01 as long as it.
inline std::string unit_in_last_place(const std::string& number) {
    std::string unit(number.size(), '0');
    unit[number.find('.')] = '.';
    unit.back() = '1';
    return unit;
}

}  // namespace caliber::reference
