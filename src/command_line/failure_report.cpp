#include "command_line/failure_report.hpp"

#include <string_view>

#include "dialogue/messages.hpp"
#include "texts/command_line_texts.hpp"

namespace caliber {

namespace {

// A system's reason is a sentence; anything longer is cut here so the line stays one write.
constexpr std::size_t MAX_REASON_SIZE = 400;

void report(ByteSink& errors, LineEnding line_ending, std::string_view text,
            std::string_view reason) {
    write_message(errors, line_ending, text, {reason.substr(0, MAX_REASON_SIZE)});
}

}  // namespace

ExitStatus final_status(ExitStatus work_status, const StreamFailures& failures, ByteSink& errors,
                        LineEnding line_ending) {
    if (!failures.input.empty()) report(errors, line_ending, CANNOT_READ_INPUT, failures.input);
    if (!failures.output.empty()) {
        report(errors, line_ending, CANNOT_WRITE_OUTPUT, failures.output);
    }
    if (!failures.input.empty() || !failures.output.empty()) return ExitStatus::failure;
    return work_status;
}

}  // namespace caliber
