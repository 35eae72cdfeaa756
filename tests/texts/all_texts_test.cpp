#include "texts/all_texts.hpp"

#include <gtest/gtest.h>

#include <fstream>
#include <iterator>
#include <set>
#include <sstream>
#include <string>

namespace caliber {
namespace {

std::string source_of(const std::string& path) {
    std::ifstream file(std::string(CALIBER_SOURCE_DIR) + "/" + path);
    EXPECT_TRUE(file) << path;
    std::ostringstream text;
    text << file.rdbuf();
    return text.str();
}

// Every text that the texts headers define stands in the one list that the converters walk,
// once: a text left out of it could reach a character set that cannot take it.
TEST(AllTexts, ListsEveryTextOfTheTextsHeadersOnce) {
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
    ASSERT_FALSE(defined.empty());
    const std::string list = source_of("texts/all_texts.hpp");
    const std::string entries = list.substr(list.find("ALL_TEXTS[] = {"));
    for (const std::string& name : defined) {
        EXPECT_NE(entries.find("    " + name + ",\n"), std::string::npos) << name;
    }
    EXPECT_EQ(std::size(ALL_TEXTS), defined.size());
}

}  // namespace
}  // namespace caliber
