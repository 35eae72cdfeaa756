#include "dialogue/dialogue.hpp"

#include <gtest/gtest.h>

#include <optional>
#include <string>
#include <vector>

#include "dialogue/dialogue_passes.hpp"
#include "reference/iconv_oracle.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"
#include "texts/shift_jis_texts.hpp"
#include "texts/utf8_texts.hpp"

namespace caliber {
namespace {

using testing::StringSink;
using testing::StringSource;

std::string run(std::string_view input, std::size_t chunk = SIZE_MAX,
                LineEnding line_ending = LineEnding::lf) {
    const testing::ProgramRun run = testing::run_dialogue_on(input, chunk, line_ending);
    EXPECT_EQ(run.status, ExitStatus::success);
    return run.output;
}

std::string str(std::string_view s) {
    return std::string(s);
}

const DialoguePasses& shift_jis_passes() {
    static const DialoguePasses passes(SHIFT_JIS_TEXTS);
    return passes;
}

std::string diameter_result(const char* shown) {
    return str(shift_jis_passes().of(Conversion::to_mm).result_before) + shown +
           str(shift_jis_passes().of(Conversion::to_mm).result_after);
}

TEST(Dialogue, WritesCrLfLineEndsWhenAsked) {
    std::string expected = str(BANNER) + str(MENU);
    std::string crlf;
    for (const char c : expected) {
        if (c == '\n') crlf += '\r';
        crlf += c;
    }
    EXPECT_EQ(run("", SIZE_MAX, LineEnding::crlf), crlf);
}

// The same streams give the same output however the source splits them, including an entry of
// many thousand digits that crosses several blocks.
TEST(Dialogue, OutputDoesNotDependOnHowTheInputArrives) {
    const std::string long_entry = "2\n0." + std::string(150000, '0') + "1143e150002\n";
    const std::string inputs[] = {
        "1 45\n2 30\n1\n-0\n2\n1e39\n1.5\n3\n-1\nx\n4294967298\n12.7\n",
        "\r\n\r\n  01\r\n\t25.4\r\n+2 +NAN 2 -INF 1 abc\n22\n",
        long_entry,
        "2\n" + std::string(70000, '9') + "e-70000\n",
    };
    for (const std::string& input : inputs) {
        const std::string whole = run(input);
        for (const std::size_t chunk :
             {std::size_t{1}, std::size_t{2}, std::size_t{3}, std::size_t{4096}}) {
            EXPECT_EQ(run(input, chunk), whole) << "chunk " << chunk;
        }
    }
    EXPECT_NE(run(long_entry)
                  .find(str(shift_jis_passes().of(Conversion::to_caliber).result_before) + "45" +
                        str(shift_jis_passes().of(Conversion::to_caliber).result_after)),
              std::string::npos);
}

// Output of many blocks, with LF and CR LF line ends: the smallest blocks put every text and
// result across a block boundary somewhere, and must give the same bytes as one large block.
TEST(Dialogue, OutputDoesNotDependOnTheBlockSize) {
    std::string input;
    for (int i = 0; i < 3000; ++i) {
        input += std::to_string(1 + i % 3) + " " + std::to_string(i) + "." + std::to_string(i % 7) +
                 (i % 5 == 0 ? " x\n" : "\n");
    }
    for (const LineEnding line_ending : {LineEnding::lf, LineEnding::crlf}) {
        StringSource whole_source(input);
        StringSink whole(line_ending);
        ASSERT_EQ(run_dialogue(whole_source, whole, SHIFT_JIS_TEXTS), ExitStatus::success);
        ASSERT_GT(whole.text.size(), 100 * OutputBuffer::MIN_BLOCK_SIZE);
        for (const std::size_t block : {OutputBuffer::MIN_BLOCK_SIZE, std::size_t{1500}}) {
            StringSource source(input, 777);
            StringSink sink(line_ending);
            ASSERT_EQ(run_dialogue(source, sink, SHIFT_JIS_TEXTS, block), ExitStatus::success);
            EXPECT_EQ(sink.text, whole.text) << "block " << block;
        }
    }
}

// A source that records how much output had reached the sink at each of its reads.
class WatchingSource final : public ByteSource {
  public:
    WatchingSource(std::vector<std::string> lines, const StringSink& sink)
        : lines_(std::move(lines)), sink_(sink) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        seen_.push_back(sink_.text);
        if (next_ == lines_.size()) return 0;
        const std::string& line = lines_[next_++];
        const std::size_t n = std::min(capacity, line.size());
        std::copy_n(line.data(), n, buffer);
        return n;
    }
    const std::vector<std::string>& seen() const { return seen_; }

