// Runs the whole dialogue over arbitrary bytes, handed out in pieces of a size taken from the
// first byte. It must end, succeed, and write nothing but the program's own lines.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogue/dialogue.hpp"
#include "dialogue/dialogue_passes.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"
#include "texts/shift_jis_texts.hpp"

namespace {

// Unlike assert, this still aborts with NDEBUG defined, and libFuzzer records the abort as a
// crash.
void check(bool condition) {
    if (!condition) std::abort();
}

// Besides the four special forms, accepts an optional '-', an integer part without superfluous
// zeros and, with `with_fraction`, a point and exactly one digit: -0.5 passes, while 00.5, .5 and
// 5. fail.
bool is_number_display(std::string_view s, bool with_fraction) {
    if (s == "+INF" || s == "-INF" || s == "+NAN" || s == "-NAN") return true;
    if (!s.empty() && s.front() == '-') s.remove_prefix(1);
    const std::size_t point = s.find('.');
    const std::string_view integer = s.substr(0, point);
    if (integer.empty() || integer.find_first_not_of("0123456789") != std::string_view::npos)
        return false;
    if (integer.size() > 1 && integer.front() == '0') return false;
    if (!with_fraction) return point == std::string_view::npos;
    // The npos test matters: npos + 2 wraps to 1, so a lone "5" would otherwise pass as having a
    // fraction.
    return point != std::string_view::npos && s.size() == point + 2 && s.back() >= '0' &&
           s.back() <= '9';
}

bool is_program_line(std::string_view line) {
    using namespace caliber;
    auto strip_newline = [](std::string_view s) { return s.substr(0, s.find('\n')); };
    for (const std::string_view text :
         {BANNER, MENU, CALIBER_PROMPT, DIAMETER_PROMPT, INVALID_CHOICE_NOTICE}) {
        // Compares `line` with each line of the text in turn. The text must end in a line feed, as
        // npos + 1 wraps to 0 and the scan would start over.
        for (std::size_t start = 0; start < text.size();) {
            const std::size_t end = text.find('\n', start);
            if (text.substr(start, end - start) == line) return true;
            start = end + 1;
        }
    }
    // Kept across fuzzer calls, so the passes are built once.
    static const DialoguePasses passes(SHIFT_JIS_TEXTS);
    const std::string_view diameter_before = passes.of(Conversion::to_mm).result_before;
    const std::string_view diameter_after =
        strip_newline(passes.of(Conversion::to_mm).result_after);
    // The strict size test leaves at least one byte for the number; without it the two ends could
    // overlap and the length below wrap round.
    if (line.starts_with(diameter_before) && line.ends_with(diameter_after) &&
        line.size() > diameter_before.size() + diameter_after.size()) {
        return is_number_display(
            line.substr(diameter_before.size(),
                        line.size() - diameter_before.size() - diameter_after.size()),
            true);
    }
    const std::string_view caliber_after =
        strip_newline(passes.of(Conversion::to_caliber).result_after);
    // Here the number opens the line, so only the ending is matched.
    if (line.ends_with(caliber_after) && line.size() > caliber_after.size()) {
        return is_number_display(line.substr(0, line.size() - caliber_after.size()), false);
    }
    return false;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    // Pieces of 1 to 16 bytes: a first byte of 35 gives 4.
    const std::size_t chunk = 1 + data[0] % 16;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    caliber::testing::StringSource source(input, chunk);
    caliber::testing::StringSink sink;
    // Small output blocks, so that texts and results meet block boundaries often.
    check(caliber::run_dialogue(source, sink, caliber::SHIFT_JIS_TEXTS,
                                caliber::OutputBuffer::MIN_BLOCK_SIZE) ==
          caliber::ExitStatus::success);

    const std::string& out = sink.text;
    check(out.starts_with(caliber::BANNER));
    for (std::size_t start = 0; start < out.size();) {
        const std::size_t end = out.find('\n', start);
        // An unfinished last line aborts here, before `end` is used for a length or stepped past.
        check(end != std::string::npos);
        check(is_program_line(std::string_view(out).substr(start, end - start)));
        start = end + 1;
    }
    return 0;
}
