#pragma once

#include "byte_io.hpp"
#include "command_line.hpp"
#include "output_buffer.hpp"

namespace caliber {

// The standard streams as the platform layer has set them up: the output and the errors
// already converted for where they go.
struct StandardStreams {
    ByteSource& input;
    ByteSink& output;
    ByteSink& errors;
    LineEnding line_ending;
    bool input_is_typed;  // a terminal or a console: results go out line by line
};

// Does what a valid command line asks for and returns the exit status: 0, or 1 where a value
// was not one or the output failed. (The platform layer reports failed streams itself.)
int run_request(const Request& request, const StandardStreams& streams);

// The line that --version writes first.
void write_version(OutputBuffer& out);

}  // namespace caliber
