// The in-place parsers against the guard's rule: on text laid out exactly as the rule promises
// (tests/support/guarded_text.hpp), whatever the text and wherever it ends, no parser reads past
// the bytes the rule allows (AddressSanitizer, in the sanitizer build, reports any such read),
// and none takes an entry past the guard.
#include "stream/in_place_parsing.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

#include "stream/ordinary_pass.hpp"
#include "stream/value_tokens.hpp"
#include "support/guarded_text.hpp"

namespace caliber {
namespace {

// Texts that end at every kind of place: after white space (where the filter's scan starts its
// next token on the guard), inside a token, after a sign or a point, and after tokens of every
// length around a word.
const char* const ENDINGS[] = {
    "",
    " ",
    "\n",
    "45 ",
    "45",
    "45\n\n",
    "1 45 ",
    "1 45",
    "2 30\n",
    "+",
    "-",
    ".",
    "1.",
    "1.5 \n",
    "-.5 ",
    "1234567 ",
    "12345678 ",
    "123456789",
    "0.1234567 ",
    "1.2345678 ",
    "-12.345678",
    "x ",
    "1e5 ",
    "+INF ",
    "-NAN",
    "1 2 3 4 5 ",
    "99999999999999999999 ",
    "9.999999999999999999 ",
};

TEST(InPlaceParsing, ReadsNothingPastTheGuardsReach) {
    for (const std::string text : ENDINGS) {
        // The same text at every offset within a word, so that loads meet the guard at every
        // byte of a word.
        for (std::size_t lead = 0; lead < 8; ++lead) {
            const std::string shifted = std::string(lead, ' ') + text;
            const testing::GuardedText guarded(shifted);
            const GuardedBytes bytes = guarded.bytes();

            ValueTokens tokens{};
            parse_value_tokens_in_place(bytes, tokens);
            EXPECT_LE(tokens.end, bytes.end) << '"' << shifted << '"';

            float value = 0.0f;
            const char* const value_end = parse_value_in_place(bytes, value);
            if (value_end != nullptr) {
                EXPECT_LE(value_end, bytes.end) << '"' << shifted << '"';
            }

            std::int32_t choice = 0;
            const char* const choice_end = parse_choice_in_place(bytes, choice);
            if (choice_end != nullptr) {
                EXPECT_LE(choice_end, bytes.end) << '"' << shifted << '"';
            }

            OrdinaryPass pass{};
            if (parse_ordinary_pass_in_place(bytes, OneDigitChoices{0x3FF}, pass)) {
                EXPECT_LE(pass.end, bytes.end) << '"' << shifted << '"';
            }
        }
    }
}

// The filter's scan takes every token that white space ends before the guard, and stops on the
// guard itself after the last one.
TEST(InPlaceParsing, FilterTokensStopOnTheGuard) {
    const testing::GuardedText guarded("45 -1.5\n100 ");
    ValueTokens tokens{};
    parse_value_tokens_in_place(guarded.bytes(), tokens);
    ASSERT_EQ(tokens.count, 3);
    EXPECT_EQ(tokens.values[0], 45.0f);
    EXPECT_EQ(tokens.values[1], -1.5f);
    EXPECT_EQ(tokens.values[2], 100.0f);
    EXPECT_EQ(tokens.end, guarded.bytes().end);
    EXPECT_EQ(tokens.line_feeds, 1u);
}

// The choices of the common pass are the menu's, given as data: only those digits open a pass in
// place, and a choice written otherwise is left to the general reader.
TEST(InPlaceParsing, OrdinaryPassTakesOnlyTheGivenChoices) {
    struct Case {
        const char* text;
        std::uint16_t choices;
        int choice;  // 0: declined
    };
    const Case cases[] = {
        {"1 45 ", 0b110, 1},  {"2\n9 ", 0b110, 2},  {"3 45 ", 0b110, 0},
        {"3 45 ", 0b1000, 3}, {"1 45 ", 0b1000, 0}, {"0 45 ", 0b110, 0},
        {"12 45 ", 0b110, 0}, {"+1 45 ", 0b110, 0}, {"1x 45 ", 0b110, 0},
    };
    for (const Case& c : cases) {
        const testing::GuardedText guarded(c.text);
        OrdinaryPass pass{};
        const bool taken = parse_ordinary_pass_in_place(guarded.bytes(), {c.choices}, pass);
        EXPECT_EQ(taken ? pass.choice : 0, c.choice) << c.text;
        if (taken) {
            EXPECT_EQ(pass.value, c.choice == 2 ? 9.0f : 45.0f) << c.text;
            EXPECT_EQ(*pass.end, ' ') << c.text;
        }
    }
}

}  // namespace
}  // namespace caliber
