#include "number/swar_digits.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstring>
#include <random>
#include <string>

#include "number/digit_runs.hpp"

namespace caliber {
namespace {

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

// Both squeezes against the bytes of the word with one erased and a zero put at the far end or
// at the start, at every index, on random words (fixed seed).
TEST(SwarDigits, SqueezesOneByteOutEitherWay) {
    std::mt19937 random(20261214);
    for (int i = 0; i < 2000; ++i) {
        std::string text(8, '\0');
        for (char& byte : text) byte = static_cast<char>(random());
        const std::uint64_t word = swar::load(text.data());
        for (unsigned index = 0; index < 8; ++index) {
            std::string bytes = text;
            bytes.erase(index, 1);
            std::string down = bytes + '\0';
            std::string up = '\0' + bytes;
            EXPECT_EQ(swar::without_byte(word, static_cast<int>(index)), swar::load(down.data()))
                << index;
            EXPECT_EQ(swar::without_byte_moving_up(word, index), swar::load(up.data())) << index;
        }
    }
}

// Runs of digits of every length up to a few hundred, ended by a byte of each kind that can
// follow one or by the end of the span, from every alignment: each scan of a run against a loop
// over its bytes, the vector one (where the build has it) as well as the word one.
TEST(DigitRuns, FindTheEndOfARunOfDigits) {
    std::mt19937 random(31);
    const char enders[] = {'x', '.', ' ', '\n', '\0', 'e', '/', ':', '\x82', '\xFF', '\xB9'};
    for (int i = 0; i < 20000; ++i) {
        const std::size_t offset = random() % 16;
        const std::size_t length = random() % 4 == 0 ? random() % 400 : random() % 80;
        std::string text(offset, 'z');
        for (std::size_t j = 0; j < length; ++j)
            text.push_back(static_cast<char>('0' + random() % 10));
        const bool ended = random() % 8 != 0;
        if (ended) text.push_back(enders[random() % std::size(enders)]);
        const std::size_t after = random() % 70;
        for (std::size_t j = 0; j < after; ++j) text.push_back(static_cast<char>(random()));
        const std::size_t span_end = ended ? text.size() : offset + length;
        const char* const begin = text.data() + offset;
        const char* const end = text.data() + span_end;
        const char* const expected = begin + length;
        ASSERT_EQ(swar::end_of_digits(begin, end), expected) << offset << " " << length;
#if defined(__SSE2__)
        ASSERT_EQ(sse2::end_of_digits(begin, end), expected) << offset << " " << length;
#endif
        ASSERT_EQ(end_of_digit_run(begin, end), expected) << offset << " " << length;
    }
}

// Words of bytes drawn mostly from around the border (0x1F to 0x22), from 0x80 up and from
// the white-space bytes, against a loop over the bytes.
TEST(SwarDigits, FindsTheFirstByteNotAboveSpace) {
    std::mt19937 random(11);
    const unsigned char likely[] = {0x00, 0x09, 0x0A, 0x0D, 0x1F, 0x20, 0x21, 0x22,
                                    '0',  '.',  0x7F, 0x80, 0x81, 0xA0, 0xA1, 0xFF};
    for (int i = 0; i < 200000; ++i) {
        unsigned char bytes[8];
        for (unsigned char& byte : bytes) {
            byte = random() % 4 == 0 ? static_cast<unsigned char>(random())
                                     : likely[random() % std::size(likely)];
        }
        int expected = 0;
        while (expected < 8 && bytes[expected] > 0x20) ++expected;
        char text[8];
        std::memcpy(text, bytes, 8);
        ASSERT_EQ(swar::leading_above_space(swar::load(text)), expected) << i;
    }
}

}  // namespace
}  // namespace caliber
