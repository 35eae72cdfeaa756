/*
 * Checks reading of menu choices and values through an InputStream, one table of entries per
 * grammar. A text goes into a StringSource that hands it out in pieces of a chosen size, the
 * reader takes one number, and the bytes still in the stream are then drained and compared as
 * well. Most tables thus pin three things: the outcome, the number, and exactly where reading
 * stopped. The stop matters because the next read begins there. Values are compared by their bits
 * wherever a sign or a last place could differ unnoticed.
 */
#include "stream/stream_reading.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cstdint>
#include <string>

#include "number/float_bits.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace caliber {
namespace {

using testing::read_value_from;
using testing::StringSource;

// The choice means something only when the outcome is a number; rest holds the bytes from where
// the reader stopped up to the first END.
struct ChoiceRead {
    ReadOutcome outcome;
    std::int32_t choice;
    std::string rest;
};

// The default chunk gives the whole text at once. The rest is drained through the same InputStream
// after the read, so bytes it has already buffered are counted too.
ChoiceRead read_choice_from(std::string_view text, std::size_t chunk = SIZE_MAX) {
    StringSource source(text, chunk);
    InputStream in(source);
    // The odd starting choice matches no expected result, so a reader that reports a number
    // without storing one fails the comparison.
    ChoiceRead result{ReadOutcome::end_of_input, -12345, {}};
    result.outcome = read_choice(in, result.choice);
    for (int c = in.peek(); c != InputStream::END; in.advance(), c = in.peek()) {
        result.rest.push_back(static_cast<char>(c));
    }
    return result;
}

// Digits wrap instead of failing: 4294967298 is 2^32 + 2 and gives 2, -4294967295 is 1 - 2^32 and
// gives 1, and 2^31 lands on INT32_MIN with or without a minus sign.
TEST(ChoiceReading, TakesDigitsModulo2To32) {
    struct Case {
        const char* text;
        std::int32_t choice;
        const char* rest;
    };
    const Case cases[] = {
        {"1\n", 1, "\n"},
        {"01", 1, ""},
        {"+1", 1, ""},
        {"\n\n  \t\v\f1 45\n", 1, " 45\n"},
        {"4294967297", 1, ""},
        {"4294967298", 2, ""},
        {"-4294967295", 1, ""},
        {"2147483648", INT32_MIN, ""},
        {"-2147483648", INT32_MIN, ""},
        {"-1", -1, ""},
        {"1.5\n", 1, ".5\n"},
        {"12abc", 12, "abc"},
        {"000000000000000000000000000000000000000000000002", 2, ""},
        // 2^64 + 2
        {"18446744073709551618", 2, ""},
        {"\r\n1\r\n", 1, "\n"},
    };
    for (const Case& c : cases) {
        // Small pieces put a block boundary inside signs, digits and leading white space; the
        // result must not depend on where the input was cut.
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, SIZE_MAX}) {
            const ChoiceRead read = read_choice_from(c.text, chunk);
            EXPECT_EQ(read.outcome, ReadOutcome::number) << c.text;
            EXPECT_EQ(read.choice, c.choice) << c.text;
            EXPECT_EQ(read.rest, c.rest) << c.text;
        }
    }
}

TEST(ChoiceReading, RejectsWhatIsNoNumber) {
    // White space is skipped only before the sign: in "-\n2" the line feed ends the entry, and the
    // 2 is not joined to it. A point cannot open a choice, though " .5" would be a value.
    for (const char* text : {"x1", "+", "-\n2", "+-1", " .5", "inf", "\xEF\xBC\x91", "\x81@1"}) {
        EXPECT_EQ(read_choice_from(text).outcome, ReadOutcome::no_number) << text;
    }
    // Nothing but white space before the end, or before a Ctrl+Z, counts as the end of input and
    // not as a bad entry.
    for (const char* text : {"", " \n\t ", "\r\n",
                             "\x1A"
                             "1",
                             "  \x1A 2"}) {
        EXPECT_EQ(read_choice_from(text).outcome, ReadOutcome::end_of_input) << text;
    }
}

