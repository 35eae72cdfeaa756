#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "byte_io.hpp"
#include "command_line.hpp"
#include "output_buffer.hpp"

// Conversions for scripts: each value gives one line holding the text of the dialogue's result
// and nothing else; each token that is not a value gives one line on standard error instead.
namespace caliber {

struct ConversionSettings {
    Conversion conversion = Conversion::to_mm;
    int fraction_digits = 1;  // 0 to MAX_FRACTION_DIGITS
    LineEnding line_ending = LineEnding::lf;
};

enum class ConversionOutcome { all_values, some_not_values, output_failed };

// The values of the command line, in order.
ConversionOutcome convert_values(const std::vector<std::string_view>& values,
                                 const ConversionSettings& settings, ByteSink& output,
                                 ByteSink& errors);

// Every white-space separated token of `input` up to its end, read by the dialogue's text rules.
// With `flush_before_reads` (input typed at a terminal) every result is out before the next
// line is waited for; otherwise the results go out in blocks of `output_block_size`.
ConversionOutcome filter_values(ByteSource& input, const ConversionSettings& settings,
                                ByteSink& output, ByteSink& errors, bool flush_before_reads,
                                std::size_t output_block_size = OutputBuffer::BLOCK_SIZE);

}  // namespace caliber
