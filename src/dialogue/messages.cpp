#include "dialogue/messages.hpp"

#include "texts/command_line_texts.hpp"

namespace caliber {

namespace {

// Room for the longest message in one block, so that a line goes out in one write: the texts,
// a head of shown bytes (four bytes for each) and a system's reason for a failure.
constexpr std::size_t MESSAGE_BLOCK_SIZE = 4096;

}  // namespace

std::string shown_bytes(std::string_view bytes) {
    static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string shown;
    for (std::size_t i = 0; i < bytes.size() && i < MAX_SHOWN_BYTES; ++i) {
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte > 0x20 && byte < 0x7F) {
            shown.push_back(static_cast<char>(byte));
        } else {
            shown.append({'\\', 'x', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]});
        }
    }
    if (bytes.size() > MAX_SHOWN_BYTES) shown.append("...");
    return shown;
}

void write_message(ByteSink& errors, LineEnding line_ending, std::string_view format,
                   std::initializer_list<std::string_view> fillers, std::string_view ending) {
    OutputBuffer line(errors, line_ending, MESSAGE_BLOCK_SIZE);
    // An empty piece may have no bytes behind it at all, which the buffer's copy must not see.
    const auto write = [&line](std::string_view piece) {
        if (!piece.empty()) line.write(piece);
    };
    write(MESSAGE_PREFIX);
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

void write_not_a_value(ByteSink& errors, LineEnding line_ending, std::string_view argument) {
    write_message(errors, line_ending, NOT_A_VALUE, {shown_bytes(argument)});
}

void write_not_a_value_on_line(ByteSink& errors, LineEnding line_ending, std::uint64_t line,
                               std::string_view head) {
    write_message(errors, line_ending, NOT_A_VALUE_ON_LINE,
                  {std::to_string(line), shown_bytes(head)});
}

}  // namespace caliber
