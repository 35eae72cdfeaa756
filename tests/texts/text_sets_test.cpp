#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "reference/iconv_oracle.hpp"
#include "texts/euc_jp_texts.hpp"
#include "texts/shift_jis_texts.hpp"
#include "texts/utf8_texts.hpp"

namespace caliber {
namespace {

// The sets, made by the build from one list with Python's converters, are what the C library's
// converter makes of each other, each text whole and none empty.
TEST(TextSets, Utf8TextsAreTheShiftJisTextsConvertedByIconv) {
    for (std::size_t i = 0; i < TEXT_COUNT; ++i) {
        const Text text = static_cast<Text>(i);
        ASSERT_FALSE(SHIFT_JIS_TEXTS[text].empty()) << i;
        const std::optional<std::string> utf8 =
            reference::iconv_converted(SHIFT_JIS_TEXTS[text], "UTF-8", "CP932");
        if (!utf8) GTEST_SKIP() << "this C library's iconv has no code page 932";
        EXPECT_EQ(UTF8_TEXTS[text], *utf8) << i;
    }
}

TEST(TextSets, EucJpTextsAreTheUtf8TextsConvertedByIconv) {
    for (std::size_t i = 0; i < TEXT_COUNT; ++i) {
        const Text text = static_cast<Text>(i);
        const std::optional<std::string> euc_jp =
            reference::iconv_converted(UTF8_TEXTS[text], "EUC-JP", "UTF-8");
        if (!euc_jp) GTEST_SKIP() << "this C library's iconv has no EUC-JP";
        EXPECT_EQ(EUC_JP_TEXTS[text], *euc_jp) << i;
    }
}

}  // namespace
}  // namespace caliber
