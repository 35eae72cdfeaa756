#pragma once

#include <string>

#include "report/messages.hpp"

// The program's exit statuses, and every rule that decides one: the same on every platform.
namespace caliber {

enum class ExitStatus : int {
    success = 0,      // everything converted; the dialogue's input ended
    failure = 1,      // a value that was not one, or a stream that failed
    usage_error = 2,  // the command line was wrong
};

// The status of work that has written what it could: failure where its output could not be
// written, or where it met a token or an argument that was no value.
constexpr ExitStatus status_of_work(bool output_failed, bool all_values = true) {
    return output_failed || !all_values ? ExitStatus::failure : ExitStatus::success;
}

// What the process returns for a status.
constexpr int exit_code(ExitStatus status) {
    return static_cast<int>(status);
}

// Why the standard streams stopped working, in the system's own words (in the character set
// that MessageOutput::system reads), each empty where its stream did not fail: the input simply
// ended, or the output was written in full.
struct StreamFailures {
    std::string input;
    std::string output;
};

// The exit status once the work has written out what it could: the work's own, or failure,
// with one line on `errors` for each stream that failed. Both platforms end here.
ExitStatus final_status(ExitStatus work_status, const StreamFailures& failures,
                        const MessageOutput& errors);

}  // namespace caliber
