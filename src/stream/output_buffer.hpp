#pragma once

#include <algorithm>
#include <cassert>
#include <cstddef>
#include <cstring>
#include <memory>
#include <string>
#include <string_view>

#include "stream/byte_io.hpp"

namespace caliber {

// Collects the dialogue's output into large blocks, each line ended as its sink's lines end (the
// one writer of a CR LF). A piece is never split between two blocks,
// so a sink that converts the encoding always receives whole characters. After the first failed
// write everything further is dropped and failed() stays true.
class OutputBuffer {
  public:
    // Large blocks make few system calls, and let a pipe's reader work on one while the program
    // fills the next. 128 KiB: a system call costs well under a per cent of what filling so many
    // bytes does, and the block, all of whose pages are touched once it has been filled, stays
    // in the caches and keeps the peak memory small. On the heap, since a Windows main thread
    // has only 1 MiB of stack.
    static constexpr std::size_t BLOCK_SIZE = std::size_t{128} * 1024;
    // Smaller blocks only for tests and fuzzers, which meet block boundaries more often so.
    static constexpr std::size_t MIN_BLOCK_SIZE = 1024;

    explicit OutputBuffer(ByteSink& sink, std::size_t block_size = BLOCK_SIZE)
        : sink_(sink),
          line_ending_(sink.line_ending()),
          block_size_(block_size),
          buffer_(new char[block_size]) {
        assert(block_size >= MIN_BLOCK_SIZE);
    }

    OutputBuffer(const OutputBuffer&) = delete;
    OutputBuffer& operator=(const OutputBuffer&) = delete;

    // `text` must be at most half the smallest block; every text of the program is shorter.
    void write(std::string_view text) {
        assert(text.size() <= MIN_BLOCK_SIZE / 2);
        // Room for the worst case, in which every byte is a line feed that becomes two.
        if (block_size_ - used_ < 2 * text.size()) flush();
        if (line_ending_ == LineEnding::crlf) {
            write_with_crlf(text);
            return;
        }
        std::memcpy(buffer_.get() + used_, text.data(), text.size());
        used_ += text.size();
    }
    // Room for `size` bytes written in place (no line feeds among them), then committed.
    char* reserve(std::size_t size) {
        assert(size <= MIN_BLOCK_SIZE);
        if (block_size_ - used_ < size) flush();
        return buffer_.get() + used_;
    }
    void commit(std::size_t size) { used_ += size; }

    // `text` as this buffer writes it, in the line endings of its sink: made once, for pieces
    // written in place by write_in_place_while, and copied there as it is.
    std::string as_written(std::string_view text) const;

    // Writes pieces made in place for as long as `write_piece(p)` makes one: each time there is
    // room for `max_size` bytes at `p` (no line feeds among them but those of texts as_written),
    // and it returns the end of what it wrote, or nullptr where it wrote nothing and the run is
    // over. As in write_lines_in_place, a run goes through a local pointer with one room check
    // a piece; it also ends once a write has failed.
    template <class WritePiece>
    void write_in_place_while(std::size_t max_size, WritePiece write_piece) {
        assert(max_size <= MIN_BLOCK_SIZE / 2);
        for (;;) {
            if (block_size_ - used_ < max_size) flush();
            if (failed_) return;
            char* p = buffer_.get() + used_;
            char* const last_start = buffer_.get() + (block_size_ - max_size);
            while (p <= last_start) {
                char* const end = write_piece(p);
                if (end == nullptr) {
                    used_ = static_cast<std::size_t>(p - buffer_.get());
                    return;
                }
                p = end;
            }
            used_ = static_cast<std::size_t>(p - buffer_.get());
        }
    }

    // Writes `count` lines, each made in place by `write_line(i, p)`, which writes at most
    // `max_size` bytes (no line feed among them) from `p` and returns how many, and ends each
    // with the line ending. The ending is chosen once a call, each loop compiled for its own.
    template <class WriteLine>
    void write_lines_in_place(std::size_t count, std::size_t max_size, WriteLine write_line) {
        if (line_ending_ == LineEnding::crlf) {
            write_lines_ending_in<LineEnding::crlf>(count, max_size, write_line);
        } else {
            write_lines_ending_in<LineEnding::lf>(count, max_size, write_line);
        }
    }

    void flush();
    bool failed() const { return failed_; }

  private:
    // write_lines_in_place for a sink whose lines end in `Ending`. A batch is written through a
    // local pointer: stores through a char pointer would make the compiler reload every member
    // after each line.
    template <LineEnding Ending, class WriteLine>
    void write_lines_ending_in(std::size_t count, std::size_t max_size, WriteLine& write_line) {
        const std::size_t room = max_size + 2;
        assert(room <= MIN_BLOCK_SIZE);
        for (std::size_t i = 0; i < count;) {
            if (block_size_ - used_ < room) flush();
            const std::size_t fitting = std::min(count, i + (block_size_ - used_) / room);
            char* p = buffer_.get() + used_;
            for (; i < fitting; ++i) {
                p += write_line(i, p);
                if constexpr (Ending == LineEnding::crlf) *p++ = '\r';
                *p++ = '\n';
            }
            used_ = static_cast<std::size_t>(p - buffer_.get());
        }
    }

    void write_with_crlf(std::string_view text);

    ByteSink& sink_;
    LineEnding line_ending_;
    std::size_t block_size_;
    bool failed_ = false;
    std::size_t used_ = 0;
    std::unique_ptr<char[]> buffer_;
};

}  // namespace caliber
