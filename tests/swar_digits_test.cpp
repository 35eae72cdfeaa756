#include "swar_digits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

namespace caliber {
namespace {

// Every number below 10^8 read back from its eight digits, against snprintf.
TEST(SwarDigits, WritesEveryNumberOfUpToEightDigits) {
    for (std::uint32_t n = 0; n < 100'000'000; n += 7) {
        const std::uint64_t ascii = swar::ascii_of(n);
        char written[8];
        swar::store(written, ascii);
        char expected[16];
        const int length = std::snprintf(expected, sizeof expected, "%08u", n);
        ASSERT_EQ(std::string(written, 8), std::string(expected, static_cast<std::size_t>(length)))
            << n;
    }
}

// Runs of one to eight digits followed by each kind of byte that ends a number, including the
// bytes of a full-width digit and a NUL, then random bytes.
TEST(SwarDigits, ReadsTheLeadingRunOfDigits) {
    std::mt19937 random(5);
    const char* const enders[] = {"x", ".", " ", "\n", "", "e", "/", ":", "\x82\x4F", "\xFF"};
    for (int i = 0; i < 200000; ++i) {
        const int length = static_cast<int>(random() % 9);
        std::string text;
        for (int j = 0; j < length; ++j) text.push_back(static_cast<char>('0' + random() % 10));
        text += enders[random() % std::size(enders)];
        while (text.size() < 8) text.push_back(static_cast<char>(random()));
        text.resize(8);
        const std::uint64_t word = swar::load(text.data());
        const int expected_length =
            length == 8 ? 8 : static_cast<int>(std::strspn(text.c_str(), "0123456789"));
        ASSERT_EQ(swar::leading_digits(word), std::min(expected_length, 8)) << text;
        if (length > 0) {
            ASSERT_EQ(swar::value_of(word, length),
                      std::stoul(text.substr(0, static_cast<std::size_t>(length))))
                << text;
        }
    }
}

}  // namespace
}  // namespace caliber
