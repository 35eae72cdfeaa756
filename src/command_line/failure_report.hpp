#pragma once

#include <string>

#include "dialogue/exit_status.hpp"
#include "dialogue/messages.hpp"

namespace caliber {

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
