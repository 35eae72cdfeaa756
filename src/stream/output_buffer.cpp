/*
 * Expands line feeds for CR LF sinks and passes the collected bytes on.
 */
#include "stream/output_buffer.hpp"

namespace caliber {

std::string OutputBuffer::as_written(std::string_view text) const {
    std::string written;
    for (const char c : text) {
        if (c == '\n' && line_ending_ == LineEnding::crlf) written += '\r';
        written += c;
    }
    return written;
}

void OutputBuffer::write_with_crlf(std::string_view text) {
    for (const char c : text) {
        // write has already made room for two bytes per character.
        if (c == '\n') buffer_[used_++] = '\r';
        buffer_[used_++] = c;
    }
}

void OutputBuffer::flush() {
    if (used_ != 0 && !failed_ && !sink_.write(buffer_.get(), used_)) failed_ = true;
    // Reset even after a failure, so that writers still find room.
    used_ = 0;
}

}  // namespace caliber
