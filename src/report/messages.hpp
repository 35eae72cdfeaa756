#pragma once

#include <cstddef>
#include <cstdint>
#include <initializer_list>
#include <string_view>

#include "stream/byte_io.hpp"
#include "stream/output_buffer.hpp"
#include "texts/outside_text.hpp"
#include "texts/text_set.hpp"

// The lines the program writes to standard error, each one whole line in one write.
namespace caliber {

// The most bytes of an argument or a token that a message shows.
inline constexpr std::size_t MAX_SHOWN_BYTES = 40;
// The bytes of a token a reader must keep for its message: enough to finish the last character
// that starts within the shown ones (no character set has more than eight bytes to one), and to
// tell whether the token goes on past them.
inline constexpr std::size_t MESSAGE_HEAD_SIZE = MAX_SHOWN_BYTES + 8;

// Standard error as the platform has set it up: where the lines go (ending as that sink's lines
// end), the texts in its character set, and how each kind of text from outside is read.
struct MessageOutput {
    ByteSink& sink;
    const TextSet& texts;
    const OutsideText& arguments;  // the command line's
    const OutsideText& input;      // standard input's
    const OutsideText& system;     // the system's reasons for a failure
};

// One line: the message prefix, then `format` with each %s replaced by the next of `fillers`
// (already in the texts' character set), then `ending`; its line feeds as the platform ends
// lines.
void write_message(const MessageOutput& errors, std::string_view format,
                   std::initializer_list<std::string_view> fillers, std::string_view ending = {});

// A value of the command line that is not one.
void write_not_a_value(const MessageOutput& errors, std::string_view argument);
// A token of standard input that is not a value, by its line and its head: its first
// MESSAGE_HEAD_SIZE bytes (fewer where it is shorter).
void write_not_a_value_on_line(const MessageOutput& errors, std::uint64_t line,
                               std::string_view head);

}  // namespace caliber
