#pragma once

#include <string_view>

#include "command_line/command_line.hpp"
#include "stream/byte_io.hpp"
#include "stream/output_buffer.hpp"

// What is wrong with the arguments, one line on standard error ending with where to learn more.
namespace caliber {

void write_usage_error(ByteSink& errors, LineEnding line_ending, const UsageError& error);
void write_unknown_encoding(ByteSink& errors, LineEnding line_ending, std::string_view name);

}  // namespace caliber
