#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "platform/charsets_posix.hpp"
#include "report/messages.hpp"
#include "report/shown_text.hpp"

namespace caliber {
namespace {

// Text from outside read in one set and shown in another, through iconv: each character
// whole, also one that its set writes as two code points, and escaped where the texts' set
// cannot hold it.
TEST(OutsideTextReader, ShowsEachCharacterWholeInTheTextsSet) {
    struct Case {
        const char* from;
        const char* to;
        std::string bytes;
        std::string shown;
    };
    const Case cases[] = {
        {"EUC-JISX0213", "UTF-8", "\xA4\xF7", "\u304B\u309A"},
        {"EUC-JISX0213", "UTF-8", "a\xA4\xF7\xA4\xF7z", "a\u304B\u309A\u304B\u309Az"},
        {"EUC-JISX0213", "UTF-8", "\xA4\xAB\xA4\xF7", "\u304B\u304B\u309A"},
        {"SHIFT_JISX0213", "UTF-8", "\x82\xF5", "\u304B\u309A"},
        {"EUC-JISX0213", "SHIFT_JISX0213", "\xA4\xF7x", "\x82\xF5x"},
        // A set that cannot hold the pair gets its bytes, not the first code point alone.
        {"EUC-JISX0213", "CP932", "\xA4\xF7\xA4\xAB", "\\xA4\\xF7\x82\xA9"},
        {"EUC-JP", "UTF-8", "\xB8\xFD\xB7\xC2", "口径"},
        {"UTF-8", "CP932", "口径", "\x8C\xFB\x8C\x61"},
        {"UTF-8", "CP932", "\u00E9\U0001F600", "\\u00E9\\U0001F600"},
        {"UTF-8", "EUC-JP", "\xEF\xBC\x91", "\xA3\xB1"},
    };
    for (const Case& c : cases) {
        const std::unique_ptr<OutsideText> reader = outside_text_reader(c.from, c.to);
        EXPECT_EQ(shown_text(c.bytes, *reader, MAX_SHOWN_BYTES).text, c.shown)
            << c.from << " to " << c.to << ": " << ::testing::PrintToString(c.bytes);
    }
}

}  // namespace
}  // namespace caliber
