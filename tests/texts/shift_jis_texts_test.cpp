/*
 * Checks each Shift JIS message by converting a readable UTF-8 copy with iconv and comparing the
 * bytes, then comparing the length with a hand-written count.
 */
#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <string_view>

#include "reference/iconv_oracle.hpp"
#include "texts/shift_jis_texts.hpp"
#include "texts/utf8_texts.hpp"

namespace caliber {
namespace {

std::string to_shift_jis(std::string_view utf8) {
    // The target encoding comes before the source. A failed conversion is recorded without
    // stopping the test, so the remaining cases still run.
    const std::optional<std::string> shift_jis = reference::iconv_converted(utf8, "CP932", "UTF-8");
    EXPECT_TRUE(shift_jis) << utf8;
    return shift_jis.value_or("");
}

TEST(Messages, AreTheReadableTextsInShiftJis) {
    struct Case {
        std::string_view bytes;
        const char* readable;
        // Bytes, not characters: "%.f 口径です\n\n" is 4 ASCII bytes, four two-byte characters and 2
        // line feeds, giving 14.
        std::size_t size;
    };
    const Case cases[] = {
        {BANNER,
         "　　　銃弾の口径と直径の相互変換プログラムです。\n　　　終了は Alt + F4 "
         "か右上のバッテンです。\n\n",
         95},
        {MENU,
         "口径から直径に変換する場合は 1 を入力してください\n直径から口径に変換する場合は 2 "
         "を入力してください\n",
         100},
        {CALIBER_PROMPT, "\n口径を入力してください\n", 24},
        {DIAMETER_RESULT, "直径 %.1fmm (ミリ)です\n\n", 24},
        {DIAMETER_PROMPT, "\n直径(mm)を入力してください\n", 28},
        {CALIBER_RESULT, "%.f 口径です\n\n", 14},
        {INVALID_CHOICE_NOTICE, "無効な番号です。1 か 2 を入力してください\n\n", 43},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(c.bytes, to_shift_jis(c.readable)) << c.readable;
        EXPECT_EQ(c.bytes.size(), c.size) << c.readable;
    }
}

}  // namespace
}  // namespace caliber
