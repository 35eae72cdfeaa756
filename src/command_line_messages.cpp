/*
 * Builds the messages of the command line as whole strings and sends each to the error sink in a
 * single write. Bytes from arguments or input tokens first become printable text, cut to a limit;
 * a format then receives them, and the line ending is converted last, over the finished line.
 */
#include "command_line_messages.hpp"

#include <initializer_list>

#include "command_line_texts.hpp"

namespace caliber {

namespace {

// Most bytes of an argument or a token that a message shows.
constexpr std::size_t SHOWN_LIMIT = 40;

// The message prefix, then `format` with each %s replaced by the next of `fillers`, then
// `ending`, with the line ending of the platform.
void write_line(ByteSink& errors, LineEnding line_ending, std::string_view format,
                std::initializer_list<std::string_view> fillers, std::string_view ending) {
    std::string line(MESSAGE_PREFIX);
    const std::string_view* filler = fillers.begin();
    for (std::size_t at = 0; at < format.size();) {
        // Without a further mark, find gives npos and the count below becomes huge; append then
        // takes the rest of the format, since substr stops at its end.
        const std::size_t mark = format.find("%s", at);
        line.append(format.substr(at, mark - at));
        if (mark == std::string_view::npos) break;
        // A mark without a filler vanishes and a spare filler is ignored, so a format without %s
        // can be given an empty subject. The search goes on in the format alone, so a "%s" inside
        // a filler is kept as text.
        if (filler != fillers.end()) line.append(*filler++);
        at = mark + 2;
    }
    line.append(ending);
    if (line_ending == LineEnding::crlf) {
        std::string converted;
        // Every newline gains a carriage return here, including those from the ending, so the
        // texts themselves must hold plain "\n".
        for (const char c : line) {
            if (c == '\n') converted.push_back('\r');
            converted.push_back(c);
        }
        line.swap(converted);
    }
    // Nothing is left to tell where standard error itself cannot be written.
    (void)errors.write(line.data(), line.size());
}

void write_usage_line(ByteSink& errors, LineEnding line_ending, std::string_view format,
                      std::string_view subject = {}) {
    // The string from shown_bytes is a temporary that lives until write_line returns, which is as
    // long as the view of it is used.
    write_line(errors, line_ending, format, {shown_bytes(subject, SHOWN_LIMIT)}, SEE_HELP);
}

}  // namespace

std::string shown_bytes(std::string_view bytes, std::size_t limit) {
    static constexpr char HEX_DIGITS[] = "0123456789ABCDEF";
    std::string shown;
    // The limit counts bytes taken in, not characters shown: 40 bytes can grow to 160 when each
    // needs an escape.
    for (std::size_t i = 0; i < bytes.size() && i < limit; ++i) {
        // Unsigned, because a negative char would give a negative index into the hex digits below.
        const auto byte = static_cast<unsigned char>(bytes[i]);
        if (byte > 0x20 && byte < 0x7F) {
            shown.push_back(static_cast<char>(byte));
        } else {
            // 0xE9 has the halves 14 and 9 and so becomes \xE9. A space lands here too, as \x20.
            shown.append({'\\', 'x', HEX_DIGITS[byte >> 4], HEX_DIGITS[byte & 0xF]});
        }
    }
    if (bytes.size() > limit) shown.append("...");
    return shown;
}

void write_usage_error(ByteSink& errors, LineEnding line_ending, const UsageError& error) {
    switch (error.kind) {
        case UsageError::Kind::unknown_option:
            return write_usage_line(errors, line_ending, UNKNOWN_OPTION, error.subject);
        case UsageError::Kind::missing_argument:
            return write_usage_line(errors, line_ending, MISSING_ARGUMENT, error.subject);
        case UsageError::Kind::two_conversions:
            return write_usage_line(errors, line_ending, TWO_CONVERSIONS);
        case UsageError::Kind::value_without_conversion:
            return write_usage_line(errors, line_ending, VALUE_WITHOUT_CONVERSION, error.subject);
        case UsageError::Kind::precision_without_conversion:
            return write_usage_line(errors, line_ending, PRECISION_WITHOUT_CONVERSION);
        case UsageError::Kind::bad_precision:
            return write_usage_line(errors, line_ending, BAD_PRECISION, error.subject);
    }
}

void write_unknown_encoding(ByteSink& errors, LineEnding line_ending, std::string_view name) {
    write_usage_line(errors, line_ending, UNKNOWN_ENCODING, name);
}

void write_not_a_value(ByteSink& errors, LineEnding line_ending, std::string_view argument) {
    // The ending is empty, so the format has to bring the end of the line itself.
    write_line(errors, line_ending, NOT_A_VALUE, {shown_bytes(argument, SHOWN_LIMIT)}, {});
}

void write_not_a_value_on_line(ByteSink& errors, LineEnding line_ending, std::uint64_t line,
                               std::string_view head, bool longer) {
    std::string shown = shown_bytes(head, SHOWN_LIMIT);
    // A head over the limit already got its dots from shown_bytes; they are added here only when
    // the head fits but the token went on, so they never appear twice.
    if (longer && head.size() <= SHOWN_LIMIT) shown.append("...");
    write_line(errors, line_ending, NOT_A_VALUE_ON_LINE, {std::to_string(line), shown}, {});
}

}  // namespace caliber
