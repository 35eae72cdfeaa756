#pragma once

#include "command_line/command_line.hpp"
#include "report/exit_status.hpp"
#include "report/messages.hpp"
#include "stream/byte_io.hpp"
#include "stream/output_buffer.hpp"

namespace caliber {

// The standard streams as the platform layer has set them up: the output and the errors
// already converted for where they go, each sink with its line ending. The texts of standard
// error are those of every stream.
struct StandardStreams {
    ByteSource& input;
    ByteSink& output;
    const MessageOutput& errors;
    bool input_is_typed;  // a terminal or a console: results go out line by line
};

// Does what a valid command line asks for and returns the work's exit status. (Why a stream
// failed is the platform's to know; final_status in report/exit_status.hpp reports it.)
ExitStatus run_request(const Request& request, const StandardStreams& streams);

// The line that --version writes first.
void write_version(OutputBuffer& out);

}  // namespace caliber
