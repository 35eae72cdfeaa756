/*
 * Carries out one parsed request on the given streams and returns the exit status of that work.
 * One switch picks the branch: the dialogue, help and version return from inside it, while a
 * conversion leaves it and goes on either to the values of the command line or, without any, to
 * filtering the input.
 */
#include "command_line/request_running.hpp"

#include "command_line/version.hpp"
#include "dialogue/dialogue.hpp"
#include "dialogue/script_conversions.hpp"
#include "stream/byte_order_mark.hpp"
#include "texts/text_set.hpp"

namespace caliber {

namespace {

// A text longer than the buffer takes at once, one line at a time: the buffer takes texts of at
// most half its smallest block.
void write_long_text(OutputBuffer& out, std::string_view text) {
    // Each piece runs through its newline, so "a\n\nb" goes out as "a\n", "\n" and "b"; a last
    // line without a newline goes out whole. A single line must still fit what the buffer takes at
    // once.
    while (!text.empty()) {
        const std::size_t line_end = text.find('\n');
        const std::size_t size = line_end == std::string_view::npos ? text.size() : line_end + 1;
        out.write(text.substr(0, size));
        text.remove_prefix(size);
    }
}

}  // namespace

void write_version(OutputBuffer& out) {
    out.write("caliber ");
    out.write(PROGRAM_VERSION);
    out.write("\n");
}

ExitStatus run_request(const Request& request, const StandardStreams& streams) {
    const TextSet& texts = streams.errors.texts;
    WithoutByteOrderMark input(streams.input);
    switch (request.action) {
        case Request::Action::dialogue:
            return run_dialogue(input, streams.output, texts);
        case Request::Action::help:
        case Request::Action::version: {
            OutputBuffer out(streams.output);
            if (request.action == Request::Action::help) {
                write_long_text(out, texts[Text::help]);
            } else {
                write_version(out);
                out.write(texts[Text::license_line]);
            }
            out.flush();
            // Asked only after the flush, so that a failure in that last write counts in the
            // status too.
            return status_of_work(out.failed());
        }
        case Request::Action::convert:
            break;
    }
    const ConversionSettings settings{request.conversion, request.fraction_digits};
    if (request.values.empty()) {
        return filter_values(input, settings, streams.output, streams.errors,
                             streams.input_is_typed);
    }
    return convert_values(request.values, settings, streams.output, streams.errors);
}

}  // namespace caliber
