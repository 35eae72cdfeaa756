#include "report/messages.hpp"

#include <string>

#include "report/shown_text.hpp"

namespace caliber {

namespace {

// Room for the longest message in one block, so that a line goes out in one write: the texts,
// a head of shown text (at most six bytes for each byte of it) and a system's reason for a
// failure.
constexpr std::size_t MESSAGE_BLOCK_SIZE = 4096;

// A token that is no value because of its full-width characters gets a second line that says
// how to type it.
void write_not_a_value_lines(const MessageOutput& errors, Text text,
                             std::initializer_list<std::string_view> fillers,
                             const ShownText& token) {
    write_message(errors, errors.texts[text], fillers);
    if (token.has_full_width_number) write_message(errors, errors.texts[Text::half_width_hint], {});
}

}  // namespace

void write_message(const MessageOutput& errors, std::string_view format,
                   std::initializer_list<std::string_view> fillers, std::string_view ending) {
    OutputBuffer line(errors.sink, MESSAGE_BLOCK_SIZE);
    // An empty piece may have no bytes behind it at all, which the buffer's copy must not see.
    const auto write = [&line](std::string_view piece) {
        if (!piece.empty()) line.write(piece);
    };
    write(errors.texts[Text::message_prefix]);
    const std::string_view* filler = fillers.begin();
    for (std::size_t at = 0; at < format.size();) {
        const std::size_t mark = format.find("%s", at);
        write(format.substr(at, mark - at));
        if (mark == std::string_view::npos) break;
        if (filler != fillers.end()) write(*filler++);
        at = mark + 2;
    }
    write(ending);
    // Nothing is left to tell where standard error itself cannot be written.
    line.flush();
}

void write_not_a_value(const MessageOutput& errors, std::string_view argument) {
    const ShownText shown = shown_text(argument, errors.arguments, MAX_SHOWN_BYTES);
    write_not_a_value_lines(errors, Text::not_a_value, {shown.text}, shown);
}

void write_not_a_value_on_line(const MessageOutput& errors, std::uint64_t line,
                               std::string_view head) {
    const ShownText shown = shown_text(head, errors.input, MAX_SHOWN_BYTES);
    write_not_a_value_lines(errors, Text::not_a_value_on_line, {std::to_string(line), shown.text},
                            shown);
}

}  // namespace caliber
