#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "dialogue/script_conversions.hpp"
#include "report/exit_status.hpp"
#include "stream/output_buffer.hpp"
#include "stream/stream_reading.hpp"
#include "texts/shift_jis_texts.hpp"

// The program's readers, dialogue and filter run on strings, as tests, fuzzers and benchmarks
// drive them.
namespace caliber::testing {

// The first value entry of `text`, read and evaluated as the dialogue does (handed over at most
// `chunk` bytes at a time), and the bytes that stay unread after it.
struct ValueRead {
    ReadOutcome outcome;
    float value;
    std::string rest;
};
ValueRead read_value_from(std::string_view text, std::size_t chunk = SIZE_MAX);

struct ProgramRun {
    ExitStatus status;
    std::string output;
    std::string errors;  // empty for the dialogue, which writes nothing there
};

// The whole dialogue on `input`, handed over at most `chunk` bytes at a time, its output in
// blocks of `output_block_size`, with the texts of `texts`.
ProgramRun run_dialogue_on(std::string_view input, std::size_t chunk = SIZE_MAX,
                           LineEnding line_ending = LineEnding::lf,
                           std::size_t output_block_size = OutputBuffer::BLOCK_SIZE,
                           const TextSet& texts = SHIFT_JIS_TEXTS);

// Standard error as a Shift_JIS platform sets it up, every text from outside read as Shift_JIS.
MessageOutput shift_jis_messages(ByteSink& errors);

// The conversion filter on `input`, with the smallest output blocks, so that results meet
// block edges often; its messages as shift_jis_messages writes them.
ProgramRun run_filter_on(std::string_view input, const ConversionSettings& settings,
                         std::size_t chunk = SIZE_MAX, LineEnding line_ending = LineEnding::lf);

// The command line's conversion of `values`, each evaluated whole as the command line does.
ProgramRun run_convert_values_on(const std::vector<std::string_view>& values,
                                 const ConversionSettings& settings);

}  // namespace caliber::testing
