#include "texts/outside_text.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <cstdint>
#include <random>
#include <string>
#include <string_view>
#include <utility>

namespace caliber {
namespace {

// The character iconv reads from the head of `bytes` in `charset`: iconv converts into room
// for one UCS-4 character only, and what it took for that one is the character's size. An
// invalid or cut-short head gives nothing. UCS-4, not UTF-32: glibc for s390x converts between
// UTF-8 and UTF-32 with a module of its own, which under qemu-user reads no character from a
// head this short; so the oracle ends at U+10FFFF itself.
OutsideCharacter iconv_read(std::string_view bytes, const char* charset) {
    const iconv_t converter = iconv_open("UCS-4BE", charset);
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1)) << charset;
    std::string in(bytes);
    unsigned char out[4];
    char* in_ptr = in.data();
    char* out_ptr = reinterpret_cast<char*>(out);
    std::size_t in_left = in.size();
    std::size_t out_left = sizeof out;
    iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left);
    iconv_close(converter);
    if (out_left != 0) return {};
    const char32_t code_point = static_cast<char32_t>(out[0]) << 24 |
                                static_cast<char32_t>(out[1]) << 16 |
                                static_cast<char32_t>(out[2]) << 8 | out[3];
    // UCS-4 reaches past Unicode, which UTF-8 (RFC 3629) and UTF-32 end at U+10FFFF.
    if (code_point > 0x10FFFF) return {};
    return {in.size() - in_left, true, code_point};
}

// Random heads of text, most of them starting with a lead byte, against glibc's decoder: the
// same size, validity and code point for each, near every boundary of the encoding.
TEST(Utf8Text, ReadsEveryHeadAsIconvDoes) {
    std::mt19937 random(20261214);
    const Utf8Text reader;
    for (int i = 0; i < 200000; ++i) {
        std::string bytes;
        const auto size = 1 + random() % 4;
        for (std::size_t j = 0; j < size; ++j) {
            // Leads near the edges of each length, continuations near theirs.
            static constexpr unsigned char EDGES[] = {0x00, 0x7F, 0x80, 0xBF, 0xC0, 0xC1, 0xC2,
                                                      0xDF, 0xE0, 0xED, 0xEF, 0xF0, 0xF4, 0xF5,
                                                      0xFF, 0x9F, 0xA0, 0x8F, 0x90};
            bytes.push_back(
                static_cast<char>(random() % 2 ? EDGES[random() % sizeof EDGES] : random() % 256));
        }
        const OutsideCharacter ours = reader.read(bytes);
        const OutsideCharacter expected = iconv_read(bytes, "UTF-8");
        ASSERT_EQ(ours.valid, expected.valid) << testing::PrintToString(bytes);
        if (!ours.valid) continue;
        ASSERT_EQ(ours.size, expected.size) << testing::PrintToString(bytes);
        ASSERT_EQ(ours.code_point, expected.code_point) << testing::PrintToString(bytes);
    }
}

// Every lead and trail byte pair of Shift_JIS: the reader takes as valid exactly what code page
// 932 assigns, and maps the characters it maps as iconv does (the minus sign as code page 932).
TEST(ShiftJisText, ReadsTheLayoutOfCodePage932) {
    const ShiftJisText reader;
    for (unsigned lead = 0; lead < 256; ++lead) {
        for (unsigned trail = 0; trail < 256; ++trail) {
            const std::string bytes = {static_cast<char>(lead), static_cast<char>(trail)};
            const OutsideCharacter ours = reader.read(bytes);
            const OutsideCharacter expected = iconv_read(bytes, "CP932");
            ASSERT_EQ(ours.valid, expected.valid) << lead << " " << trail;
            if (!ours.valid) continue;
            ASSERT_EQ(ours.size, expected.size) << lead << " " << trail;
            if (ours.code_point != OutsideCharacter::UNMAPPED) {
                ASSERT_EQ(ours.code_point, expected.code_point) << lead << " " << trail;
            }
        }
    }
}

TEST(Utf8Text, ReadsEveryLengthOfCodePointAsIconvDoes) {
    const Utf8Text reader;
    const std::pair<char32_t, std::string_view> cases[] = {
        {0x0u, std::string_view("\0", 1)},
        {0x7Fu, "\x7F"},
        {0x80u, "\xC2\x80"},
        {0x7FFu, "\xDF\xBF"},
        {0x800u, "\xE0\xA0\x80"},
        {0xFFFFu, "\xEF\xBF\xBF"},
        {0x10000u, "\xF0\x90\x80\x80"},
        {0x10FFFFu, "\xF4\x8F\xBF\xBF"},
        {0xFF11u, "\xEF\xBC\x91"},
        {0x202Eu, "\xE2\x80\xAE"},
    };
    for (const auto& [code_point, bytes] : cases) {
        const OutsideCharacter read = reader.read(bytes);
        EXPECT_TRUE(read.valid);
        EXPECT_EQ(read.size, bytes.size());
        EXPECT_EQ(read.code_point, code_point);
        EXPECT_EQ(iconv_read(bytes, "UTF-8").code_point, code_point);
    }
}

}  // namespace
}  // namespace caliber