// An exponent mark is consumed even when no digits follow it, so "1E-x" gives 1 and leaves only
// "x". Reading stops at the first byte that cannot continue the entry: "2e1.5" gives 20 and leaves
// ".5", and "-INFINITY" leaves "INITY".
TEST(ValueReading, FollowsTheGrammarAndLeavesTheRest) {
    struct Case {
        const char* text;
        float value;
        const char* rest;
    };
    const float inf = signed_infinity(false);
    // Exponents too long for any built-in integer must still go the right way: up to infinity,
    // down to zero, and to zero for a zero number whatever its exponent. A carriage return
    // vanishes even between digits, so "1\r2" is 12.
    const Case cases[] = {
        {"45\n", 45.0f, "\n"},
        {".5", 0.5f, ""},
        {"5.", 5.0f, ""},
        {"-.5e1x", -5.0f, "x"},
        {"1e", 1.0f, ""},
        {"1e+", 1.0f, ""},
        {"1E-x", 1.0f, "x"},
        {"2e1.5", 20.0f, ".5"},
        {"1.2.3", 1.2f, ".3"},
        {"0x10", 0.0f, "x10"},
        {"+INF", inf, ""},
        {"-INFINITY", -inf, "INITY"},
        {"1e39", inf, ""},
        {"-1e39", -inf, ""},
        {"1e-50", 0.0f, ""},
        {"00000.000000000000000000000000000000000000000000000000000000000000000000001e69", 1.0f,
         ""},
        {"1e-99999999999999999999999999999", 0.0f, ""},
        {"0e99999999999999999999999999999", 0.0f, ""},
        {"1e99999999999999999999999999999", inf, ""},
        {"7.0013e932162408999999999999", inf, ""},
        {"7e-932162408999999999999", 0.0f, ""},
        {"0.000000000000000000000000000000000000000000001e4000000000000000000", inf, ""},
        {"123456789012345678901234567890e-29", 1.2345678901f, ""},
        // Range rules: 2^127 and up is truncated, 2^128 and up is infinite, below 2^-149 zero.
        {"3.4028235677973366e38", std::numeric_limits<float>::max(), ""},  // 2^128 - 2^103
        {"340282366920938425684442744474606501888", std::numeric_limits<float>::max(), ""},
        // 2^128 - 1 rounds up to 2^128 at the 64-bit step already.
        {"340282366920938463463374607431768211455", inf, ""},
        {"340282366920938463463374607431768211456", inf, ""},
        {"1.401298464324817e-45", 0x1p-149f, ""},
        {"1.401298464324816e-45", 0.0f, ""},
        {"7.006492321624086e-46", 0.0f, ""},  // 2^-150
        // Below 1.5 * 2^-149 by 3e-15 relative stays below the tie. By 3e-18 it reaches the tie
        // at the 53-bit step, by 1e-80 at the 64-bit step, and then goes to even: a single
        // rounding to float would give 2^-149 for both.
        {"2.10194769648722e-45", 0x1p-149f, ""},
        {"2.1019476964872256e-45", 0x1p-148f, ""},
        {"2.1019476964872256063855943749348741969203929128147736576356024258346866240287909e-45",
         0x1p-148f, ""},
        {"\t\n 7", 7.0f, ""},
        {"1\r2", 12.0f, ""},
    };
    for (const Case& c : cases) {
        for (const std::size_t chunk : {std::size_t{1}, std::size_t{2}, std::size_t{3}, SIZE_MAX}) {
            const auto read = read_value_from(c.text, chunk);
            // A wrong outcome ends the test here, since the value and rest would then tell
            // nothing.
            ASSERT_EQ(read.outcome, ReadOutcome::number) << c.text;
            // Comparing bits catches a neighbouring float and a zero of the wrong sign, which ==
            // would accept as equal.
            EXPECT_EQ(std::bit_cast<std::uint32_t>(read.value),
                      std::bit_cast<std::uint32_t>(c.value))
                << c.text << " chunk " << chunk;
            EXPECT_EQ(read.rest, c.rest) << c.text;
        }
    }
}

// A negative entry too small for a float, such as -1e-60, becomes -0 and not +0. NaN equals
// nothing, itself included, so those two are checked by class and sign bit.
TEST(ValueReading, KeepsTheSignOfZeroAndNan) {
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read_value_from("-0").value), 0x80000000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read_value_from("-0.0e-9999").value), 0x80000000u);
    EXPECT_EQ(std::bit_cast<std::uint32_t>(read_value_from("-1e-60").value), 0x80000000u);
    const float nan_plus = read_value_from("+NAN").value;
    const float nan_minus = read_value_from("-NAN").value;
    EXPECT_TRUE(is_nan(nan_plus) && !sign_bit(nan_plus));
    EXPECT_TRUE(is_nan(nan_minus) && sign_bit(nan_minus));
}

TEST(ValueReading, RejectsWhatIsNoNumber) {
    // INF and NAN count only in capitals and after a sign: "+INF" is a value, while "INF" and
    // "+inf" are not. An exponent needs a digit before it, so ".e5" fails.
    for (const char* text : {".", "-.", "+", "e5", ".e5", "INF", "inf", "+inf", "nan", "+IN",
                             "+NA1", "\xEF\xBC\x91", "\x81@1", "x"}) {
        EXPECT_EQ(read_value_from(text).outcome, ReadOutcome::no_number) << text;
    }
    EXPECT_EQ(read_value_from("   \n").outcome, ReadOutcome::end_of_input);
    EXPECT_EQ(read_value_from("\x1A"
                              "5")
                  .outcome,
              ReadOutcome::end_of_input);
}

// The input ends for good at Ctrl+Z, even when more bytes follow in the same or a later block.
TEST(ValueReading, CtrlZEndsTheInput) {
    // Pieces of one byte put the Ctrl+Z and the digits after it in separate blocks; the empty rest
    // shows that peek does not move on to the later ones.
    const auto read = read_value_from(
        "12\x1A"
        "34",
        1);
    EXPECT_EQ(read.value, 12.0f);
    EXPECT_EQ(read.rest, "");
}

TEST(DiscardRestOfLine, StopsAfterTheLineFeed) {
    // Pieces of five bytes cut the first line in its middle, so the discard has to carry on into
    // the next block to find the line feed.
    for (const std::size_t chunk : {std::size_t{1}, std::size_t{5}, SIZE_MAX}) {
        StringSource source("abc def\n 7\n", chunk);
        InputStream in(source);
        discard_rest_of_line(in);
        EXPECT_EQ(in.peek(), ' ');
        discard_rest_of_line(in);
        // The second call takes " 7\n" and the third starts at the end of the input, where it must
        // return although no line feed comes.
        discard_rest_of_line(in);
        EXPECT_EQ(in.peek(), InputStream::END);
    }
}

}  // namespace
}  // namespace caliber
