// The whole dialogue on the fuzzer's bytes against the plain reference dialogue of
// tests/reference, byte for byte; aborts on the first difference. The program runs with the
// smallest blocks on both sides (input handed over a few bytes at a time, the size taken from
// the first byte, one byte when it is even, and the smallest output blocks), and once more with
// the input whole, where the in-place parsers take the entries.
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "dialogue/dialogue.hpp"
#include "reference/reference_dialogue.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

namespace {

std::string program_dialogue(std::string_view input, std::size_t chunk, bool crlf) {
    const caliber::testing::ProgramRun run = caliber::testing::run_dialogue_on(
        input, chunk, crlf ? caliber::LineEnding::crlf : caliber::LineEnding::lf,
        caliber::OutputBuffer::MIN_BLOCK_SIZE);
    if (run.status != caliber::ExitStatus::success) std::abort();
    return run.output;
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 2 == 0 ? 1 : 1 + data[0] % 16;
    const bool crlf = (data[0] & 0x80) != 0;
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);
    const std::string expected = caliber::reference::reference_dialogue(input, crlf);
    if (program_dialogue(input, chunk, crlf) != expected) std::abort();
    if (program_dialogue(input, SIZE_MAX, crlf) != expected) std::abort();
    return 0;
}
