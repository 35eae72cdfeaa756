#pragma once

#include <cstddef>
#include <optional>
#include <string_view>
#include <vector>

#include "number/conversion_table.hpp"
#include "report/exit_status.hpp"
#include "report/messages.hpp"
#include "stream/argument_value.hpp"
#include "stream/byte_io.hpp"
#include "stream/output_buffer.hpp"

// Conversions for scripts: each value gives one line holding the text of the dialogue's result
// and nothing else; each token that is not a value gives one line on standard error instead.
// Both end with ExitStatus::failure where a token was not a value or the output failed.
namespace caliber {

struct ConversionSettings {
    Conversion conversion = Conversion::to_mm;
    int fraction_digits = conversion_row(Conversion::to_mm).fraction_digits;  // 0 to 9
};

// The values of the command line, in order.
ExitStatus convert_values(const std::vector<ValueArgument>& values,
                          const ConversionSettings& settings, ByteSink& output,
                          const MessageOutput& errors);

// Every white-space separated token of `input` up to its end, read by the dialogue's text rules.
// With `flush_before_reads` (input typed at a terminal) every result is out before the next
// line is waited for; otherwise the results go out in blocks of `output_block_size`.
ExitStatus filter_values(ByteSource& input, const ConversionSettings& settings, ByteSink& output,
                         const MessageOutput& errors, bool flush_before_reads,
                         std::size_t output_block_size = OutputBuffer::BLOCK_SIZE);

}  // namespace caliber
