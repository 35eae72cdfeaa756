// The quick reader of the common pass against the grammar's reader of it: wherever the quick one
// takes a pass, the grammar takes the same pass (choice, value to the bit, end); it takes only
// the form it is for, and reads nothing past the guard's reach (AddressSanitizer, in the
// sanitizer build, reports any such read).
#include "stream/ordinary_pass.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <random>
#include <string>

#include "support/guarded_text.hpp"

namespace caliber {
namespace {

constexpr OneDigitChoices MENU{0b110};

// The quick reader's pass, checked against the grammar's on the same bytes.
bool quick_pass_agrees(const std::string& text, bool& taken) {
    const testing::GuardedText guarded(text);
    OrdinaryPass quick{};
    taken = read_ordinary_pass_quickly(guarded.bytes().begin, MENU, quick);
    if (!taken) return true;
    OrdinaryPass general{};
    return parse_ordinary_pass_in_place(guarded.bytes(), MENU, general) &&
           quick.choice == general.choice && quick.end == general.end &&
           std::bit_cast<std::uint32_t>(quick.value) == std::bit_cast<std::uint32_t>(general.value);
}

TEST(OrdinaryPass, QuickReaderTakesItsFormAndLeavesTheRest) {
    struct Case {
        const char* text;
        bool taken;
    };
    const Case cases[] = {
        {"1 45\n", true},
        {"\n2 11.43\n", true},
        {"\n1\n45 ", true},
        {"2\t.5\n", true},
        {"2 45.\n", true},
        {"1 1234567\n", true},
        {"2 12345.6\n", true},
        {"2 0.00001\n", true},
        {"1 12345678\n", false},  // eight bytes of digits and point: the grammar's
        {"2 123456.7\n", false},
        {"2 1.234567\n", false},
        {"2 .\n", false},
        {"1 +45\n", false},  // signs, exponents and words: the grammar's
        {"1 -45\n", false},
        {"1 4e5\n", false},
        {"1 INF\n", false},
        {"1 45x\n", false},  // a value not ended by white space
        {"1 45", false},     // nor by the end of the bytes: it may go on
        {"1 4.5.\n", false},
        {"\n\n1 45\n", false},  // more white space than one byte
        {"1  45\n", false},
        {"3 45\n", false},  // no choice of the menu
        {"0 45\n", false},
        {"01 45\n", false},
        {"1x 45\n", false},
        {"1", false},
        {"", false},
    };
    for (const Case& c : cases) {
        bool taken = false;
        EXPECT_TRUE(quick_pass_agrees(c.text, taken)) << '"' << c.text << '"';
        EXPECT_EQ(taken, c.taken) << '"' << c.text << '"';
        // Cut short at every byte, the text is taken only where the grammar would take it too,
        // and nothing past the guard is read.
        const std::string text = c.text;
        for (std::size_t cut = 0; cut < text.size(); ++cut) {
            EXPECT_TRUE(quick_pass_agrees(text.substr(0, cut), taken))
                << '"' << text.substr(0, cut) << '"';
        }
    }
}

// Random passes of the bytes the form is made of, fixed seed: every one the quick reader takes,
// the grammar takes alike; and it takes a good share, so the comparison is not empty.
TEST(OrdinaryPass, QuickReaderAgreesWithTheGrammarOnRandomPasses) {
    std::mt19937 random(20261214);
    const std::string alphabet = "0123456789012345678901234567890123456789. \n\t+-e";
    int taken_count = 0;
    for (int i = 0; i < 200000; ++i) {
        std::string text = random() % 2 ? "\n" : "";
        text += static_cast<char>('0' + random() % 4);
        text += random() % 8 ? " " : "\n";
        const std::size_t length = random() % 12;
        for (std::size_t j = 0; j < length; ++j) text += alphabet[random() % alphabet.size()];
        bool taken = false;
        ASSERT_TRUE(quick_pass_agrees(text, taken)) << '"' << text << '"';
        taken_count += taken ? 1 : 0;
    }
    EXPECT_GT(taken_count, 10000);
}

}  // namespace
}  // namespace caliber
