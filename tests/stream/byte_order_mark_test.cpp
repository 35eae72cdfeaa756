#include "stream/byte_order_mark.hpp"

#include <gtest/gtest.h>

#include <string>

#include "support/string_streams.hpp"

namespace caliber {
namespace {

// Everything the source gives, read through a small buffer.
std::string read_all(ByteSource& source, std::size_t capacity) {
    std::string all;
    char buffer[16];
    for (std::size_t got; (got = source.read(buffer, capacity)) != 0;) all.append(buffer, got);
    return all;
}

// Only a whole mark, at the very start, goes; however the input arrives (a byte at a time, as
// a pipe may give it, or whole) and however little room the reader has.
TEST(WithoutByteOrderMark, SkipsAMarkAtTheVeryStartOnly) {
    struct Case {
        std::string input;
        std::string read;
    };
    const Case cases[] = {
        {"\xEF\xBB\xBF"
         "45 1\n",
         "45 1\n"},
        {"\xEF\xBB\xBF", ""},
        {"", ""},
        {"45\xEF\xBB\xBF", "45\xEF\xBB\xBF"},
        {"\xEF\xBB\xBF\xEF\xBB\xBF"
         "1",
         "\xEF\xBB\xBF"
         "1"},
        {"\xEF\xBB", "\xEF\xBB"},
        {"\xEF\xBBx1", "\xEF\xBBx1"},
        {"\xEF", "\xEF"},
        {"\xBB\xBF"
         "1",
         "\xBB\xBF"
         "1"},
        {" \xEF\xBB\xBF", " \xEF\xBB\xBF"},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : {1u, 2u, 3u, 4u, 100u}) {
            for (const std::size_t capacity : {3u, 4u, 16u}) {
                testing::StringSource bytes(c.input, chunk);
                WithoutByteOrderMark source(bytes);
                EXPECT_EQ(read_all(source, capacity), c.read)
                    << ::testing::PrintToString(c.input) << " chunk " << chunk << " capacity "
                    << capacity;
            }
        }
    }
}

}  // namespace
}  // namespace caliber
