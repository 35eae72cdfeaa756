#pragma once

#include <cstddef>
#include <cstdint>

#include "byte_io.hpp"

namespace caliber {

// Buffered input with the text-stream rules applied to every block as it arrives: each 0x0D
// byte is dropped, and a 0x1A byte ends the input for good. The readers of entries look at one
// byte at a time through peek()/advance(), but the source is asked for large blocks only.
class InputStream {
  public:
    static constexpr int END = -1;
    static constexpr std::size_t BLOCK_SIZE = 64 * 1024;

    explicit InputStream(ByteSource& source) : source_(source) {}

    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    int peek() {
        if (next_ == end_ && !refill()) return END;
        return static_cast<unsigned char>(*next_);
    }
    void advance() { ++next_; }

    // The bytes already buffered (possibly none), for a reader that parses in place, and the
    // way to consume them. They are followed by a guard byte, GUARD, that no entry can contain,
    // so such a reader scans without bounds checks: a scan that stops at buffered_end() has met
    // the guard, and its entry may go on in the next block. At least READ_AHEAD bytes can be
    // read from any position up to buffered_end(), for readers that take eight at a time.
    static constexpr char GUARD = '\0';
    static constexpr std::size_t READ_AHEAD = 8;
    const char* buffered_begin() const { return next_; }
    const char* buffered_end() const { return end_; }
    void consume_to(const char* position) { next_ += position - next_; }

    // Consumes bytes for as long as `accept(byte)` returns true, across blocks, and stops at the
    // first byte refused (which stays unread) or at the end of the input. The loop over a block
    // runs on local pointers, which is what makes reading large inputs fast.
    template <class Accept>
    void consume_while(Accept accept) {
        for (;;) {
            if (next_ == end_ && !refill()) return;
            char* p = next_;
            char* const end = end_;
            while (p != end && accept(static_cast<unsigned char>(*p))) ++p;
            next_ = p;
            if (p != end) return;
        }
    }

    // Consumes the run of bytes ahead for which `run_end(begin, end)` tells where it stops
    // within a block, across blocks, and hands each block's part of it to `take(begin, end)`.
    // Returns the run's length. For runs of digits or zeros, scanned several bytes at a time.
    // (Lengths cannot overflow 64 bits: 2^64 bytes would take decades to arrive.)
    template <class RunEnd, class Take>
    std::uint64_t consume_run(RunEnd run_end, Take take) {
        std::uint64_t length = 0;
        for (;;) {
            if (next_ == end_ && !refill()) return length;
            const char* const stop = run_end(next_, end_);
            take(next_, stop);
            length += static_cast<std::uint64_t>(stop - next_);
            const bool ended = stop != end_;
            next_ += stop - next_;
            if (ended) return length;
        }
    }

  private:
    bool refill();

    ByteSource& source_;
    bool ended_ = false;
    char* next_ = buffer_;
    char* end_ = buffer_;
    char buffer_[BLOCK_SIZE + READ_AHEAD] = {GUARD};  // the guard and read-ahead after a block
};

}  // namespace caliber