  private:
    std::vector<std::string> lines_;
    const StringSink& sink_;
    std::size_t next_ = 0;
    std::vector<std::string> seen_;
};

TEST(Dialogue, EveryPromptIsOutBeforeTheProgramWaits) {
    StringSink sink;
    WatchingSource source({"1\n", "45\n", "2 x\n", "30\n"}, sink);
    EXPECT_EQ(run_dialogue(source, sink, SHIFT_JIS_TEXTS), ExitStatus::success);
    const std::string menu_shown = str(BANNER) + str(MENU);
    const std::string prompt_shown = menu_shown + str(CALIBER_PROMPT);
    const std::string second_menu = prompt_shown + diameter_result("11.4") + str(MENU);
    const std::string after_retry = second_menu + str(DIAMETER_PROMPT) + str(DIAMETER_PROMPT);
    ASSERT_EQ(source.seen().size(), 5u);
    EXPECT_EQ(source.seen()[0], menu_shown);
    EXPECT_EQ(source.seen()[1], prompt_shown);
    EXPECT_EQ(source.seen()[2], second_menu);
    EXPECT_EQ(source.seen()[3], after_retry);
}

// An endless input must not keep the program running once nothing can be written, whether it
// holds conversions or lines that are no numbers, at the menu or at a value prompt.
class EndlessSource final : public ByteSource {
  public:
    EndlessSource(std::string_view first, std::string_view repeated)
        : first_(first), repeated_(repeated) {}
    std::size_t read(char* buffer, std::size_t capacity) override {
        std::string_view piece = first_.empty() ? repeated_ : first_;
        first_ = {};
        std::size_t n = 0;
        while (n + piece.size() <= capacity) {
            std::copy(piece.begin(), piece.end(), buffer + n);
            n += piece.size();
            piece = repeated_;
        }
        return n;
    }

  private:
    std::string_view first_;
    std::string_view repeated_;
};

TEST(Dialogue, EndsWithAFailureStatusWhenTheOutputFails) {
    const std::pair<const char*, const char*> streams[] = {
        {"", "1 45\n"}, {"", "x\n"}, {"1\n", "x\n"}, {"2\n", "-\n"}};
    for (const auto& [first, repeated] : streams) {
        EndlessSource source(first, repeated);
        testing::FailingSink sink;
        EXPECT_EQ(run_dialogue(source, sink, SHIFT_JIS_TEXTS), ExitStatus::failure)
            << first << repeated;
        EXPECT_EQ(sink.writes, 1);
    }
}

// The dialogue in UTF-8 is the Shift_JIS one converted by the C library, byte for byte, over
// every kind of entry and across many output blocks.
TEST(Dialogue, SpeaksTheSameDialogueInUtf8) {
    std::string input;
    for (int i = 0; i < 300; ++i) input += "1\n45\n2\nx\n11.43\n3\n1 -0\n2 1e39\n";
    const std::string shift_jis = testing::run_dialogue_on(input).output;
    const std::string utf8 = testing::run_dialogue_on(input, SIZE_MAX, LineEnding::lf,
                                                      OutputBuffer::MIN_BLOCK_SIZE, UTF8_TEXTS)
                                 .output;
    const std::optional<std::string> converted =
        reference::iconv_converted(shift_jis, "UTF-8", "CP932");
    if (!converted) GTEST_SKIP() << "no code page 932 in iconv";
    EXPECT_EQ(utf8, *converted);
}

}  // namespace
}  // namespace caliber
