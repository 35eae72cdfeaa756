#include "output_buffer.hpp"

#include <cstring>

namespace caliber {

void OutputBuffer::write(std::string_view text) {
    // Room for the worst case, in which every byte is a line feed that becomes two.
    if (BLOCK_SIZE - used_ < 2 * text.size()) flush();
    if (line_ending_ == LineEnding::CRLF) {
        write_with_crlf(text);
        return;
    }
    std::memcpy(buffer_ + used_, text.data(), text.size());
    used_ += text.size();
}

void OutputBuffer::write_with_crlf(std::string_view text) {
    for (const char c : text) {
        if (c == '\n') buffer_[used_++] = '\r';
        buffer_[used_++] = c;
    }
}

void OutputBuffer::flush() {
    if (used_ != 0 && !failed_ && !sink_.write(buffer_, used_)) failed_ = true;
    used_ = 0;
}

}  // namespace caliber
