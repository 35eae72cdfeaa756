#include "report/shown_text.hpp"

#include <gtest/gtest.h>

#include <string>

#include "report/messages.hpp"

namespace caliber {
namespace {

// A texts' set that holds ASCII only, so that every other character must be escaped.
class AsciiOutput final : public OutsideText {
  public:
    OutsideCharacter read(std::string_view bytes) const override { return Utf8Text().read(bytes); }
    bool append(const OutsideCharacter& character, std::string_view bytes,
                std::string& out) const override {
        if (character.code_point >= 0x80) return false;
        out.append(bytes);
        return true;
    }
};

TEST(ShownText, ShowsTextAsTextAndEscapesWhatCouldMoveATerminal) {
    struct Case {
        std::string bytes;
        std::string shown;
        bool full_width;
    };
    const Case cases[] = {
        {"abc", "abc", false},
        {"口径 4,5", "口径 4,5", false},
        // Every full-width character a value might have been typed with.
        {"１", "１", true},
        {"９", "９", true},
        {"＋4", "＋4", true},
        {"－4", "－4", true},
        {"\u22124", "\u22124", true},
        {"4．5", "4．5", true},
        {"４５mm", "４５mm", true},
        {"Ａ", "Ａ", false},
        // C0 controls and DEL by their bytes; C1 and the bidirectional controls by code point.
        {"\x1B[2J\t\r\n\x7F", "\\x1B[2J\\x09\\x0D\\x0A\\x7F", false},
        {"\u0080\u009B2J\u009F\u00A0", "\\u0080\\u009B2J\\u009F\u00A0", false},
        {"\u2029a\u202Ab\u202Bc\u202Cd\u202De\u202E",
         "\u2029a\\u202Ab\\u202Bc\\u202Cd\\u202De\\u202E", false},
        {"\u2065\u2066g\u2067h\u2068i\u2069\u206A", "\u2065\\u2066g\\u2067h\\u2068i\\u2069\u206A",
         false},
        // Invalid UTF-8: stray continuations, an overlong form, a surrogate, a cut sequence.
        {"\x80x\xC0\xAF\xED\xA0\x80\xE5\x8F", "\\x80x\\xC0\\xAF\\xED\\xA0\\x80\\xE5\\x8F", false},
    };
    const Utf8Text reader;
    for (const Case& c : cases) {
        const ShownText shown = shown_text(c.bytes, reader, MAX_SHOWN_BYTES);
        EXPECT_EQ(shown.text, c.shown) << c.bytes;
        EXPECT_EQ(shown.has_full_width_number, c.full_width) << c.bytes;
    }
}

// The head is cut before the first character that does not end within the shown bytes.
TEST(ShownText, CutsTheHeadAtACharacterBoundary) {
    const Utf8Text reader;
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const std::string kanji = "口";  // three bytes
    std::string thirteen;
    for (int i = 0; i < 13; ++i) thirteen += kanji;  // 39 bytes
    const Case cases[] = {
        {std::string(40, 'a'), std::string(40, 'a')},
        {std::string(41, 'a'), std::string(40, 'a') + "..."},
        {thirteen, thirteen},
        {thirteen + "a", thirteen + "a"},
        {thirteen + kanji, thirteen + "..."},
        {"a" + thirteen, "a" + thirteen},
        {"ab" + thirteen, "ab" + thirteen.substr(0, 36) + "..."},
        // An escape stands for its bytes in the count.
        {std::string(39, 'a') + "\x01\x01", std::string(39, 'a') + "\\x01..."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_text(c.bytes, reader, MAX_SHOWN_BYTES).text, c.shown) << c.bytes;
    }
}

// Four hex digits up to U+FFFF, eight past it: no escape reads as another followed by digits.
TEST(ShownText, EscapesACharacterTheTextsSetCannotHoldByItsCodePoint) {
    struct Case {
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"a口b", "a\\u53E3b"},
        {"\u00E900", "\\u00E900"},
        {"\uFFFD\uFFFF", "\\uFFFD\\uFFFF"},
        {"\U00010000", "\\U00010000"},
        {"\U0001F60000", "\\U0001F60000"},
        {"\U0001F600\U0001F600", "\\U0001F600\\U0001F600"},
        {"x\U0010FFFF", "x\\U0010FFFF"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(shown_text(c.bytes, AsciiOutput(), MAX_SHOWN_BYTES).text, c.shown) << c.bytes;
    }
}

// Shift_JIS shows its own characters as they are. A byte that starts no character, and the lead
// byte of a pair that code page 932 does not assign, is escaped, and what follows it is read
// on its own: a full-width digit after a bad lead byte still gets its hint.
TEST(ShownText, EscapesWhatShiftJisDoesNotAssign) {
    struct Case {
        std::string bytes;
        std::string shown;
        bool full_width;
    };
    const Case cases[] = {
        {"\x8C\xFB\x8C\x61", "\x8C\xFB\x8C\x61", false},  // 口径
        {"\x80\xFD\x82", "\\x80\\xFD\\x82", false},       // no lead; cut short
        {"\x85\x40", "\\x85@", false},                    // an unassigned row
        {"\x81\xAD", "\\x81\xAD", false},                 // a gap; then ｭ alone
        {"\xEB\x40\x45", "\\xEB@E", false},               // between two blocks
        {"\xEA\xA5", "\\xEA\xA5", false},                 // past the last kanji; then ･ alone
        {"\xFC\x4C", "\\xFC\x4C", false},                 // past the last pair
        {"\x85\x82\x4F", "\\x85\x82\x4F", true},          // then ０
        {"\x81\xAD\x82\x54", "\\x81\xAD\x82\x54", true},  // ｭ, then ５
        {"\xF0\x40\x87\x40", "\xF0\x40\x87\x40", false},  // user-defined; ①
    };
    for (const Case& c : cases) {
        const ShownText shown = shown_text(c.bytes, ShiftJisText(), MAX_SHOWN_BYTES);
        EXPECT_EQ(shown.text, c.shown) << testing::PrintToString(c.bytes);
        EXPECT_EQ(shown.has_full_width_number, c.full_width) << testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace caliber
