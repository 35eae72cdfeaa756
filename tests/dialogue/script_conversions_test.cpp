// The conversions for scripts: the filter's and the command line's results against the
// dialogue's own on the oracle's kinds of entries, other precisions against an exact reference,
// and the lines about tokens that are not values.
#include "dialogue/script_conversions.hpp"

#include <gtest/gtest.h>

#include <bit>
#include <cfloat>
#include <cmath>
#include <cstdint>
#include <optional>
#include <random>
#include <string>
#include <vector>

#include "dialogue/dialogue.hpp"
#include "dialogue/dialogue_passes.hpp"
#include "number/display.hpp"
#include "reference/exact_decimal.hpp"
#include "reference/iconv_oracle.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"
#include "texts/shift_jis_texts.hpp"

namespace caliber {
namespace {

using testing::StringSink;
using testing::StringSource;

using testing::ProgramRun;

ProgramRun filter(std::string_view input, Conversion conversion, int fraction_digits,
                  std::size_t chunk = SIZE_MAX, LineEnding line_ending = LineEnding::lf) {
    return testing::run_filter_on(input, {conversion, fraction_digits}, chunk, line_ending);
}

std::vector<std::string> lines_of(const std::string& text) {
    std::vector<std::string> lines;
    for (std::size_t at = 0; at < text.size();) {
        const std::size_t end = text.find('\n', at);
        lines.push_back(text.substr(at, end - at));
        at = end + 1;
    }
    return lines;
}

// The results that the dialogue shows for `entries`, in order, for choice 1 or 2.
std::vector<std::string> dialogue_results(const std::vector<std::string>& entries, int choice) {
    std::string input;
    for (const std::string& entry : entries) input += std::to_string(choice) + "\n" + entry + "\n";
    StringSource source(input);
    StringSink sink;
    run_dialogue(source, sink, SHIFT_JIS_TEXTS);
    const DialoguePasses passes(SHIFT_JIS_TEXTS);
    const DialoguePass& pass =
        choice == 1 ? passes.of(Conversion::to_mm) : passes.of(Conversion::to_caliber);
    std::vector<std::string> results;
    for (std::size_t at = 0;;) {
        const std::size_t after = sink.text.find(pass.result_after, at);
        if (after == std::string::npos) break;
        const std::size_t line_start = sink.text.rfind('\n', after) + 1;
        results.push_back(sink.text.substr(line_start + pass.result_before.size(),
                                           after - line_start - pass.result_before.size()));
        at = after + pass.result_after.size();
    }
    return results;
}

std::string decimal(const reference::ExactDecimal& exact) {
    return exact.integer + "." + exact.fraction;
}

// The oracle's kinds of entries: floats and the midpoints between neighbours, written exactly
// and nudged up and down by far less than a unit in the last place, with random floats of every
// exponent; plain ordinary entries; exponents, signs, infinities and NaNs.
std::vector<std::string> oracle_entries() {
    std::mt19937 random(20261215);
    std::vector<float> floats = {FLT_MAX, 0x1p127f, 0x1p-149f, 0x1p-126f, 1.0f, 11.43f, 0.127f};
    for (int i = 0; i < 1500; ++i) {
        const auto exponent = static_cast<std::uint32_t>(random() % 255);
        floats.push_back(std::bit_cast<float>((exponent << 23) |
                                              static_cast<std::uint32_t>(random() & 0x7FFFFF)));
    }
    std::vector<std::string> entries;
    for (const float f : floats) {
        const std::string exact = decimal(reference::exact_decimal(f));
        const std::string midpoint = decimal(reference::exact_decimal(f, 1));
        // A midpoint's last digit is 5.
        const std::string below = midpoint.substr(0, midpoint.size() - 1) + "4999999";
        for (const std::string& entry : {exact, midpoint, midpoint + "0000001", below}) {
            entries.push_back(entry);
            entries.push_back("-" + entry);
        }
    }
    for (int i = 0; i < 3000; ++i) {
        std::string entry = std::to_string(random() % 1000 + 1);
        if (random() % 2) entry.append(".").append(std::to_string(random() % 1000 + 1000), 1);
        if (random() % 3 == 0) {
            entry.append(random() % 2 ? "e" : "E");
            entry.append(std::to_string(static_cast<int>(random() % 81) - 40));
        }
        const char* const signs[] = {"", "", "", "", "", "", "-", "+"};
        entries.push_back(std::string(signs[random() % 8]).append(entry));
    }
    for (const char* special : {"+INF", "-INF", "+NAN", "-NAN", "0", "-0", ".5", "5.", "5e", "1e39",
                                "-1e-50", "00000000000000000000000045"}) {
        entries.push_back(special);
    }
    return entries;
}

TEST(ConversionFilter, GivesTheDialoguesResultsOnTheOracleEntries) {
    const std::vector<std::string> entries = oracle_entries();
    std::string input;
    for (std::size_t i = 0; i < entries.size(); ++i) input += entries[i] + (i % 3 ? " " : "\n");
    for (const int choice : {1, 2}) {
        const Conversion conversion = choice == 1 ? Conversion::to_mm : Conversion::to_caliber;
        const std::vector<std::string> expected = dialogue_results(entries, choice);
        ASSERT_EQ(expected.size(), entries.size());
        const ProgramRun run = filter(input, conversion, choice == 1 ? 1 : 0);
        EXPECT_EQ(run.status, ExitStatus::success);
        EXPECT_EQ(run.errors, "");
        const std::vector<std::string> got = lines_of(run.output);
        ASSERT_EQ(got.size(), expected.size());
        int mismatches = 0;
        for (std::size_t i = 0; i < got.size(); ++i) {
            if (got[i] != expected[i] && ++mismatches <= 10) {
                ADD_FAILURE() << "choice " << choice << ", " << entries[i] << ": filter " << got[i]
                              << ", dialogue " << expected[i];
            }
        }
        // The command line's values read the same.
        const std::vector<std::string_view> values(entries.begin(), entries.end());
        const ProgramRun converted =
            testing::run_convert_values_on(values, {conversion, choice == 1 ? 1 : 0});
        EXPECT_EQ(converted.status, ExitStatus::success);
        EXPECT_EQ(lines_of(converted.output), expected);
    }
}

// Streams of short tokens, valid or nearly so, with bytes that end them or not (white space,
// control bytes, the CR that the text rules drop) and runs of white space between them: the filter
// keeps exactly the tokens that are values, as the command line reads each one whole.
TEST(ConversionFilter, SplitsStreamsIntoTokensAsTheCommandLineReadsThem) {
    std::mt19937 random(27);
    const char* const pieces[] = {"1",  "45", "0",  "9999999", "12345678", ".",    "-", "+",
                                  "5.", ".5", "e1", "1.2.3",   "\x01",     "\x7F", "a", "\xA0"};
    const char* const separators[] = {" ", "\n", "\n", "\t", "\v\f", "  \n ", "\r\n"};
    for (int stream = 0; stream < 300; ++stream) {
        std::string input;
        std::vector<std::string> tokens;
        std::string token;
        for (int i = 0; i < 200; ++i) {
            std::string piece = pieces[random() % std::size(pieces)];
            if (random() % 2 == 0)
                piece = std::string(pieces[random() % 5]) + "." + pieces[random() % 5];
            token += piece;
            input += piece;
            if (random() % 3 != 0) {
                input += separators[random() % std::size(separators)];
                tokens.push_back(token);
                token.clear();
            }
        }
        if (!token.empty()) tokens.push_back(token);
        const std::vector<std::string_view> values(tokens.begin(), tokens.end());
        const ProgramRun expected = testing::run_convert_values_on(values, {Conversion::to_mm, 1});
        for (const std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{5}}) {
            const ProgramRun run = filter(input, Conversion::to_mm, 1, chunk);
            ASSERT_EQ(run.output, expected.output) << "stream " << stream << ", chunk " << chunk;
            ASSERT_EQ(run.status, expected.status) << "stream " << stream;
        }
    }
}

TEST(ConversionFilter, PrecisionReachesTheFilterAndNonFiniteResultsStayAsTheyAre) {
    const ProgramRun run = filter("45 +INF -NAN 1e39\n", Conversion::to_mm, 9);
    EXPECT_EQ(run.output, "11.430000305\n+INF\n-NAN\n+INF\n");
    EXPECT_EQ(filter("11.43 -0.1\n", Conversion::to_caliber, 3).output, "45.000\n-0.394\n");
}

// Readable UTF-8 as the Shift_JIS bytes the messages are written in.
std::string shift_jis(std::string_view utf8) {
    const std::optional<std::string> bytes = reference::iconv_converted(utf8, "CP932", "UTF-8");
    EXPECT_TRUE(bytes) << utf8;
    return bytes.value_or("");
}

// A token's line, how it is shown, and whether it gets the line about full-width characters.
struct Named {
    std::string line;
    std::string shown;
    bool full_width = false;
};

// The lines as a reader of the messages sees them, the token's bytes as shown between them.
std::string not_a_value_line(const Named& named) {
    std::string lines = "caliber: " + named.line + shift_jis(" 行目の「") + named.shown +
                        shift_jis("」は数値ではありません。\n");
    if (named.full_width) {
        lines += "caliber: " +
                 shift_jis("数字、符号、小数点は半角で入力してください (例: 45、-1.5)。\n");
    }
    return lines;
}

TEST(ConversionFilter, NamesEachTokenThatIsNoValueByItsLineAndGoesOn) {
    const std::string long_digits(200000, '7');
    struct Case {
        std::string input;
        std::string output;
        std::vector<Named> lines_and_shown;
    };
    const Case cases[] = {
        {"45\n12abc 100\n\n inf 1,5 x\r\n-45",
         "11.4\n25.4\n-11.4\n",
         {{"2", "12abc"}, {"4", "inf"}, {"4", "1,5"}, {"4", "x"}}},
        // The text rules: CR bytes dropped inside a token, nothing read after 0x1A.
        {"4\r5 4\x1a"
         "5 x\n",
         "11.4\n1.0\n",
         {}},
        // Shift_JIS characters are shown as they are, a full-width digit with the line about
        // it; a lead byte with no trail byte or an unassigned pair (UTF-8 １ read as Shift_JIS:
        // EF BC, then ｼ and a lone 91), and control bytes, escaped.
        {"\xEF\xBC\x91 \x82\x50\n\x01\x7F+\n",
         "",
         {{"1", "\\xEF\xBC\\x91"}, {"1", "\x82\x50", true}, {"2", "\\x01\\x7F+"}}},
        // Long tokens are cut; one of 200,000 digits crosses several blocks, after a value
        // that ends exactly where the input may be split.
        {"1 " + long_digits + "x\n2\n" + std::string(45, 'a') + " 3",
         "0.3\n0.5\n0.8\n",
         {{"1", std::string(40, '7') + "..."}, {"3", std::string(40, 'a') + "..."}}},
        // Names of 40 bytes are whole; a token that is a value is never too long.
        {std::string(40, 'b') + " " + std::string(41, 'c') + "\n" + long_digits + "\n" +
             long_digits + "-",
         "+INF\n",
         {{"1", std::string(40, 'b')},
          {"1", std::string(40, 'c') + "..."},
          {"3", std::string(40, '7') + "..."}}},
    };
    for (std::size_t n = 0; n < std::size(cases); ++n) {
        const Case& c = cases[n];
        std::string expected_errors;
        for (const Named& named : c.lines_and_shown) expected_errors += not_a_value_line(named);
        for (const std::size_t chunk :
             {SIZE_MAX, std::size_t{1}, std::size_t{7}, std::size_t{4096}}) {
            const ProgramRun run = filter(c.input, Conversion::to_mm, 1, chunk);
            EXPECT_EQ(run.output, c.output) << "case " << n << ", chunk " << chunk;
            EXPECT_EQ(run.errors, expected_errors) << "case " << n << ", chunk " << chunk;
            EXPECT_EQ(run.status,
                      c.lines_and_shown.empty() ? ExitStatus::success : ExitStatus::failure);
        }
    }
}

TEST(ConversionFilter, WritesCrLfLineEndsWhenAsked) {
    const ProgramRun run = filter("45 x -45", Conversion::to_mm, 1, SIZE_MAX, LineEnding::crlf);
    EXPECT_EQ(run.output, "11.4\r\n-11.4\r\n");
    const std::string expected = not_a_value_line({"1", "x"});
    EXPECT_EQ(run.errors, expected.substr(0, expected.size() - 1).append("\r\n"));

    // Lines by the thousand, in batches of in-place values and the 1 KiB blocks of the runs
    // here: each as with line feeds alone, the CR before each line feed.
    std::string input;
    for (const std::string& entry : oracle_entries()) input += entry + "\n";
    for (const Conversion conversion : {Conversion::to_mm, Conversion::to_caliber}) {
        const ProgramRun lf = filter(input, conversion, conversion == Conversion::to_mm ? 1 : 0);
        std::string with_cr;
        for (const char c : lf.output) with_cr += c == '\n' ? "\r\n" : std::string(1, c);
        const ProgramRun crlf = filter(input, conversion, conversion == Conversion::to_mm ? 1 : 0,
                                       SIZE_MAX, LineEnding::crlf);
        EXPECT_EQ(crlf.output, with_cr);
    }
}

TEST(ConversionFilter, CommandLineValuesMustBeWhole) {
    const std::vector<std::string_view> values = {"45", " 45",          "45 ", "4\r5",      "12abc",
                                                  "",   "\xEF\xBC\x91", "-45", "+INFINITY", "1e"};
    const ProgramRun run = testing::run_convert_values_on(values, {Conversion::to_mm, 1});
    EXPECT_EQ(run.status, ExitStatus::failure);
    EXPECT_EQ(run.output, "11.4\n-11.4\n0.3\n");
    std::string expected;
    for (const char* shown :
         {" 45", "45 ", "4\\x0D5", "12abc", "", "\\xEF\xBC\\x91", "+INFINITY"}) {
        expected += "caliber: " + shift_jis("「") + shown + shift_jis("」は数値ではありません。\n");
    }
    EXPECT_EQ(run.errors, expected);
}

TEST(ConversionFilter, StopsReadingOnceTheOutputFails) {
    const std::string input = std::string(3'000'000, '1') + "\n1 2 3\n";
    StringSource source(input);
    testing::FailingSink output;
    StringSink errors;
    EXPECT_EQ(filter_values(source, {Conversion::to_mm, 1}, output,
                            testing::shift_jis_messages(errors), true),
              ExitStatus::failure);
    // One refused write, and no message: a failed output is the platform's to report.
    EXPECT_EQ(output.writes, 1);
    EXPECT_EQ(errors.text, "");
}

}  // namespace
}  // namespace caliber
