#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

#include "stream/byte_io.hpp"
#include "stream/output_buffer.hpp"

// The lines the program writes to standard error, each one whole line in one write.
namespace caliber {

// The most bytes of an argument or a token that a message shows.
inline constexpr std::size_t MAX_SHOWN_BYTES = 40;

// How a message shows bytes that came from outside (an argument, a token): at most
// MAX_SHOWN_BYTES of them, then "..." where there were more; printable ASCII as it is, every other
// byte as \xHH. So no byte of it can break the conversion of the message to another character set,
// and a terminal never receives control bytes.
std::string shown_bytes(std::string_view bytes);

// One line: the message prefix, then `format` with each %s replaced by the next of `fillers`,
// then `ending`; its line feeds as the platform ends lines.
void write_message(ByteSink& errors, LineEnding line_ending, std::string_view format,
                   std::initializer_list<std::string_view> fillers, std::string_view ending = {});

// A value of the command line that is not one.
void write_not_a_value(ByteSink& errors, LineEnding line_ending, std::string_view argument);
// A token of standard input that is not a value, by its line and its head: its first
// MAX_SHOWN_BYTES + 1 bytes (fewer where it is shorter), enough to tell whether it goes on.
void write_not_a_value_on_line(ByteSink& errors, LineEnding line_ending, std::uint64_t line,
                               std::string_view head);

}  // namespace caliber
