/*
 * Holds the message constants, byte for byte, to readable UTF-8 texts that iconv converts to CP932
 * at run time, and to fixed byte counts. The result messages also exist as the parts before and
 * after their number, and joining these around the conversion specification must give the whole
 * format again.
 */
#include "messages.hpp"

#include <gtest/gtest.h>
#include <iconv.h>

#include <string>
#include <string_view>

namespace caliber {
namespace {

std::string to_shift_jis(std::string_view utf8) {
    iconv_t converter = iconv_open("CP932", "UTF-8");
    EXPECT_NE(converter, reinterpret_cast<iconv_t>(-1));
    std::string in(utf8);
    // A character takes at least one byte in UTF-8 and at most two in CP932, so twice the input is
    // always room enough.
    std::string out(in.size() * 2, '\0');
    char* in_ptr = in.data();
    char* out_ptr = out.data();
    std::size_t in_left = in.size();
    std::size_t out_left = out.size();
    EXPECT_NE(iconv(converter, &in_ptr, &in_left, &out_ptr, &out_left),
              static_cast<std::size_t>(-1));
    iconv_close(converter);
    // iconv lowers out_left by what it writes: 口径 has 6 bytes, gets room for 12 and leaves 8, so 4
    // remain.
    out.resize(out.size() - out_left);
    return out;
}

TEST(Messages, AreTheReadableTextsInShiftJis) {
    struct Case {
        std::string_view bytes;
        const char* readable;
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
        // Sizes count CP932 bytes: the caliber prompt's 24 are eleven two-byte characters and two
        // line feeds.
        EXPECT_EQ(c.bytes.size(), c.size) << c.readable;
    }
}

TEST(Messages, ResultsSplitAroundTheirNumber) {
    EXPECT_EQ(std::string(DIAMETER_RESULT_PARTS.before) + "%.1f" +
                  std::string(DIAMETER_RESULT_PARTS.after),
              DIAMETER_RESULT);
    EXPECT_EQ(
        std::string(CALIBER_RESULT_PARTS.before) + "%.f" + std::string(CALIBER_RESULT_PARTS.after),
        CALIBER_RESULT);
    EXPECT_EQ(DIAMETER_RESULT_PARTS.before, to_shift_jis("直径 "));
    EXPECT_EQ(CALIBER_RESULT_PARTS.after, to_shift_jis(" 口径です\n\n"));
}

}  // namespace
}  // namespace caliber
