#pragma once

#include <cassert>
#include <cstddef>
#include <cstdint>

#include "number/byte_classes.hpp"
#include "stream/byte_io.hpp"
#include "stream/guarded_bytes.hpp"

namespace caliber {

// Buffered input with the text-stream rules applied to every block as it arrives: each
// carriage return is dropped, and an end-of-text byte (Ctrl+Z) ends the input for good. The
// source is asked for whole blocks only; readers take the bytes either one at a time (peek,
// advance, and the consume_ loops, which work across blocks) or in place (buffered, then
// consume_to).
class InputStream {
  public:
    static constexpr int END = -1;
    static constexpr std::size_t BLOCK_SIZE = std::size_t{64} * 1024;

    explicit InputStream(ByteSource& source) : source_(source) { *end_ = GUARD; }

    InputStream(const InputStream&) = delete;
    InputStream& operator=(const InputStream&) = delete;

    int peek() {
        if (next_ == end_ && !refill()) return END;
        return static_cast<unsigned char>(*next_);
    }
    void advance() { ++next_; }

    // The bytes buffered ahead, after reading a block first if none are; empty only at the end
    // of the input.
    GuardedBytes buffered() {
        if (next_ == end_) refill();
        const GuardedBytes bytes{next_, end_};
        assert_guarded(bytes);
        return bytes;
    }
    // The bytes buffered ahead, after reading more where fewer than `count` are buffered and
    // none of them is white space: so that a reader sees the start of the next token whole
    // (up to `count` bytes) without waiting for more than the token. The unread bytes move to
    // the front of the buffer for that, so positions taken from earlier views are void.
    GuardedBytes buffer_ahead(std::size_t count);

    // Consumes the buffered bytes before `position`, which lies within buffered().
    void consume_to(const char* position) {
        assert(position >= next_ && position <= end_);
        next_ += position - next_;
    }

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
    // Reads the next block from the source, applying the text rules, in place of the bytes
    // buffered, which have all been consumed. False at the end of the input.
    bool refill();
    // Reads once more from the source, after the bytes buffered, applying the text rules.
    void read_more();

    ByteSource& source_;
    bool ended_ = false;
    char* next_ = buffer_;
    char* end_ = buffer_;
    // One block, then the GUARDED_TAIL that the guard's rule asks for. Left uninitialised: only
    // bytes read into it are ever used.
    char buffer_[BLOCK_SIZE + GUARDED_TAIL];
};

}  // namespace caliber
