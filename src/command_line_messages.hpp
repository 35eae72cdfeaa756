#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "byte_io.hpp"
#include "command_line.hpp"
#include "output_buffer.hpp"

// The lines the command line writes to standard error, each one whole line in one write.
namespace caliber {

// How a message shows bytes that came from outside (an argument, a token): at most `limit` of
// them, then "..." where there were more; printable ASCII as it is, every other byte as \xHH.
// So no byte of it can break the conversion of the message to another character set, and a
// terminal never receives control bytes.
std::string shown_bytes(std::string_view bytes, std::size_t limit);

// What is wrong with the arguments, ending with where to learn more.
void write_usage_error(ByteSink& errors, LineEnding line_ending, const UsageError& error);
void write_unknown_encoding(ByteSink& errors, LineEnding line_ending, std::string_view name);

// A value of the command line that is not one.
void write_not_a_value(ByteSink& errors, LineEnding line_ending, std::string_view argument);
// A token of standard input that is not a value, by its line and its first bytes.
void write_not_a_value_on_line(ByteSink& errors, LineEnding line_ending, std::uint64_t line,
                               std::string_view head, bool longer);

}  // namespace caliber
