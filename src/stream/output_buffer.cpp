#include "stream/output_buffer.hpp"

#include <utility>

namespace caliber {

PreparedText OutputBuffer::prepare(std::string_view text) const {
    std::string bytes;
    for (const char c : text) {
        if (c == '\n' && line_ending_ == LineEnding::crlf) bytes += '\r';
        bytes += c;
    }
    const std::size_t size = bytes.size();
    const std::size_t pieces = (size + PreparedText::COPY_PIECE - 1) / PreparedText::COPY_PIECE;
    bytes.resize(pieces * PreparedText::COPY_PIECE);
    return PreparedText(std::move(bytes), size);
}

void OutputBuffer::write_with_crlf(std::string_view text) {
    for (const char c : text) {
        if (c == '\n') buffer_[used_++] = '\r';
        buffer_[used_++] = c;
    }
}

void OutputBuffer::flush() {
    if (used_ != 0 && !failed_ && !sink_.write(buffer_.get(), used_)) failed_ = true;
    used_ = 0;
}

}  // namespace caliber
