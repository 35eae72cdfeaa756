// The program's dialogue against the plain reference dialogue of tests/reference, byte for byte,
// on random streams of entries, junk, line breaks, carriage returns and Ctrl+Z (fixed seed),
// handed over whole, in pieces of one byte, and in pieces of odd sizes, so that entries, CRs
// and Ctrl+Z fall on every kind of block edge.
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <string_view>

#include "dialogue/dialogue.hpp"
#include "reference/reference_dialogue.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace caliber {
namespace {

std::string random_stream(std::mt19937& random) {
    static const char* const pieces[] = {
        "1",
        "2",
        "3",
        "0",
        "-1",
        "+2",
        "01",
        "4294967297",
        "45",
        "9",
        "11.43",
        "-0",
        ".5",
        "5.",
        "1e39",
        "1e-50",
        "+INF",
        "-NAN",
        "+IN",
        "-.",
        "e5",
        "0.127",
        "25.4",
        "1.5",
        "x",
        "\xEF\xBC\x91",
        " ",
        "\n",
        "\n",
        "\n",
        "\r\n",
        "\t",
        "\r",
        "\x1A",
        "2.5e",
        "7e+",
        "1.2.3",
        "123456789012345678901234567890e-29",
        "2.1019476964872256e-45",
        "3.4028235e38",
    };
    std::string stream;
    const int count = static_cast<int>(random() % 40);
    for (int i = 0; i < count; ++i) {
        stream += pieces[random() % std::size(pieces)];
        if (random() % 3 != 0) stream += random() % 4 == 0 ? "\n" : " ";
    }
    return stream;
}

std::string program_dialogue(std::string_view input, std::size_t chunk, LineEnding line_ending) {
    const testing::ProgramRun run =
        testing::run_dialogue_on(input, chunk, line_ending, OutputBuffer::MIN_BLOCK_SIZE);
    EXPECT_EQ(run.status, ExitStatus::success);
    return run.output;
}

TEST(DialogueDifferential, AgreesWithThePlainDialogueByteForByte) {
    std::mt19937 random(20261213);
    int mismatches = 0;
    for (int i = 0; i < 4000 && mismatches < 5; ++i) {
        const std::string input = random_stream(random);
        const bool crlf = i % 5 == 0;
        const std::string expected = reference::reference_dialogue(input, crlf);
        for (const std::size_t chunk : {SIZE_MAX, std::size_t{1}, std::size_t{7}}) {
            const std::string got =
                program_dialogue(input, chunk, crlf ? LineEnding::crlf : LineEnding::lf);
            if (got != expected) {
                ++mismatches;
                ADD_FAILURE() << "input \"" << input << "\" in pieces of " << chunk;
                break;
            }
        }
    }
}

}  // namespace
}  // namespace caliber
