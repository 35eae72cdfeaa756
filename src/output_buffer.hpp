#pragma once

#include <cassert>
#include <cstddef>
#include <cstring>
#include <string_view>

#include "byte_io.hpp"

namespace caliber {

enum class LineEnding { LF, CRLF };

// Collects the dialogue's output into large blocks. A piece is never split between two blocks,
// so a sink that converts the encoding always receives whole characters. After the first failed
// write everything further is dropped and failed() stays true.
class OutputBuffer {
  public:
    static constexpr std::size_t BLOCK_SIZE = 64 * 1024;

    explicit OutputBuffer(ByteSink& sink, LineEnding line_ending = LineEnding::LF)
        : sink_(sink), line_ending_(line_ending) {}

    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // `text` must be at most half a block; every text of the program is far shorter.
    void write(std::string_view text) {
        assert(text.size() <= BLOCK_SIZE / 2);
        // Room for the worst case, in which every byte is a line feed that becomes two.
        if (BLOCK_SIZE - used_ < 2 * text.size()) flush();
        if (line_ending_ == LineEnding::CRLF) {
            write_with_crlf(text);
            return;
        }
        std::memcpy(buffer_ + used_, text.data(), text.size());
        used_ += text.size();
    }
    // Room for `size` bytes written in place (no line feeds among them), then committed.
    char* reserve(std::size_t size) {
        assert(size <= BLOCK_SIZE);
        if (BLOCK_SIZE - used_ < size) flush();
        return buffer_ + used_;
    }
    void commit(std::size_t size) { used_ += size; }

    void flush();
    bool failed() const { return failed_; }

  private:
    void write_with_crlf(std::string_view text);

    ByteSink& sink_;
    LineEnding line_ending_;
    bool failed_ = false;
    std::size_t used_ = 0;
    char buffer_[BLOCK_SIZE];
};

}  // namespace caliber
