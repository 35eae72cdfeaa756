#include "platform/console_input_windows.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <bit>
#include <string>

// The Windows build encodes with WideCharToMultiByte; here glibc's CP932 converter, which like
// it with WC_NO_BEST_FIT_CHARS refuses characters that code page 932 does not hold, stands in.
namespace caliber {
namespace {

std::size_t encode_with_iconv(const char16_t* units, std::size_t count, char* out) {
    static const iconv_t converter =
        iconv_open("CP932", std::endian::native == std::endian::little ? "UTF-16LE" : "UTF-16BE");
    char* in = reinterpret_cast<char*>(const_cast<char16_t*>(units));
    std::size_t in_left = count * sizeof(char16_t);
    char* next = out;
    std::size_t out_left = 2;
    iconv(converter, nullptr, nullptr, nullptr, nullptr);
    if (iconv(converter, &in, &in_left, &next, &out_left) == static_cast<std::size_t>(-1)) {
        return 0;
    }
    return static_cast<std::size_t>(next - out);
}

struct Encoded {
    std::string bytes;
    std::size_t units_used;
    bool input_ended;
};

Encoded encode(std::u16string_view text) {
    std::string out(2 * text.size(), '\0');
    const ConsoleTextEncoded result = encode_console_text(text, out.data(), encode_with_iconv);
    out.resize(result.bytes_written);
    return {out, result.units_used, result.input_ended};
}

TEST(ConsoleInput, GivesTheBytesOfACodePage932Console) {
    const struct {
        std::u16string_view typed;
        std::string_view bytes;
    } cases[] = {
        {u"1 45\r\n", "1 45\r\n"},
        {u"\uFF11", "\x82\x50"},  // full-width 1: not a digit
        {u"\uFF14\uFF15\r\n", "\x82\x53\x82\x54\r\n"},
        {u"\u3000", "\x81\x40"},                // ideographic space: not white space
        {u"\u53E3\u5F84", "\x8C\xFB\x8C\x61"},  // 口径
        {u"\uFF71", "\xB1"},                    // half-width katakana: one byte
    };
    for (const auto& c : cases) {
        const Encoded e = encode(c.typed);
        EXPECT_EQ(e.bytes, c.bytes);
        EXPECT_EQ(e.units_used, c.typed.size());
        EXPECT_FALSE(e.input_ended);
    }
}

// Best-fit mapping would make ² the digit 2 and a non-breaking space a separator.
TEST(ConsoleInput, CharactersCodePage932CannotHoldBecomeOneHarmlessByte) {
    const struct {
        std::u16string_view typed;
        std::string_view bytes;
    } cases[] = {
        {u"\u00B2", "?"},      // superscript two
        {u"1\u00E9", "1?"},    // e acute
        {u"4\u00A05", "4?5"},  // no-break space
        {u"\U0001F600", "?"},  // a surrogate pair is one character
        {u"\xDC00 1", "? 1"},  // a low surrogate alone
        {u"\xD800 1", "? 1"},  // a high surrogate with no partner
    };
    for (const auto& c : cases) {
        const Encoded e = encode(c.typed);
        EXPECT_EQ(e.bytes, c.bytes);
        EXPECT_EQ(e.units_used, c.typed.size());
    }
}

TEST(ConsoleInput, CtrlZEndsTheInputWhereItStands) {
    const struct {
        std::u16string_view typed;
        std::string_view bytes;
    } cases[] = {
        {u"\x1A", ""},
        {u"12\x1A 34\r\n", "12"},
        {u"\uFF11\x1A\uFF12", "\x82\x50"},
    };
    for (const auto& c : cases) {
        const Encoded e = encode(c.typed);
        EXPECT_EQ(e.bytes, c.bytes);
        EXPECT_TRUE(e.input_ended);
    }
}

// The console may split a pair between two reads; the first half waits for the second.
TEST(ConsoleInput, HoldsBackAHighSurrogateAtTheEnd) {
    const Encoded first = encode(u"1\xD83D");
    EXPECT_EQ(first.bytes, "1");
    EXPECT_EQ(first.units_used, 1u);
    EXPECT_FALSE(first.input_ended);
    const Encoded joined = encode(u"\xD83D\xDE00 2");
    EXPECT_EQ(joined.bytes, "? 2");
}

}  // namespace
}  // namespace caliber
