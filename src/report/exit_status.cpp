#include "report/exit_status.hpp"

#include <string_view>

#include "report/shown_text.hpp"

namespace caliber {

namespace {

// A system's reason is a sentence; anything longer is cut here so the line stays one write.
constexpr std::size_t MAX_REASON_SIZE = 400;

void report(const MessageOutput& errors, Text text, std::string_view reason) {
    write_message(errors, errors.texts[text],
                  {shown_text(reason, errors.system, MAX_REASON_SIZE).text});
}

}  // namespace

ExitStatus final_status(ExitStatus work_status, const StreamFailures& failures,
                        const MessageOutput& errors) {
    if (!failures.input.empty()) report(errors, Text::cannot_read_input, failures.input);
    if (!failures.output.empty()) report(errors, Text::cannot_write_output, failures.output);
    const bool stream_failed = !failures.input.empty() || !failures.output.empty();
    return stream_failed ? status_of_work(true) : work_status;
}

}  // namespace caliber
