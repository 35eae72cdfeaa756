#include <gtest/gtest.h>

#include <fstream>
#include <optional>
#include <set>
#include <sstream>
#include <string>

#include "reference/iconv_oracle.hpp"
#include "texts/shift_jis_texts.hpp"
#include "texts/utf8_texts.hpp"

namespace caliber {
namespace {

std::string source_of(const std::string& path) {
    std::ifstream file(std::string(CALIBER_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every text that the texts headers define has its case in the Shift_JIS set, and so in every
// set: a text left out could never be written. (A name with no case fails the build.)
TEST(TextSets, HoldEveryTextOfTheTextsHeaders) {
    const std::string definition = "inline constexpr std::string_view ";
    std::set<std::string> defined;
    for (const char* header : {"texts/dialogue_texts.hpp", "texts/command_line_texts.hpp"}) {
        const std::string text = source_of(header);
        for (std::size_t at = text.find(definition); at != std::string::npos;
             at = text.find(definition, at)) {
            at += definition.size();
            defined.insert(text.substr(at, text.find(' ', at) - at));
        }
    }
    ASSERT_EQ(defined.size(), TEXT_COUNT);
    const std::string cases = source_of("texts/shift_jis_texts.hpp");
    for (const std::string& name : defined) {
        EXPECT_NE(cases.find("return " + name + ";"), std::string::npos) << name;
    }
}

// The UTF-8 texts, made by the build with Python's converter, are what the C library's makes of
// the Shift_JIS ones, each one whole and none empty.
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

}  // namespace
}  // namespace caliber
