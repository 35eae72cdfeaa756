// The filter on the fuzzer's bytes against the command line's reading of the same tokens: the
// input cut at the first 0x1A, its CR bytes dropped and split at white space, each token then
// read whole as an argument is (argument_value.cpp, through the stream's readers rather than the
// filter's in-place scan). The results and the outcome must agree byte for byte; aborts on the
// first difference. The filter runs with the input handed over a few bytes at a time (the size
// taken from the first byte, one byte when it is even) and once with the input whole, where
// its in-place scan takes the tokens. The scan itself then runs on the same text through each
// path (the portable one, and on x86-64 SSE2's and, where the processor has it, AVX2's, each
// with its block classifier and its reader of short tokens), with white space in the bytes after
// the guard: all must find the same tokens, values, end and line feeds.
#include <bit>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/script_conversions.hpp"
#include "number/byte_classes.hpp"
#include "stream/value_tokens.hpp"
#include "support/guarded_text.hpp"
#include "support/program_runs.hpp"
#include "support/string_streams.hpp"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    if (size == 0) return 0;
    const std::size_t chunk = data[0] % 2 == 0 ? 1 : 1 + data[0] % 16;
    const caliber::ConversionSettings settings = {
        (data[0] & 0x40) != 0 ? caliber::Conversion::to_caliber : caliber::Conversion::to_mm,
        (data[0] & 0x40) != 0 ? 0 : 1};
    const std::string_view input(reinterpret_cast<const char*>(data) + 1, size - 1);

    std::string text(input.substr(0, input.find('\x1A')));
    std::erase(text, '\r');
    std::vector<std::string_view> tokens;
    const std::string_view rest(text);
    for (std::size_t at = 0; at < rest.size();) {
        if (caliber::is_white_space(static_cast<unsigned char>(rest[at]))) {
            ++at;
            continue;
        }
        std::size_t end = at;
        while (end < rest.size() && !caliber::is_white_space(static_cast<unsigned char>(rest[end])))
            ++end;
        tokens.push_back(rest.substr(at, end - at));
        at = end;
    }
    const caliber::testing::ProgramRun expected =
        caliber::testing::run_convert_values_on(tokens, settings);
    for (const std::size_t pieces : {chunk, SIZE_MAX}) {
        const caliber::testing::ProgramRun run =
            caliber::testing::run_filter_on(input, settings, pieces);
        if (run.status != expected.status || run.output != expected.output) std::abort();
    }

#if defined(__SSE2__)
    const caliber::testing::GuardedText guarded(text, ' ');
    caliber::ValueTokens portable{};
    caliber::parse_value_tokens_portable(guarded.bytes(), portable);
    const auto expect_as_portable =
        [&](void (*scan)(caliber::GuardedBytes, caliber::ValueTokens&)) {
            caliber::ValueTokens tokens{};
            scan(guarded.bytes(), tokens);
            if (portable.count != tokens.count || portable.end != tokens.end ||
                portable.line_feeds != tokens.line_feeds ||
                std::memcmp(portable.values, tokens.values,
                            sizeof(float) * static_cast<std::size_t>(portable.count)) != 0) {
                std::abort();
            }
        };
    expect_as_portable(caliber::parse_value_tokens_sse2);
#if defined(CALIBER_VALUE_TOKENS_AVX2)
    if (caliber::processor_runs_avx2_scan()) expect_as_portable(caliber::parse_value_tokens_avx2);
#endif
#endif
    return 0;
}
